#include "ambience/pedestrian.h"

#include <algorithm>
#include <cmath>

#include "ambience/waypoint.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace PedestrianSystem {

BRAINROTS_REGISTER_COMPONENT(Pedestrian)

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}
}  // namespace

void Pedestrian::Start() {
    if (Animator* animator = GetComponentInChildren<Animator>())
        animator->SetInteger("MoveState", movementType == MovementType::RUN ? 2 : 1);
}

void Pedestrian::Update() {
    if (isDestroyed) return;
    const float dt = Time::deltaTime;
    // The step moves it without turning it: one reading of its rotation serves both.
    Transform* self = transform();
    const Quaternion rotation = self->rotation();
    Vector3 step{0, 0, 0};
    const bool steps = StepOf(dt, rotation, step);
    Transform* toward = target.get();
    // A walker heading for a point outside its own tree knows where the step leaves it before it
    // moves (worked out as the move and the next reading work it out): the turn's look is worked
    // out first, and its long chain of roots and divisions overlaps the move's bookkeeping. The
    // same numbers as the turn worked out after the move.
    bool ownTree = false;
    for (Transform* t = toward; t && !ownTree; t = t->parent()) ownTree = t == self;
    if (toward && !ownTree) {
        const Vector3 from = self->position();
        const Vector3 to = from + step;
        Vector3 there = from;  // a move to no number is refused
        if (steps && Finite(to)) {
            if (Transform* parent = self->parent()) {
                const Vector3 local = parent->InverseTransformPoint(to);
                if (Finite(local)) there = parent->TransformPoint(local);
            } else {
                there = to;
            }
        }
        const Quaternion look = LookRotation(toward->position() - there, rotation * Axes::up);
        if (steps) self->set_position(to);
        TurnToward(dt, rotation, look);
        return;
    }
    if (steps) self->set_position(self->position() + step);
    if (target) TurnTowardTarget(dt, rotation);
}

bool Pedestrian::StepOf(float dt, const Quaternion& rotation, Vector3& step) {
    const float speed = movementType == MovementType::RUN ? runSpeed : walkSpeed;
    step = ((rotation * Axes::forward) * dt) * speed;
    if (!Finite(step)) {
        WarnOnce(warnedSpeed_, "Pedestrian '" + gameObject()->name + "': its speed " + FormatFloat(speed) +
                                   " is not a finite number; it stands still");
        return false;
    }
    return true;
}

void Pedestrian::TurnTowardTarget(float dt, const Quaternion& current) {
    Transform* self = transform();
    TurnToward(dt, current, LookRotation(target->position() - self->position(), current * Axes::up));
}

void Pedestrian::TurnToward(float dt, const Quaternion& current, const Quaternion& look) {
    // Only the turn about the vertical: the look rotation without its x and z parts.
    Quaternion yaw = look;
    yaw.x = 0;
    yaw.z = 0;
    float f = rotationSpeed * dt;
    if (!(f > 0)) f = 0;  // also when it is not a number
    if (f > 1) f = 1;
    if (glm::dot(current, yaw) < 0) yaw = -yaw;  // the short way round
    const Quaternion blend = current * (1.0f - f) + yaw * f;
    const float length = glm::length(blend);
    if (!Finite(blend) || !(length > 1e-6f)) {
        WarnOnce(warnedTurn_, "Pedestrian '" + gameObject()->name + "': no direction to turn toward its target");
        return;
    }
    transform()->set_rotation(blend / length);
}

void Pedestrian::OnTriggerEnter(Collider& other) {
    if (isDestroyed || !target) return;
    if (!other.CompareTag("Waypoint") || other.gameObject() != target->gameObject()) return;
    Waypoint* reached = other.GetComponent<Waypoint>();
    if (!reached) {
        Log::Warning("Pedestrian '" + gameObject()->name + "': its target '" + other.gameObject()->name +
                     "' carries no Waypoint; it walks on without one");
        target = nullptr;
        return;
    }
    target = reached->GetNextWaypoint();
}

void Pedestrian::CountIn(PedestrianSystemManager* system) {
    if (!system) return;
    ++system->curPedestiansSpawned;
    countedBy_ = system;
}

void Pedestrian::DestroyPedestrian(PedestrianSystemManager* pedestrianSystem) {
    if (isDestroyed) return;
    isDestroyed = true;
    // Another manager's count (or a walker no manager counted) stays as it is, and a count never
    // goes below none.
    if (pedestrianSystem && pedestrianSystem == countedBy_.get() && pedestrianSystem->curPedestiansSpawned > 0)
        --pedestrianSystem->curPedestiansSpawned;
    countedBy_ = nullptr;
    Destroy(gameObject());
}

void Pedestrian::WarnOnce(bool& flag, const std::string& text) {
    if (flag) return;
    flag = true;
    Log::Warning(text);
}

}  // namespace PedestrianSystem
