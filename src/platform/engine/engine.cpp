// The engine context and its one reset. Why one owner: every module used to notice a new world
// on its own (an empty hook kept as a marker, a reset list in each test), so a module forgotten
// in one list kept the last run's state; now a reset is a walk over one list.
#include "platform/engine/engine.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<void (*)()>& GameResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

Engine::Engine() : world_(new World(WorldSettings{})) {}

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

void Engine::Reset(const WorldSettings& settings) {
    Engine& e = Get();
    // The old world's objects first, without game hooks: its colliders and agents let go of the
    // modules' state while that state still exists (and World::Get() still answers meanwhile).
    e.world_->Clear();
    for (const EngineModule& m : Modules())
        if (m.reset) m.reset();
    e.world_.reset(new World(settings));
    ResetTime();
}

void Engine::ResetTime() {
    Time::deltaTime = 0;
    Time::time = 0;
    Time::timeScale = 1;
    Time::unscaledDeltaTime = 0;
    Time::unscaledTime = 0;
    Time::realtimeSinceStartup = 0;
    Time::frameCount = 0;
}

void Engine::RegisterGameReset(void (*reset)()) {
    auto& all = GameResets();
    if (reset && std::find(all.begin(), all.end(), reset) == all.end()) all.push_back(reset);
}

void Engine::ResetGameState() {
    for (auto reset : GameResets()) reset();
}
