/*
 * Adds a small turn to the local rotation each frame, and rebuilds that turn's quaternion only
 * when the frame's angles differ from the last ones.
 */
#include "ambience/rotate_always.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(RotateAlways)

void RotateAlways::Update() {
    const Vector3 axes(rotateX ? 1.0f : 0.0f, rotateY ? 1.0f : 0.0f, rotateZ ? 1.0f : 0.0f);
    const float s = clockwise ? 1.0f : -1.0f;
    // At speed 100 a frame of 0.02 s gives 2 degrees, or -2 when clockwise is off.
    const float degrees = speed * s * Time::deltaTime;
    if (!std::isfinite(degrees)) {
        if (!warned_) {
            Log::Warning("RotateAlways '" + gameObject()->name + "': speed " + FormatFloat(speed) +
                         " is not a finite number; it stands still");
            warned_ = true;
        }
        return;
    }
    const Vector3 angles = axes * degrees;
    // hasTurn_ makes the first frame build its turn whatever the stored angles are.
    if (!hasTurn_ || !SameBits(angles, turnAngles_)) {
        turnAngles_ = angles;
        turn_ = QuaternionFromEuler(angles);
        hasTurn_ = true;
    }
    Transform* t = transform();
    t->set_localRotation(t->localRotation() * turn_);  // Rotate's own turn about the local axes
}
