#pragma once
// Spins its object about the chosen local axes at `speed` degrees per second of game time.
#include "platform/core/component.h"
#include "platform/core/math.h"

class RotateAlways : public Component {
public:
    bool rotateX = false;
    bool rotateY = true;
    bool rotateZ = false;
    float speed = 100;      // degrees per second about each chosen axis
    bool clockwise = true;  // false turns the other way

    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("rotateX", rotateX);
        v.field("rotateY", rotateY);
        v.field("rotateZ", rotateZ);
        v.field("speed", speed);
        v.field("clockwise", clockwise);
    }
    BRAINROTS_COMPONENT(RotateAlways)

private:
    bool warned_ = false;
    // The turn of the last frame and the angles it was made from: a steady frame time gives the
    // same angles every frame, and the same angles give the same turn.
    Vector3 turnAngles_{0, 0, 0};
    Quaternion turn_{1, 0, 0, 0};
    bool hasTurn_ = false;
};
