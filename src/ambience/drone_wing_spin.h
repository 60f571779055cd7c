#pragma once
// Spins its object endlessly about its own y axis, one full turn every `duration` seconds of
// game time, each turn going on from where the last one ended (a drone's rotor). The tween
// belongs to the object and ends with it.
#include "platform/anim/tween.h"
#include "platform/core/component.h"

class DroneWingSpin : public Component {
public:
    float duration = 0.2f;  // seconds per full turn

    void Start() override;

    template <class V>
    void reflect(V& v) {
        v.field("duration", duration);
    }
    BRAINROTS_COMPONENT(DroneWingSpin)
};
