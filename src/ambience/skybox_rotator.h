#pragma once
// Turns the scene's sky with the game time while switched on by its button. The angle is set
// from the clock, not added, so switching it off and on again makes the sky jump to the angle of
// the moment.
#include "platform/core/component.h"

class SkyboxRotator : public Component {
public:
    float RotationPerSecond = 1.0f;

    void Update() override;

    void ToggleSkyboxRotation() { _rotate = !_rotate; }

    template <class V>
    void reflect(V& v) {
        v.field("RotationPerSecond", RotationPerSecond);
        v.field("_rotate", _rotate);
        v.method("ToggleSkyboxRotation", &SkyboxRotator::ToggleSkyboxRotation);
    }
    BRAINROTS_COMPONENT(SkyboxRotator)

private:
    bool _rotate = false;
};
