/*
 * Turns a controller's settings into an upright world-space capsule and passes displacements to
 * the physics world, which slides that capsule through the solids. Move stores the touched sides,
 * grounded state and velocity that come back. SimpleMove builds on Move and reads the grounded
 * state left by the previous call to decide whether its fall speed starts again. BuildShape places
 * the object, then hands over to BuildFramedShape, which does the sizing.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

BRAINROTS_REGISTER_COMPONENT(CharacterController)

using physics_detail::Finite;
using physics_detail::PhysicsWorld;
using physics_detail::Shape;

// Only settings are copied here; grounded state, velocity, fall speed and the mover's memo start
// at their defaults.
CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      radius(other.radius),
      height(other.height),
      slopeLimit(other.slopeLimit),
      stepOffset(other.stepOffset),
      skinWidth(other.skinWidth),
      minMoveDistance(other.minMoveDistance) {}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!Finite(motion)) {
        if (!warnedMotion_) {
            warnedMotion_ = true;
            Log::Warning("Physics: CharacterController.Move on '" + gameObject()->name +
                         "' with a displacement that is not a number; ignored");
        }
        return CollisionFlags::None;
    }
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    const physics_detail::MoveResult r = PhysicsWorld::Current().MoveCapsule(*this, motion);
    // A move not carried out leaves the flags, grounded state and velocity of the last completed
    // one.
    if (!r.moved) return CollisionFlags::None;
    // Written only after MoveCapsule, which reads the old grounded state to decide whether a ledge
    // may be stepped onto.
    flags_ = r.flags;
    grounded_ = r.grounded;
    const float dt = Time::deltaTime;
    velocity_ = dt > 0 ? r.delta / dt : Vector3(0);
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!Finite(speed)) {
        Move(speed);  // warns once
        return grounded_;
    }
    const float dt = Time::deltaTime;
    // Gravity is still added after the reset, so a standing capsule keeps pressing down and finds
    // its ground again. With gravity.y -10 and dt 0.02, fallSpeed_ becomes -0.2 and the drop
    // 0.004.
    if (grounded_) fallSpeed_ = 0;
    if (Finite(Physics::gravity)) fallSpeed_ += Physics::gravity.y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return grounded_;
}

void CharacterController::WorldCapsule(Vector3& bottom, Vector3& top, float& worldRadius) const {
    Shape s;
    if (BuildShape(s, nullptr)) {
        bottom = s.a;
        top = s.b;
        worldRadius = s.radius;
        return;
    }
    // Without a valid shape the capsule shrinks to a point at the object, or at the origin.
    const Vector3 p = transform() && Finite(transform()->position()) ? transform()->position() : Vector3(0);
    bottom = top = p;
    worldRadius = 0;
}

bool CharacterController::BuildShape(Shape& out, std::string* problem) const {
    const Transform* t = transform();
    if (!t) {
        if (problem) *problem = "has a position, rotation or scale that is not a number";
        return false;
    }
    physics_detail::Placement at;
    physics_detail::Place(*t, center, at);
    return BuildFramedShape(at, out, problem, nullptr);
}

bool CharacterController::BuildFramedShape(const physics_detail::Placement& at, Shape& out, std::string* problem,
                                           physics_detail::ShapeFrame* frame) const {
    const Vector3& s = at.scale;
    const Vector3& c = at.center;
    if (!Finite(s) || !Finite(c) || !Finite(at.rotation)) {
        if (problem) *problem = "has a position, rotation or scale that is not a number";
        return false;
    }
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h = height * std::fabs(s.y);
    // The negated comparisons also reject NaN; a height of zero passes.
    if (!std::isfinite(radius) || !std::isfinite(height) || !(radius > 0) || height < 0 || !(r > 0) ||
        !std::isfinite(r) || !std::isfinite(h)) {
        if (problem) *problem = "has a size of zero or less";
        return false;
    }
    // Half the distance between cap centres. Radius 0.5 and height 2 at scale (2, 1, 3) give r 1.5
    // and h 2, so half is 0 and the capsule is a sphere 3 high.
    const float half = std::max(0.0f, h * 0.5f - r);
    // Upright whatever the turn: while the turn and scale stay, a move only carries it along.
    const Vector3 reach = Axes::up * half;
    out = Shape::Capsule(c - reach, c + reach, r);
    if (frame) *frame = {physics_detail::ShapeFrame::Form::Segment, at.rotation, s, reach};
    return true;
}

void CharacterController::ShapeParams(float out[6]) const {
    out[0] = radius;
    out[1] = height;
    out[2] = out[3] = out[4] = out[5] = 0;
}
