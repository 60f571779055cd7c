#pragma once
// A guard of a rival house: it walks between random patrol points on the navigation mesh, chases
// the player who comes within reach, swings at them and, with each hit, takes back a stolen
// brainrot the player carries. The alarm sends it toward the place of a theft. While the player's
// weapon knocks it back (EnemyHealth) its agent is off and its steps wait.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/nav/nav_mesh_agent.h"

class AIController : public Component {
public:
    enum class State { Patrol = 0, Chase = 1, Attack = 2 };

    Ref<Transform> player;
    std::vector<Ref<Transform>> waypoints;
    float visionRange = 15;  // drawn around a selected guard in the editor; nothing reads it
    float chaseRange = 20;
    float attackRange = 3;
    float attackCooldown = 2;
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    int currentWaypoint = 0;
    float lastAttackTime = 0;
    State state = State::Patrol;

    void Start() override;
    void Update() override;

    void OnAlarmTriggered(Vector3 location);
    // The hit of an attack, called by name 0.4 seconds after it starts.
    void PlayerAttacked();
    // Back to the chase, called by name 1 second after the hit.
    void BackToChaseAndChasePlayer();

    template <class V>
    void reflect(V& v) {
        v.field("player", player);
        v.field("waypoints", waypoints);
        v.field("visionRange", visionRange);
        v.field("chaseRange", chaseRange);
        v.field("attackRange", attackRange);
        v.field("attackCooldown", attackCooldown);
        v.field("agent", agent);
        v.field("anim", anim);
        v.field("currentWaypoint", currentWaypoint);
        v.field("lastAttackTime", lastAttackTime);
        v.field("state", state);
        v.method("PlayerAttacked", &AIController::PlayerAttacked);
        v.method("BackToChaseAndChasePlayer", &AIController::BackToChaseAndChasePlayer);
    }
    BRAINROTS_COMPONENT(AIController)

private:
    bool AgentReady() const;  // switched on and on the mesh
    void GoToNextWaypoint();
    void PatrolStep();
    void ChaseStep();
    void StartAttack();
    void FacePlayer();
    void MoveTo(const Vector3& target);
};
BRAINROTS_ENUM(AIController::State, Patrol, Chase, Attack)
