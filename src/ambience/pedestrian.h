#pragma once
// A decorative walker: it steps straight ahead, turns (about the vertical only) toward the
// waypoint it heads for and takes the next one when it reaches that one. It does not use the
// navigation mesh. Its object carries a trigger collider tagged "Pedestrian" and an animator with
// the int "MoveState".
#include <string>

#include "ambience/pedestrian_system_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace PedestrianSystem {

class Pedestrian : public Component {
public:
    enum class MovementType { WALK = 0, RUN = 1 };

    MovementType movementType = MovementType::WALK;
    Ref<Transform> target;  // the waypoint it heads for; may be none
    float walkSpeed = 0.2f;
    float runSpeed = 0.2f;
    float rotationSpeed = 1.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Counts it in `system`'s head count, which it gives back when it is removed.
    void CountIn(PedestrianSystemManager* system);
    // Removes it and gives its place back to the head count of `pedestrianSystem` when that is
    // the one that counted it (never below 0); only the first call counts.
    void DestroyPedestrian(PedestrianSystemManager* pedestrianSystem);
    bool IsDestroyed() const { return isDestroyed; }

    template <class V>
    void reflect(V& v) {
        v.field("movementType", movementType);
        v.field("target", target);
        v.field("walkSpeed", walkSpeed);
        v.field("runSpeed", runSpeed);
        v.field("rotationSpeed", rotationSpeed);
        v.field("isDestroyed", isDestroyed);
        v.method("DestroyPedestrian", &Pedestrian::DestroyPedestrian);
    }
    BRAINROTS_COMPONENT(Pedestrian)

private:
    // All take its rotation at the frame's start (the step does not turn it). The step's move,
    // false (with a warning) when it is no number.
    bool StepOf(float dt, const Quaternion& rotation, Vector3& step);
    void TurnTowardTarget(float dt, const Quaternion& current);
    void TurnToward(float dt, const Quaternion& current, const Quaternion& look);
    void WarnOnce(bool& flag, const std::string& text);

    bool isDestroyed = false;
    Ref<PedestrianSystemManager> countedBy_;  // the manager whose head count holds it
    bool warnedSpeed_ = false;
    bool warnedTurn_ = false;
};
BRAINROTS_ENUM(Pedestrian::MovementType, WALK, RUN)

}  // namespace PedestrianSystem
