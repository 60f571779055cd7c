/*
 * Forces the sprint through two override fields of a PlayerInputState, held for the length of a
 * coroutine. BoostRoutine sets them and EndBoost clears them, either when the time is up or from
 * OnDisable.
 */
#include "steal/speed_booster.h"

#include <cmath>

#include "foundation/scene_singleton.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(SpeedBooster)

void SpeedBooster::Awake() {
    if (scene_singleton::HeldByAnother(Instance.get(), this)) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!inputs) inputs = FindObjectOfType<PlayerInputState>();
}

void SpeedBooster::ActivateBoost() {
    if (!inputs) {
        Log::Warning("SpeedBooster: the PlayerInputState (inputs) is not assigned; no boost.");
        return;
    }
    // The stopped sequence never reaches its EndBoost, so the override stays set and the sprint
    // goes on into the new period.
    if (boostRoutine.IsRunning()) StopCoroutine(boostRoutine);
    boostRoutine = StartCoroutine(BoostRoutine());
}

Sequence SpeedBooster::BoostRoutine() {
    // A restart that finds another input state assigned lets the old one go first.
    if (boosted_ && boosted_ != inputs) {
        boosted_->sprintOverride = false;
        boosted_->sprintOverrideValue = false;
    }
    // Remembered apart from inputs, so that EndBoost releases the state that was forced even if
    // inputs is reassigned meanwhile.
    boosted_ = inputs;
    boosting_ = true;
    if (PlayerInputState* s = boosted_.get()) {
        s->sprintOverride = true;
        s->sprintOverrideValue = true;
    }
    Log::Info("SpeedBooster: Sprint BOOST started for " + FormatFloat(boostDuration) + " seconds.");
    co_await WaitForSeconds{std::isfinite(boostDuration) ? boostDuration : 0.0f};
    EndBoost();
    boostRoutine = {};
}

void SpeedBooster::EndBoost() {
    if (PlayerInputState* s = boosted_.get()) {
        s->sprintOverride = false;
        s->sprintOverrideValue = false;
    }
    boosted_ = nullptr;
    boosting_ = false;
    Log::Info("SpeedBooster: Sprint BOOST ended. Back to normal walk.");
}

// Relies on boosting_, not on the handle, which may no longer be running by now.
void SpeedBooster::OnDisable() {
    // Switching the booster off stops its sequence; the sprint must not stay forced for good.
    if (!boosting_) return;
    if (boostRoutine.IsRunning()) StopCoroutine(boostRoutine);
    boostRoutine = {};
    EndBoost();
}
