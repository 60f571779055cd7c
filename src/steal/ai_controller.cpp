/*
 * Runs a guard as a three-state machine: Update applies the current state's movement values and
 * then runs that state's step. Patrol and Chase hand over to each other by distance to the player,
 * and Chase enters Attack once the player is in reach and the cooldown is over. Attack is left
 * through a chain of delayed calls, StartAttack to PlayerAttacked to BackToChaseAndChasePlayer, or
 * earlier through the alarm. Steps that move the guard first check that its agent is on and on the
 * mesh.
 */
#include "steal/ai_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "steal/combat.h"
#include "steal/enemy_health.h"
#include "steal/game_manager_steal.h"
#include "steal/player_health.h"

BRAINROTS_REGISTER_COMPONENT(AIController)

namespace {

struct AgentSettings {
    float speed, acceleration, angularSpeed, animSpeed;
};

AgentSettings SettingsOf(AIController::State state) {
    switch (state) {
        case AIController::State::Patrol: return {0.3f, 3, 80, 0.75f};
        case AIController::State::Chase: return {0.75f, 4.5f, 100, 0.75f};
        // An attacking guard takes the zeros below, so it stands still and its animator speed is
        // 0.
        case AIController::State::Attack: break;
    }
    return {0, 0, 0, 0};
}

constexpr float kHitDamage = 10, kHitForce = 150;
// The chase resumes 0.4 + 1.0 = 1.4 seconds after a swing starts; with the default cooldown of 2,
// a guard still in reach then waits another 0.6 seconds before the next swing.
constexpr float kHitDelay = 0.4f, kBackToChaseDelay = 1.0f;
// How far short of the player, as a part of the attack range, a chasing guard aims.
constexpr float kApproach = 0.8f;
// A guard whose agent is off when it should chase again looks again this long after the
// knock-back that switched it off.
constexpr float kRetryMargin = 0.05f;

}  // namespace

bool AIController::AgentReady() const {
    const NavMeshAgent* a = agent.get();
    return a && a->enabled() && a->isOnNavMesh();
}

void AIController::MoveTo(const Vector3& target) {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    // StartAttack stops the agent, so it has to be released here or the new destination would not
    // be walked to.
    a->isStopped = false;
    a->SetDestination(target);
}

void AIController::Start() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    if (!player)
        if (GameObject* p = FindGameObjectWithTag("Player")) player = p->transform();
    // An agent placed slightly off the mesh is moved onto it before the first waypoint is chosen,
    // because GoToNextWaypoint does nothing for an agent off the mesh.
    if (NavMeshAgent* a = agent.get(); a && !a->isOnNavMesh()) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition(transform()->position(), hit, 2.0f, NavMesh::AllAreas)) a->Warp(hit.position);
        else Log::Warning(gameObject()->name + ": No NavMesh under AI within 2 units!");
    }
    GoToNextWaypoint();
}

void AIController::GoToNextWaypoint() {
    NavMeshAgent* a = agent.get();
    if (!a || !a->isOnNavMesh() || waypoints.empty()) return;
    // The draw covers the whole list, so the same point can come up twice in a row.
    currentWaypoint = Random::Range(0, static_cast<int>(waypoints.size()));
    if (Transform* point = waypoints[static_cast<std::size_t>(currentWaypoint)].get()) MoveTo(point->position());
}

void AIController::Update() {
    NavMeshAgent* a = agent.get();
    Animator* an = anim.get();
    if (!a || !an) return;
    // Read before the step runs, so the agent gets a new state's values one frame late: on the
    // frame Patrol turns to Chase it still has speed 0.3, and 0.75 on the next, while the animator
    // follows at once.
    const AgentSettings now = SettingsOf(state);
    a->speed = now.speed;
    a->acceleration = now.acceleration;
    a->angularSpeed = now.angularSpeed;
    switch (state) {
        case State::Patrol: PatrolStep(); break;
        case State::Chase: ChaseStep(); break;
        case State::Attack: FacePlayer(); break;
    }
    // The values of the state the step left the guard in.
    an->SetFloat("Speed", SettingsOf(state).animSpeed);
    an->SetBool("IsChasing", state == State::Chase);
}

