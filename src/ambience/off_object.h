#pragma once
// Hides its own object `time` seconds of game time after each showing. Showing it again before
// then starts the wait over. The delayed call's name "off" is part of the scene data's contract.
#include "platform/core/component.h"

class OffObject : public Component {
public:
    float time = 0;  // the scene data sets it

    void OnEnable() override;

    void off();

    template <class V>
    void reflect(V& v) {
        v.field("time", time);
        v.method("off", &OffObject::off);
    }
    BRAINROTS_COMPONENT(OffObject)
};
