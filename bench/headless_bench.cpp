// Ten minutes of each game scene played headless, as `brainrots play --seconds 600` runs them:
// the host's frames of 1/60 s with nobody touching anything. Reports simulated seconds per wall
// second ("x realtime"), the boot and scene load left out. And the load of "Gameplay" itself,
// with its navigation mesh read from the build's baked file and built at the load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/host.h"
#include "platform/nav/nav_mesh.h"

namespace {

constexpr int kSeconds = 600;

std::string FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brainrots-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A host booted on a fresh data folder straight into the scene.
bool Boot(HeadlessHost& host, const std::string& data, const char* scene, benchmark::State& state) {
    HostOptions options;
    options.dataDir = data;
    options.firstScene = scene;
    if (host.Boot(options)) return true;
    state.SkipWithError("the scene did not load");
    return false;
}

void Shut(HeadlessHost& host, const std::string& data) {
    host.Kill();
    World::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void PlayScene(benchmark::State& state, const char* scene) {
    const int frames = static_cast<int>(kSeconds / HeadlessHost::kFrameSeconds);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = FreshDataFolder();
        HeadlessHost host;
        if (!Boot(host, data, scene, state)) break;
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) host.Frame();
        state.PauseTiming();
        Shut(host, data);
        state.ResumeTiming();
    }
    state.counters["x realtime"] = benchmark::Counter(
        static_cast<double>(kSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["s/frame"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Headless_Gameplay(benchmark::State& state) { PlayScene(state, "Gameplay"); }
BENCHMARK(BM_Headless_Gameplay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Headless_GameplayPlant(benchmark::State& state) { PlayScene(state, "GameplayPlant"); }
BENCHMARK(BM_Headless_GameplayPlant)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Loads of the scene on a booted host, each with the in-memory mesh cache forgotten.
void LoadScene(benchmark::State& state, const char* scene, bool baked) {
    const std::string data = FreshDataFolder();
    HeadlessHost host;
    if (!Boot(host, data, scene, state)) return;
#ifdef BRAINROTS_BAKED_NAV_DIR
    const std::string folder = NavMesh::bakedFolder;
    if (!baked) NavMesh::bakedFolder.clear();
#else
    if (baked) state.SkipWithError("this build has no baked meshes");
#endif
    for (auto _ : state) {
        NavMesh::ClearCache();
        World::Get().LoadSceneNow(scene);
    }
#ifdef BRAINROTS_BAKED_NAV_DIR
    NavMesh::bakedFolder = folder;
#endif
    Shut(host, data);
}

void BM_LoadGameplay_BakedMesh(benchmark::State& state) { LoadScene(state, "Gameplay", true); }
BENCHMARK(BM_LoadGameplay_BakedMesh)->Unit(benchmark::kMillisecond);

void BM_LoadGameplay_BuiltMesh(benchmark::State& state) { LoadScene(state, "Gameplay", false); }
BENCHMARK(BM_LoadGameplay_BuiltMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
