/*
 * A state machine that a theft sets going: OnGuardedBrainrotStolen starts the wake-up coroutine,
 * which ends in StartAttack. From then on Update runs one step per frame, either chasing the
 * player or walking home. A contact schedules ApplyDamageAndStealLogic, which sends the guardian
 * home or lets it chase on. FallAsleep closes the circle by clearing hasBeenTriggered, without
 * which no later theft could wake it.
 */
#include "steal/sleeping_brainrot_guardian.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/brainrot_steal.h"
#include "steal/game_manager_steal.h"
#include "steal/player_health.h"

BRAINROTS_REGISTER_COMPONENT(SleepingBrainrotGuardian)

namespace {
// The push of the guardian's hit, as the guards' (units per second).
constexpr float kHitForce = 150;
}  // namespace

void SleepingBrainrotGuardian::Say(const std::string& text) const { Log::Info(gameObject()->name + text); }

void SleepingBrainrotGuardian::SetSpeedParam(float value) {
    if (Animator* a = anim.get()) a->SetFloat(speedParam, value);
}

void SleepingBrainrotGuardian::MoveTo(const Vector3& target) {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    a->isStopped = false;
    a->speed = moveSpeed;
    a->SetDestination(target);
}

// ---- asleep ----

void SleepingBrainrotGuardian::Awake() {
    // Fixed once: without a home point, home is where the guardian stood when created.
    homePosition = homePoint ? homePoint->position() : transform()->position();
    if (Animator* a = anim.get()) {
        a->SetBool(sleepBool, true);
        a->SetFloat(speedParam, 0);
    }
    if (SleepingParticles) SleepingParticles->SetActive(true);
}

void SleepingBrainrotGuardian::OnGuardedBrainrotStolen(BrainrotSteal* /*stolen*/) {
    // Woken and not yet asleep again: further thefts change nothing.
    if (hasBeenTriggered) return;
    // Set before the wait, so a second theft during the wake-up delay cannot start a second
    // sequence.
    hasBeenTriggered = true;
    Say(": Guarded brainrot stolen! Waking up...");
    StartCoroutine(StartWakeUpSequence());
}

Sequence SleepingBrainrotGuardian::StartWakeUpSequence() {
    currentState = GuardianState::WakingUp;
    if (Animator* a = anim.get()) a->SetBool(sleepBool, false);
    if (SleepingParticles) SleepingParticles->SetActive(false);
    // A NaN or infinite delay counts as none; an endless wait would leave it in WakingUp, a state
    // for which Update does nothing.
    co_await WaitForSeconds{std::isfinite(wakeDelay) ? wakeDelay : 0.0f};
    StartAttack();
}

// ---- after the player ----

void SleepingBrainrotGuardian::StartAttack() {
    currentState = GuardianState::Attacking;
    hasHitPlayerOnce = false;
    if (NavMeshAgent* a = agent.get()) {
        a->set_enabled(true);
        a->isStopped = false;
        a->speed = moveSpeed;
    }
    SetSpeedParam(runSpeedValue);
    Say(": Attacking player!");
}

void SleepingBrainrotGuardian::Update() {
    NavMeshAgent* a = agent.get();
    // The step methods use the agent without a null check of their own and rely on this one.
    if (!a || !a->enabled()) return;
    if (currentState == GuardianState::Attacking) AttackingStep();
    else if (currentState == GuardianState::ReturningHome) ReturningStep();
}

void SleepingBrainrotGuardian::AttackingStep() {
    if (!player || !agent->isOnNavMesh()) return;
    const Vector3 target = player->position();
    const float d = Distance(transform()->position(), target);
    // With the default ranges, a player 9 away is given up, one at 5 is chased and one at 1.2 is
    // hit. At exactly 8 the chase still goes on.
    if (d > chaseRange) {
        GoHome();
        return;
    }
    MoveTo(target);
    if (d <= attackRange && !hasHitPlayerOnce) Contact();
}

// hasHitPlayerOnce keeps a contact from being counted again on the following frames, while its
// damage is still to come.
void SleepingBrainrotGuardian::Contact() {
    if (hasHitPlayerOnce) return;
    hasHitPlayerOnce = true;
    Say(": Hit player!");
    if (NavMeshAgent* a = agent.get()) a->isStopped = true;
    SetSpeedParam(0);
    // The method is found by this string, so a rename must change it here and in reflect. A
    // negative, NaN or infinite delay becomes 0.
    Invoke("ApplyDamageAndStealLogic", std::isfinite(damageDelay) ? std::max(damageDelay, 0.0f) : 0.0f);
}

void SleepingBrainrotGuardian::ApplyDamageAndStealLogic() {
    // Whatever the distance by now: the swing has landed.
    if (Transform* p = player.get())
        if (PlayerHealth* health = p->GetComponent<PlayerHealth>())
            health->TakeDamage(static_cast<float>(damage), transform()->position(), kHitForce);
    GameManagerSteal* gm = GameManagerSteal::instance.get();
    if (gm && gm->OnPlayerCaughtWhileCarryingStolenBrainrot()) {
        Say(": Stole back brainrot, returning home.");
        GoHome();
        return;
    }
    Say(": No stolen brainrot, continuing chase.");
    // Allows the next contact: a player who stays in reach is hit again, each time after another
    // damageDelay.
    hasHitPlayerOnce = false;
    currentState = GuardianState::Attacking;
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = false;
        a->speed = moveSpeed;
    }
    SetSpeedParam(runSpeedValue);
}

// ---- home again ----

void SleepingBrainrotGuardian::GoHome() {
    currentState = GuardianState::ReturningHome;
    hasHitPlayerOnce = false;
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = false;
        a->speed = moveSpeed;
    }
    if (Animator* a = anim.get()) {
        a->SetBool(sleepBool, false);
        a->SetFloat(speedParam, runSpeedValue);
    }
    if (SleepingParticles) SleepingParticles->SetActive(false);
}

bool SleepingBrainrotGuardian::IsHome() const {
    const NavMeshAgent* a = agent.get();
    if (!a) return false;
    // A stopping distance of 0.5 makes 0.5 the limit, and one of 0.05 leaves it at 0.1. An
    // infinite one is read as 0, since otherwise any place would count as home.
    const float stop = std::isfinite(a->stoppingDistance) ? a->stoppingDistance : 0.0f;
    return !a->pathPending() && a->remainingDistance() <= std::max(0.1f, stop);
}

void SleepingBrainrotGuardian::ReturningStep() {
    if (!agent->isOnNavMesh()) return;
    // The player is ignored on the way home.
    MoveTo(homePosition);
    // Asked only after MoveTo has made home the destination; before that, the remaining distance
    // could still be the one to the player.
    if (IsHome()) FallAsleep();
}

void SleepingBrainrotGuardian::FallAsleep() {
    hasBeenTriggered = false;
    hasHitPlayerOnce = false;
    currentState = GuardianState::Sleeping;
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = true;
        // Drops the path home, so the sleeping agent keeps no destination.
        a->ResetPath();
    }
    if (Animator* a = anim.get()) {
        a->SetFloat(speedParam, 0);
        a->SetBool(sleepBool, true);
    }
    if (SleepingParticles) SleepingParticles->SetActive(true);
    Say(": Returned home and sleeping again.");
}
