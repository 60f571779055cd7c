/*
 * A hit lowers health, switches the agent off and gives the body to physics for one impulse.
 * ResumeAgent, invoked after the delay, undoes both. Update counts knockbackTimer down beside it,
 * holding the agent off until the timer runs out.
 */
#include "steal/enemy_health.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/combat.h"

BRAINROTS_REGISTER_COMPONENT(EnemyHealth)

void EnemyHealth::FindParts() {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!agent) agent = GetComponent<NavMeshAgent>();
}

void EnemyHealth::Start() { FindParts(); }

void EnemyHealth::TakeDamage(float dmg, Vector3 attackerPos) {
    // Repeated here so that a hit arriving before Start still finds the body and agent.
    FindParts();
    health = combat::Lowered(health, combat::CheckedDamage(dmg, "EnemyHealth"));

    const Vector3 n = combat::PushDirection(attackerPos, transform()->position());
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = true;
        a->set_enabled(false);
    }
    if (Rigidbody* body = rb.get()) {
        const float F = std::isfinite(knockbackForce) ? knockbackForce : 0.0f;
        // A kinematic body ignores forces, so this precedes AddForce; clearing the velocity keeps
        // successive hits from adding up.
        body->isKinematic = false;
        body->velocity = {0, 0, 0};
        // Force 5 gives 1.5 upward whatever the height difference between the two.
        body->AddForce({n.x * F, 0.3f * F, n.z * F}, ForceMode::Impulse);
    }
    if (Animator* a = anim.get()) a->SetTrigger("Hit");

    knockbackTimer = knockbackDuration;
    // Only the latest hit brings the guard back, so a second hit gets its full flight.
    CancelInvoke("ResumeAgent");
    const float delay = std::isfinite(knockbackDuration) && knockbackDuration > 0 ? knockbackDuration : 0.0f;
    Invoke("ResumeAgent", delay);
}

void EnemyHealth::ResumeAgent() {
    if (Rigidbody* body = rb.get()) {
        body->velocity = {0, 0, 0};
        body->isKinematic = true;
    }
    if (NavMeshAgent* a = agent.get()) {
        a->set_enabled(true);
        a->isStopped = false;
    }
}

void EnemyHealth::Update() {
    NavMeshAgent* a = agent.get();
    if (knockbackTimer > 0) {
        knockbackTimer -= Time::deltaTime;
        if (a) a->set_enabled(false);
    } else if (a && !a->enabled()) {
        // Only enables the agent; ResumeAgent is what clears isStopped.
        a->set_enabled(true);
    }
}
