/*
 * Advances an effect's clock each frame while it plays, with enabling and disabling the component
 * driving Play and Stop.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (!playing_) return;
    const bool valid = std::isfinite(duration) && duration > 0;
    if (!valid) {
        Stop();
        return;
    }
    time_ += Time::deltaTime;
    if (time_ < duration) return;
    // Keeps the overshoot: with duration 1, a time of 1.25 wraps to 0.25. Wrapping doesn't raise
    // playCount_.
    if (loop) time_ = std::fmod(time_, duration);
    else Stop();
}
