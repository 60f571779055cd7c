/*
 * Enters the body in the physics world while it is enabled and takes in forces and moves from game
 * code. Force and acceleration gather in accumulated_ for the coming step, while impulse and
 * velocity change alter velocity at once. Input that is not finite is turned away first, and the
 * single warned_ flag covers every check, so the first warning silences the later ones.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

BRAINROTS_REGISTER_COMPONENT(Rigidbody)

using physics_detail::Finite;
using physics_detail::PhysicsWorld;

// Settings and velocity are copied; gathered force, measured motion, last position and the warning
// flag start afresh.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      friction(other.friction),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      detectCollisions(other.detectCollisions),
      velocity(other.velocity) {}

void Rigidbody::OnEnable() { PhysicsWorld::Current().RegisterBody(this); }

void Rigidbody::OnDisable() {
    // Peek can give null, and then there is no world to leave.
    if (PhysicsWorld* w = PhysicsWorld::Peek()) w->UnregisterBody(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("Physics: AddForce on the Rigidbody of '" + gameObject()->name +
                         "' with a force that is not a number; ignored");
        }
        return;
    }
    float m = mass;
    // Written as !(m > 0) so that a NaN mass lands here too; mass itself keeps its value.
    if (!(m > 0) || !std::isfinite(m)) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("Physics: the Rigidbody of '" + gameObject()->name +
                         "' has a mass of zero or less; it is taken as 1");
        }
        m = 1.0f;
    }
    if (isKinematic) return;  // a kinematic body is moved only by its transform
    switch (mode) {
        // With mass 2, a force of 10 adds 5 here.
        case ForceMode::Force: accumulated_ += force / m; break;
        case ForceMode::Acceleration: accumulated_ += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Finite(p)) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("Physics: MovePosition of the Rigidbody of '" + gameObject()->name +
                         "' to a place that is not a number; ignored");
        }
        return;
    }
    transform()->set_position(p);
}
