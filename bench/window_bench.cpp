// The steal scene's frame in the window against an empty cleared frame of the same size and
// against the same frame headless, in one run: SDL's offscreen driver, Mesa's software renderer
// with LP_NUM_THREADS fixed at 4, a 540 x 960 window. Every drawn frame ends with glFinish, so the
// renderer's work is inside the time.
//
//   build/release/window_bench      (ratios: window / empty and window / headless)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/window/window_host.h"

namespace {

// One window for the whole run, left in the steal scene with the conveyor running.
window::WindowHost& Host() {
    static std::unique_ptr<window::WindowHost> host = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "4", 1);
        std::string dir = (std::filesystem::temp_directory_path() / "brainrots-window-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        {
            PreferenceStore store(dir);
            store.setInt("gdprok", 1);
            store.save();
        }
        for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
            AdsSimulator::SetFill(f, std::nullopt, 0);
        window::WindowOptions wo;
        wo.width = 540;
        wo.height = 960;
        auto h = std::make_unique<window::WindowHost>(wo);
        HostOptions ho;
        ho.dataDir = dir;
        ho.firstScene = "Splash";
        if (!h->Boot(ho)) std::abort();
        World::Get().RequestLoadScene("Gameplay");
        for (int i = 0; i < 180; ++i) h->Frame();
        return h;
    }();
    return *host;
}

void EngineFrame() {
    World::Get().Frame(HeadlessHost::kFrameSeconds);
    DeviceClock::Advance(HeadlessHost::kFrameSeconds);
}

void BM_EmptyClearedFrame(benchmark::State& state) {
    window::WindowHost& host = Host();
    for (auto _ : state) host.Redraw(true);
}
BENCHMARK(BM_EmptyClearedFrame)->Unit(benchmark::kMillisecond);

void BM_StealFrameHeadless(benchmark::State& state) {
    Host();
    for (auto _ : state) EngineFrame();
}
BENCHMARK(BM_StealFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_StealFrameWindow(benchmark::State& state) {
    window::WindowHost& host = Host();
    for (auto _ : state) {
        EngineFrame();
        host.Redraw(false);
    }
}
BENCHMARK(BM_StealFrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
