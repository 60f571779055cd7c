#pragma once
// Removes its object `lifetime` seconds of game time after the object is shown. Each showing
// schedules one more removal; the earliest one wins.
#include "platform/core/component.h"

class DestroyAfterTime : public Component {
public:
    float lifetime = 2;

    void OnEnable() override;

    template <class V>
    void reflect(V& v) {
        v.field("lifetime", lifetime);
    }
    BRAINROTS_COMPONENT(DestroyAfterTime)
};
