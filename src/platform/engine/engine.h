#pragma once
// The engine context: the one owner of the world and of the engine's modules (physics,
// navigation, tweens, input, the simulated ad network and services, the records, the device).
//
// The modules sit in one ordered list (engine_modules.cpp). Each says what it does at the four
// moments the engine shares with them: at a reset, at each fixed step (after FixedUpdate), at the
// end of each frame (after LateUpdate, before the destroys) and when a scene has been built
// (before its objects wake). The world calls them in the list's order, so the order of a frame is
// read in one place, and a reset is one call: Engine::Reset (World::Reset is the same call).
//
// A fresh process starts as a reset leaves it. Hosts drive the context through the Host
// interface (platform/headless/host.h); game code keeps reaching the world as World::Get().
#include <memory>
#include <span>

#include "platform/core/world.h"

struct EngineModule {
    const char* name;
    void (*reset)() = nullptr;             // the module's state back to a fresh process's
    void (*fixedStep)() = nullptr;         // each fixed step, after FixedUpdate
    void (*frameEnd)() = nullptr;          // each frame, after LateUpdate
    void (*sceneBuilt)(Scene&) = nullptr;  // a scene's builder ran; its objects wake next
};

class Engine {
public:
    static Engine& Get();
    // The one reset: the world goes (its objects torn down without game hooks), every module is
    // reset in the list's order, and a new world starts with these settings.
    static void Reset(const WorldSettings& settings = {});

    World& world() { return *world_; }
    // The clock of the game back to 0 (scale 1), as at a reset.
    static void ResetTime();

    // The engine's modules in the order the frame runs them.
    static std::span<const EngineModule> Modules();

    // Static state of game code that must start over with the engine (a published instance's
    // companions, once-per-process flags): run by the last module, in the order registered.
    static void RegisterGameReset(void (*reset)());
    static void ResetGameState();

private:
    Engine();
    std::unique_ptr<World> world_;
};

// One line beside the game class whose statics it resets: BRAINROTS_REGISTER_GAME_RESET(Ads, &Ads::Reset)
#define BRAINROTS_REGISTER_GAME_RESET(Name, Function)                                    \
    namespace {                                                                          \
    const bool registeredGameReset_##Name = (Engine::RegisterGameReset(Function), true); \
    }
