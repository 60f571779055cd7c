#pragma once
// The guardian that sleeps next to a guarded brainrot of a rival house. When that brainrot is
// stolen it wakes after a moment, runs after the player and hits them; once it has taken the
// brainrot back, or the player got away, it walks home and sleeps again.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/nav/nav_mesh_agent.h"

class BrainrotSteal;

class SleepingBrainrotGuardian : public Component {
public:
    enum class GuardianState { Sleeping = 0, WakingUp = 1, Attacking = 2, ReturningHome = 3 };

    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    Ref<Transform> player;
    std::string speedParam = "Speed";
    std::string sleepBool = "sleep";
    float wakeDelay = 0.8f;
    float moveSpeed = 4;
    float attackRange = 1.5f;
    float chaseRange = 8;
    float runSpeedValue = 1;
    float damageDelay = 0.3f;
    int damage = 10;
    Ref<Transform> homePoint;
    Vector3 homePosition{0, 0, 0};
    Ref<GameObject> SleepingParticles;
    GuardianState currentState = GuardianState::Sleeping;
    bool hasBeenTriggered = false;
    bool hasHitPlayerOnce = false;

    void Awake() override;
    void Update() override;

    // The guarded brainrot was stolen; the argument is not read.
    void OnGuardedBrainrotStolen(BrainrotSteal* stolen);
    // The damage of a contact, called by name `damageDelay` seconds after it.
    void ApplyDamageAndStealLogic();

    // "Home reached": no path pending and the rest of the way within the larger of 0.1 and the
    // agent's stopping distance (an agent that stops short of 0.1 would otherwise never sleep).
    bool IsHome() const;

    template <class V>
    void reflect(V& v) {
        v.field("agent", agent);
        v.field("anim", anim);
        v.field("player", player);
        v.field("speedParam", speedParam);
        v.field("sleepBool", sleepBool);
        v.field("wakeDelay", wakeDelay);
        v.field("moveSpeed", moveSpeed);
        v.field("attackRange", attackRange);
        v.field("chaseRange", chaseRange);
        v.field("runSpeedValue", runSpeedValue);
        v.field("damageDelay", damageDelay);
        v.field("damage", damage);
        v.field("homePoint", homePoint);
        v.field("homePosition", homePosition);
        v.field("SleepingParticles", SleepingParticles);
        v.field("currentState", currentState);
        v.field("hasBeenTriggered", hasBeenTriggered);
        v.field("hasHitPlayerOnce", hasHitPlayerOnce);
        v.method("ApplyDamageAndStealLogic", &SleepingBrainrotGuardian::ApplyDamageAndStealLogic);
    }
    BRAINROTS_COMPONENT(SleepingBrainrotGuardian)

private:
    Sequence StartWakeUpSequence();
    void StartAttack();
    void AttackingStep();
    void Contact();
    void GoHome();
    void ReturningStep();
    void FallAsleep();
    void MoveTo(const Vector3& target);
    void SetSpeedParam(float value);
    void Say(const std::string& text) const;
};
BRAINROTS_ENUM(SleepingBrainrotGuardian::GuardianState, Sleeping, WakingUp, Attacking, ReturningHome)
