// Scene-wide costs: plant targeting among many brainrots (through the engine's lookup and through
// a walk over every object, as plants once did), a frame of many shooting plants, and unloading a
// scene of many root objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "plant/plant_aim.h"
#include "plant/plant_shooter.h"
#include "platform/core/world.h"

namespace {

constexpr float kRange = 10;
const std::string kTag = "Brainrot";

// Plants and brainrots scattered over 200 m x 200 m, with as many untagged objects as brainrots.
std::vector<Vector3> Places(int n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> xz(-100, 100);
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back({xz(rng), 0, xz(rng)});
    return out;
}

void BuildField(int plants, int brainrots, bool shooters) {
    World::Reset();
    World::Get().LoadSceneFrom("PlantBench", [&](Scene& s) {
        for (const Vector3& p : Places(brainrots, 3)) {
            GameObject* go = s.CreateObject("Brainrot");
            go->tag = kTag;
            go->transform()->set_position(p);
        }
        for (const Vector3& p : Places(brainrots, 4)) s.CreateObject("Prop")->transform()->set_position(p);
        for (const Vector3& p : Places(plants, 5)) {
            GameObject* go = s.CreateObject("Plant");
            go->transform()->set_position(p);
            if (shooters) {
                auto* shooter = go->AddComponent<PlantShooter>();
                shooter->enemyTag = kTag;
                shooter->range = kRange;
            }
        }
    });
    World::Get().Frame(1.0f / 60);
}

// What every plant did each frame before: a walk over every active object.
Transform* FullScan(const Vector3& from, const std::string& tag, float range) {
    Transform* best = nullptr;
    float bestDistance = 0;
    World::Get().ForEachActiveObject([&](GameObject* go) {
        if (go->tag != tag) return;
        const float d = Distance(from, go->transform()->position());
        if (!(d <= range)) return;
        if (!best || d < bestDistance) {
            best = go->transform();
            bestDistance = d;
        }
    });
    return best;
}

const std::vector<Vector3>& Plants() {
    static const std::vector<Vector3> plants = Places(1000, 5);
    return plants;
}

void BuildTargetField() {
    BuildField(0, 1000, false);
    // Both ways choose the same targets.
    for (const Vector3& p : Plants())
        if (plant_aim::FindTarget(p, kTag, kRange) != FullScan(p, kTag, kRange)) {
            std::fprintf(stderr, "the lookup and the full walk disagree\n");
            std::exit(1);
        }
}

// 1000 plants choose among 1000 brainrots (and 1000 other objects), once each.
void BM_PlantTargets_Lookup(benchmark::State& state) {
    BuildTargetField();
    int found = 0;
    for (auto _ : state)
        for (const Vector3& p : Plants()) found += plant_aim::FindTarget(p, kTag, kRange) ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Plants().size()));
    benchmark::DoNotOptimize(found);
    World::Reset();
}
BENCHMARK(BM_PlantTargets_Lookup)->Unit(benchmark::kMillisecond);

void BM_PlantTargets_FullScan(benchmark::State& state) {
    BuildTargetField();
    int found = 0;
    for (auto _ : state)
        for (const Vector3& p : Plants()) found += FullScan(p, kTag, kRange) ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Plants().size()));
    benchmark::DoNotOptimize(found);
    World::Reset();
}
BENCHMARK(BM_PlantTargets_FullScan)->Unit(benchmark::kMillisecond);

// A whole frame with N shooting plants among 400 brainrots; items are plants, so the time per
// item is the frame cost per plant.
void BM_PlantFrame(benchmark::State& state) {
    BuildField(static_cast<int>(state.range(0)), 400, true);
    for (auto _ : state) World::Get().Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_PlantFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// Unloading a scene of N root objects (each with a child).
void BM_UnloadRoots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World::Reset();
    for (auto _ : state) {
        state.PauseTiming();
        World::Get().LoadSceneFrom("Roots", [n](Scene& s) {
            for (int i = 0; i < n; ++i) s.CreateObject("Child", s.CreateObject("Root"));
        });
        state.ResumeTiming();
        World::Get().LoadSceneFrom("Empty", [](Scene&) {});
    }
    World::Reset();
}
BENCHMARK(BM_UnloadRoots)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
