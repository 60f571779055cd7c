#pragma once
// ParticleSystem: an effect that plays for `duration` seconds of scaled time (or loops) when told
// to. The headless host draws no particles; it keeps whether the effect plays, how far it is and
// how many times it was started, so that tests and scenarios can read it
// (`PlayerHealth.BloodParticles.isPlaying`, `...playCount`).
//
// Play starts the effect from its beginning, again when it already plays; it does nothing while
// the component is not active and enabled. Disabling the component stops it; when enabled with
// playOnAwake, it plays. A duration that is not a positive number ends a play at the next frame.
#include "platform/core/component.h"

class ParticleSystem : public Component {
public:
    float duration = 1.0f;  // seconds
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("duration", duration);
        v.field("loop", loop);
        v.field("playOnAwake", playOnAwake);
        v.field("isPlaying", playing_);
        v.field("time", time_);
        v.field("playCount", playCount_);
        v.method("Play", &ParticleSystem::Play);
        v.method("Stop", &ParticleSystem::Stop);
    }
    BRAINROTS_COMPONENT(ParticleSystem)

private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};
