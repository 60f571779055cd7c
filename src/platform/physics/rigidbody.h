#pragma once
// Rigidbody: makes the colliders on its object (and on children without a body of their own) a
// moving body.
//
// Dynamic (isKinematic false): each fixed step gravity, the forces added and the drag change
// `velocity`, the object moves by it, and it is pushed out of the solid colliders that have no
// body (walls, ground boxes), losing the speed into them, with some friction along them. Bodies
// do not push each other or character capsules: enough for knock-back and thrown objects, not for
// stacks. The body does not turn.
// Kinematic: moved only by its transform (a navigation agent, game code, MovePosition); it
// still counts as a body for contact events.
//
// A velocity or force that is not finite, or a mass that is not positive, is refused with one
// warning (the velocity is set to zero); the object is never moved to a non-finite place.
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
BRAINROTS_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass = 1.0f;
    float drag = 0.0f;      // per second, slows the velocity
    float friction = 0.6f;  // along the surfaces it rests on or slides over
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    Vector3 velocity{0, 0, 0};  // units per second, world space

    // Force: mass x acceleration over the next step; Acceleration: over the next step, mass
    // ignored; Impulse: a change of momentum now; VelocityChange: a change of velocity now.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The object's world position; MovePosition puts it there (a teleport for a dynamic body).
    Vector3 position() const;
    void MovePosition(const Vector3& p);
    // Velocity at the last step as measured from the object's motion (kinematic bodies too).
    Vector3 measuredVelocity() const { return measuredVelocity_; }
    void Sleep() { velocity = {0, 0, 0}; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("mass", mass);
        v.field("drag", drag);
        v.field("friction", friction);
        v.field("useGravity", useGravity);
        v.field("isKinematic", isKinematic);
        v.field("detectCollisions", detectCollisions);
        v.field("velocity", velocity);
    }
    BRAINROTS_COMPONENT(Rigidbody)

private:
    friend class physics_detail::PhysicsWorld;
    Vector3 accumulated_{0, 0, 0};  // acceleration to apply over the next step
    Vector3 measuredVelocity_{0, 0, 0};
    Vector3 stepVelocity_{0, 0, 0};  // before contacts took speed away, for contact events
    Vector3 lastPosition_{0, 0, 0};
    bool hasLastPosition_ = false;
    bool warned_ = false;
};
