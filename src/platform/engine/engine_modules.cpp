// The engine's modules, in the order the frame runs them. This list is the one place that says
// what each module does at a reset, at each fixed step, at each frame's end and when a scene has
// been built; world.h names the same order in its picture of a frame.
//
// Why this order: it is the order the frame has always had (physics alone steps with the fixed
// clock; at a frame's end the Escape key's press is forgotten before input's edges end, the
// simulated ad network's clock moves before tweens advance). Modules with nothing to do at a
// moment leave it empty; their place in the list then only orders their reset.
#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/analytics/analytics.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/nav/nav_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/remote_config/remote_config.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace {

void ResetAdNetwork() {
    AdsSimulator::Reset();
    SimSchedule::Reset();
}

// The file the simulated service answers from stays: that is where the service is (the command
// line names it for the whole run, the runner's game processes too), not what it has done.
void ResetRemoteConfiguration() {
    const std::string file = RemoteConfigService::ServiceFile();
    RemoteConfigService::Reset();
    RemoteConfigService::SetServiceFile(file);
}

void ResetRecords() {
    Analytics::Reset();
    Log::ClearRecord();
    AudioPlayRecord::Clear();
}

void ResetDevice() {
    Device::Reset();
    DeviceClock::Reset();
}

void ResetRenderSettings() {
    RenderSettings::Reset();
    DynamicGI::Reset();
}

const EngineModule kModules[] = {
    // Colliders, bodies, the broadphase and the pairs: made fresh at the first use after a
    // reset; each fixed step moves bodies and delivers trigger and contact events.
    {.name = "physics",
     .reset = &physics_detail::PhysicsWorld::Drop,
     .fixedStep = &physics_detail::PhysicsWorld::StepCurrent},
    // The Escape key presses the topmost back button once a frame: the press is forgotten at
    // the frame's end.
    {.name = "ui", .reset = &EscapeKeyPress::EndFrame, .frameEnd = &EscapeKeyPress::EndFrame},
    // Axes, buttons, keys, the mouse and touches: edges last one frame.
    {.name = "input", .reset = &Input::ResetAll, .frameEnd = &InputDevice::EndFrame},
    // The mesh of the active scene, made (or read baked) when a scene with marked boxes is built.
    {.name = "navigation", .reset = &nav_detail::Reset, .sceneBuilt = &nav_detail::SceneBuilt},
    // The simulated ad networks and the clock of every simulated outside service: what fell due
    // is queued for the next frame's event step.
    {.name = "ad network", .reset = &ResetAdNetwork, .frameEnd = &SimSchedule::Tick},
    {.name = "tweens", .reset = &Tween::DropAll, .frameEnd = &Tween::AdvanceAll},
    // The fetched values and their sources, the overrides of what the simulated service answers.
    {.name = "remote configuration", .reset = &ResetRemoteConfiguration},
    // The records tests and scenarios read: analytics events and revenue reports, the log's
    // lines, the sounds started.
    {.name = "records", .reset = &ResetRecords},
    // Reachability, memory, quality, opened links, and the device's wall clock.
    {.name = "device", .reset = &ResetDevice},
    // The sky and the ambient light (each scene load also starts from these).
    {.name = "render settings", .reset = &ResetRenderSettings},
    // Static state of game code registered with BRAINROTS_REGISTER_GAME_RESET.
    {.name = "game", .reset = &Engine::ResetGameState},
};

}  // namespace

std::span<const EngineModule> Engine::Modules() { return kModules; }
