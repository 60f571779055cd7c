/*
 * Moves hostile followers around the player and removes stolen brainlets. A follower's Update
 * picks a new mesh point near the player when its timer runs out or it has arrived, whichever
 * comes first, while contact damage comes separately from collisions. A Brainlet is stolen once:
 * Steal marks it, schedules its removal and raises the alarm.
 */
#include "steal/brainrot_follower.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "steal/alarm_manager.h"
#include "steal/combat.h"
#include "steal/player_health.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotFollower)
BRAINROTS_REGISTER_COMPONENT(Brainlet)

namespace {
constexpr float kContactDamage = 10, kContactForce = 100;
}  // namespace

// ---- BrainrotFollower ----

void BrainrotFollower::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) a->updateRotation = true;
    timer = moveDelay;
}

bool BrainrotFollower::ReachedDestination() const {
    const NavMeshAgent* a = agent.get();
    if (!a) return false;
    return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || glm::length(a->velocity()) == 0.0f);
}

bool BrainrotFollower::PointNearPlayer(Vector3& out) const {
    if (!player) return false;
    const Vector3 around = player->position();
    // The random point lies up to followRadius away and the mesh search reaches as far again, so
    // with 5 the result can be up to 10 from the player.
    const Vector3 p = around + Random::insideUnitSphere() * followRadius;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, hit, followRadius, NavMesh::AllAreas)) return false;
    const Vector3 q = hit.position;
    // With a least distance of 2, a mesh point 0.5 from the player is moved out to 2, while one at
    // 3 is used as it is.
    if (Distance(q, around) < minDistance) {
        // Pushed out to the least distance on the same side (the player's own place when the
        // point is the player's).
        out = around + combat::PushDirection(around, q) * minDistance;
    } else {
        out = q;
    }
    return true;
}

void BrainrotFollower::Update() {
    if (!player) return;
    timer -= Time::deltaTime;
    if (timer > 0 && !ReachedDestination()) return;
    Vector3 next;
    if (NavMeshAgent* a = agent.get(); a && PointNearPlayer(next)) a->SetDestination(next);
    // Restarted even when no point was found: the next try comes after moveDelay, or on the next
    // frame if the agent already stands at its destination.
    timer = moveDelay;
}

void BrainrotFollower::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Player")) return;
    if (PlayerHealth* health = other->GetComponent<PlayerHealth>())
        health->TakeDamage(kContactDamage, transform()->position(), kContactForce);
    Log::Info("Brainrot collided with player!");
}

// ---- Brainlet ----

void Brainlet::Steal(Transform* /*player*/) {
    // A second call is ignored, so one theft raises one alarm and schedules one removal.
    if (isStolen) return;
    isStolen = true;
    // A negative, infinite or NaN stealTime counts as 0, so the removal is never put off without
    // end.
    Invoke("OnStealComplete", std::isfinite(stealTime) && stealTime > 0 ? stealTime : 0.0f);
    if (AlarmManager* alarm = AlarmManager::Instance.get()) alarm->TriggerAlarm(transform()->position());
}

void Brainlet::OnStealComplete() { Destroy(gameObject()); }