void AIController::PatrolStep() {
    if (!AgentReady()) return;
    // While a path is still being computed the remaining distance says nothing about the new
    // destination, so pending paths are ruled out first.
    if (!agent->pathPending() && agent->remainingDistance() < 0.5f) GoToNextWaypoint();
    // A player at exactly chaseRange starts the chase, and ChaseStep gives up only beyond it, so a
    // guard on the border does not flip between the two states.
    if (player && Distance(transform()->position(), player->position()) <= chaseRange) {
        state = State::Chase;
        Log::Info("AI → Chase start");
    }
}

void AIController::ChaseStep() {
    if (!AgentReady() || !player) return;
    const Vector3 here = transform()->position();
    const Vector3 target = player->position();
    const float d = Distance(here, target);
    if (d > chaseRange) {
        state = State::Patrol;
        GoToNextWaypoint();
    } else if (d <= attackRange) {
        // Within reach but still cooling down: the agent keeps its last destination.
        if (Time::time - lastAttackTime >= attackCooldown) {
            // The readiness check at the top of this step also covers StartAttack's own
            // conditions; were StartAttack to return early, no delayed call would be pending to
            // lead out of Attack.
            state = State::Attack;
            StartAttack();
        }
    } else {
        const Vector3 u = combat::PushDirection(here, target);
        // With an attack range of 3 the aim lies 3 * 0.8 = 2.4 short of the player, so a guard
        // that arrives is well within reach to swing.
        MoveTo(target - u * (attackRange * kApproach));
    }
}

void AIController::StartAttack() {
    if (!player || !agent || !agent->isOnNavMesh()) return;
    lastAttackTime = Time::time;
    agent->isStopped = true;
    FacePlayer();
    if (Animator* a = anim.get()) a->SetTrigger("Attack");
    // Delayed calls go by name, so this string must match the method name registered in reflect.
    Invoke("PlayerAttacked", kHitDelay);
}

void AIController::PlayerAttacked() {
    // Whatever the distance by now: the swing has landed.
    if (Transform* p = player.get())
        if (PlayerHealth* health = p->GetComponent<PlayerHealth>())
            health->TakeDamage(kHitDamage, transform()->position(), kHitForce);
    if (GameManagerSteal* gm = GameManagerSteal::instance.get()) gm->OnPlayerCaughtWhileCarryingStolenBrainrot();
    Invoke("BackToChaseAndChasePlayer", kBackToChaseDelay);
}

void AIController::BackToChaseAndChasePlayer() {
    // The alarm may have put the guard back into Chase in the meantime; this late call must then
    // not redirect it.
    if (!player || state != State::Attack) return;
    if (!AgentReady()) {
        // Knocked back by the player's weapon right now (agent off): look again once that is
        // over, rather than stand in the attack for good.
        float wait = kRetryMargin;
        // With 0.2 seconds of knock-back left the next look comes after 0.25. The call repeats
        // itself until the agent is ready, and stops if the agent is gone.
        if (const EnemyHealth* health = GetComponent<EnemyHealth>(); health && health->knockbackTimer > 0)
            wait += health->knockbackTimer;
        if (agent) Invoke("BackToChaseAndChasePlayer", wait);
        return;
    }
    state = State::Chase;
    MoveTo(player->position());
}

void AIController::OnAlarmTriggered(Vector3 location) {
    // A guard that is knocked back at this moment misses the alarm; it is not kept for later.
    if (!AgentReady()) return;
    state = State::Chase;
    MoveTo(location);
}

void AIController::FacePlayer() {
    if (!player) return;
    const Vector3 u = combat::PushDirection(transform()->position(), player->position());
    // Height is dropped so the guard stays upright, and a nearly zero direction, as when both
    // stand on one spot, leaves the facing as it is. The turn is spread over frames by the frame
    // time.
    if (u.x * u.x + u.z * u.z > 0.001f) combat::LookAlong(*transform(), {u.x, 0, u.z}, Time::deltaTime * 10);
}
