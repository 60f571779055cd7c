// The frame loop: one frame in the order world.h gives, and the per-hook dispatch lists it walks.
//
// Contract: each per-frame hook (FixedUpdate, Update, LateUpdate) walks only the enabled
// components whose class overrides it, in the order they were enabled, and only those already
// started; a component disabled during the walk leaves a hole (compacted at the frame's end), one
// enabled during it waits for the next walk. Why lists per hook: most components override no
// per-frame hook, and a walk over all of them would spend the frame calling empty functions.
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

void World::AddBehaviour(Component* c) {
    const unsigned hooks = c->componentType().frameHooks;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (!(hooks & (1u << h)) || c->life_.hookSlots[h] >= 0) continue;
        c->life_.hookSlots[h] = static_cast<int>(hookLists_[h].size());
        hookLists_[h].push_back({c, c->life_.started});
    }
}

void World::RemoveBehaviour(Component* c) {
    for (int h = 0; h < kFrameHookCount; ++h) {
        const int slot = c->life_.hookSlots[h];
        if (slot < 0) continue;
        hookLists_[h][static_cast<std::size_t>(slot)] = {nullptr, false};
        c->life_.hookSlots[h] = -1;
        hookListsDirty_ = true;
    }
}

void World::CompactHookLists() {
    if (!hookListsDirty_) return;
    for (int h = 0; h < kFrameHookCount; ++h) {
        auto& list = hookLists_[h];
        std::erase_if(list, [](const HookEntry& e) { return e.component == nullptr; });
        for (std::size_t i = 0; i < list.size(); ++i) list[i].component->life_.hookSlots[h] = static_cast<int>(i);
    }
    hookListsDirty_ = false;
}

// One per-frame hook over its list. Those enabled during the loop wait for the next one (they
// have not started yet anyway); an exception is logged with the component, never fatal.
template <void (Component::*Hook)()>
void World::RunFrameHook(FrameHook hook, const char* name) {
    auto& list = hookLists_[hook];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].started) continue;  // holes are never started
        Component* c = list[i].component;
        SafeCall(c, name, [c] { (c->*Hook)(); });
    }
}

// ---- the frame ----

void World::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void World::BroadcastApplicationFocus(bool hasFocus) {
    std::vector<Ref<Component>> targets;
    ForEachActiveObject([&](GameObject* go) {
        for (auto& c : go->components_)
            if (c->enabled_) targets.emplace_back(c.get());
    });
    for (auto& r : targets)
        if (Component* c = r.get()) SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastApplicationQuit() {
    std::vector<Ref<Component>> targets;
    ForEachActiveObject([&](GameObject* go) {
        for (auto& c : go->components_) targets.emplace_back(c.get());
    });
    for (auto& r : targets)
        if (Component* c = r.get()) SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::Frame(float unscaledDelta) {
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
    ++frameIndex_;
    ++Time::frameCount;
    const float scale = std::max(0.0f, std::isfinite(Time::timeScale) ? Time::timeScale : 1.0f);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    realTime_ += unscaledDelta;
    Time::realtimeSinceStartup = static_cast<float>(realTime_);
    const float frameDelta = std::min(unscaledDelta, Time::maximumDeltaTime) * scale;
    Time::time += frameDelta;

    // A load requested during the last frame (or between frames) happens here, so the new scene
    // is created, enabled and started before its first Update, all within this frame.
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(name);
    }
    RunPendingStarts();

    // Fixed steps of scaled time; what the cap leaves over is dropped, so a slow frame never
    // snowballs into ever more steps.
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::deltaTime = Time::fixedDeltaTime;
        RunFrameHook<&Component::FixedUpdate>(kFixedUpdateHook, "FixedUpdate");
        for (const EngineModule& m : Engine::Modules())
            if (m.fixedStep) m.fixedStep();
    }
    if (steps == settings_.maxFixedStepsPerFrame) fixedAccumulator_ = 0;
    Time::deltaTime = frameDelta;

    RunPendingStarts();

    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("a queued event failed: ") + e.what());
        }
    }

    RunFrameHook<&Component::Update>(kUpdateHook, "Update");
    RunInvokes();
    RunSequences();
    RunFrameHook<&Component::LateUpdate>(kLateUpdateHook, "LateUpdate");
    for (const EngineModule& m : Engine::Modules())
        if (m.frameEnd) m.frameEnd();

    ProcessDestroys();
    CompactHookLists();
    FinishedFrames().fetch_add(1, std::memory_order_relaxed);
}

std::atomic<std::uint64_t>& World::FinishedFrames() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}
