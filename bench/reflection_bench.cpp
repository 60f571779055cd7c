// Finding a component's method or field by name: through its class's table (gathered once), and
// by listing the component's fields and methods afresh, as every delayed call, button press,
// animation event and scenario path step once did; and a frame of many delayed calls by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/headless/inspect.h"

namespace {

// The steal mode's manager: a class with many fields and methods, as the game's managers are.
const ComponentType& Manager() { return *ComponentRegistry::Find("GameManagerSteal"); }

struct Probe {
    std::unique_ptr<Component> c{Manager().create()};
    std::string method;
    std::string field;
    Probe() {
        Reflector r;
        c->Reflect(r);
        method = r.methods.back().name;  // the last of the list: the longest search
        field = r.fields.back().name;
    }
};

void BM_MethodByName_Table(benchmark::State& state) {
    Probe p;
    for (auto _ : state) benchmark::DoNotOptimize(ReflectionOf(*p.c).findMethod(p.method));
}
BENCHMARK(BM_MethodByName_Table);

void BM_MethodByName_ListedEachTime(benchmark::State& state) {
    Probe p;
    for (auto _ : state) {
        Reflector r;
        p.c->Reflect(r);
        benchmark::DoNotOptimize(r.findMethod(p.method));
    }
}
BENCHMARK(BM_MethodByName_ListedEachTime);

void BM_FieldByName_Table(benchmark::State& state) {
    Probe p;
    for (auto _ : state) benchmark::DoNotOptimize(FindField(*p.c, p.field));
}
BENCHMARK(BM_FieldByName_Table);

void BM_FieldByName_ListedEachTime(benchmark::State& state) {
    Probe p;
    for (auto _ : state) {
        Reflector r;
        r.wantMethods = false;
        p.c->Reflect(r);
        benchmark::DoNotOptimize(r.findField(p.field));
    }
}
BENCHMARK(BM_FieldByName_ListedEachTime);

// The names a scenario's paths are checked against when its file is read.
void BM_FieldNames_Table(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Inspector::FieldNamesOf(Manager()));
}
BENCHMARK(BM_FieldNames_Table);

void BM_FieldNames_ThrowawayInstance(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Component> holder(Manager().create());
        Reflector r;
        r.wantMethods = false;
        holder->Reflect(r);
        std::vector<std::string> names{"enabled", "gameObject", "transform"};
        for (const FieldView& f : r.fields) names.push_back(f.name);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_FieldNames_ThrowawayInstance);

// A component that calls itself later by name each frame, through the engine's delayed calls.
class Ticker : public Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    void Update() override { Invoke("Tick", 0); }
    template <class V>
    void reflect(V& v) {
        v.field("ticks", ticks);
        v.method("Tick", &Ticker::Tick);
    }
    BRAINROTS_COMPONENT(Ticker)
};
BRAINROTS_DEFINE_COMPONENT(Ticker)

void BM_DelayedCallsPerFrame(benchmark::State& state) {
    World::Reset();
    World::Get().LoadSceneFrom("ReflectionBench", [&](Scene& s) {
        for (int i = 0; i < state.range(0); ++i) s.CreateObject("Ticker")->AddComponent<Ticker>();
    });
    World::Get().Frame(1.0f / 60);
    for (auto _ : state) World::Get().Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_DelayedCallsPerFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
