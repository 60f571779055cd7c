// The cost of the engine's frame over a bare loop of virtual calls on the same components, and
// the frame of the game's own scenes as the determinism test plays them (nobody touching
// anything, from their first frame on).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "scenes/real_scene.h"

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
    template <class V>
    void reflect(V& v) {
        v.field("angle", angle);
    }
    BRAINROTS_COMPONENT(Spinner)
};
BRAINROTS_DEFINE_COMPONENT(Spinner)

void BuildScene(int n) {
    World::Reset();
    World::Get().LoadSceneFrom("Bench", [n](Scene& s) {
        for (int i = 0; i < n; ++i) s.CreateObject("spinner")->AddComponent<Spinner>();
    });
    World::Get().Frame(1.0f / 60);  // starts
}

void BM_EngineFrame(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) World::Get().Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(1000)->Arg(10000);

// The components here come from the ordinary heap (one allocation after another, as a plain
// `new` of each would give), not from the engine's component pool: the reference is the bare loop.
struct HeapDelete {
    void operator()(Component* c) const {
        const std::size_t size = sizeof(Spinner);
        c->~Component();
        ::operator delete(c, size);
    }
};

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Component, HeapDelete>> comps;
    for (int i = 0; i < state.range(0); ++i) comps.emplace_back(::new Spinner());
    std::vector<Component*> raw;
    for (auto& c : comps) raw.push_back(c.get());
    Time::deltaTime = 1.0f / 60;
    for (auto _ : state) {
        for (Component* c : raw) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10)->Arg(1000)->Arg(10000);

// One frame of a game scene, 600 of them in a row (ten seconds of play) after its first frame.
void BM_SceneFrame(benchmark::State& state, const char* scene) {
    std::string data = (std::filesystem::temp_directory_path() / "brainrots-bench-XXXXXX").string();
    if (!mkdtemp(data.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    HeadlessHost host;
    if (!BootIntoScene(host, data, scene)) {
        state.SkipWithError("the scene did not load");
    } else {
        for (auto _ : state) host.Frame();
    }
    host.Kill();
    World::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK_CAPTURE(BM_SceneFrame, Gameplay, "Gameplay")->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, GameplayPlant, "GameplayPlant")->Iterations(600)->Unit(benchmark::kMicrosecond);

// One move of the root of a tree of 1000 descendants (100 children of 10 each), with none of
// them watched (Arg 0) or with one tagged leaf, which the tag lookup watches (Arg 1): a move
// reports only the path down to the watched ones, so an unwatched tree costs the root alone.
void BM_MoveTreeRoot(benchmark::State& state) {
    World::Reset();
    Transform* root = nullptr;
    const bool watchedLeaf = state.range(0) != 0;
    World::Get().LoadSceneFrom("Bench", [&](Scene& s) {
        GameObject* top = s.CreateObject("root");
        root = top->transform();
        for (int i = 0; i < 100; ++i) {
            GameObject* child = s.CreateObject("child", top);
            for (int j = 0; j < 10; ++j) s.CreateObject("leaf", child);
        }
        if (watchedLeaf) root->GetChild(99)->GetChild(9)->gameObject()->tag = "Player";
    });
    World::Get().Frame(1.0f / 60);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        root->set_position({x, 0, 0});
    }
    benchmark::DoNotOptimize(root->GetChild(99)->GetChild(9)->position());
    World::Reset();
}
BENCHMARK(BM_MoveTreeRoot)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
