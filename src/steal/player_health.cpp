#include "steal/player_health.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/combat.h"

BRAINROTS_REGISTER_COMPONENT(PlayerHealth)

void PlayerHealth::FindParts() {
    if (!anim) anim = GetComponent<Animator>();
    if (!controller) controller = GetComponent<ThirdPersonController>();
    if (!characterController) characterController = GetComponent<CharacterController>();
}

void PlayerHealth::Start() { FindParts(); }

void PlayerHealth::TakeDamage(float dmg, Vector3 attackerPos, float force) {
    // A hit may come before this component's first frame (an attacker that starts first).
    FindParts();
    combat::PlayHitSounds();

    health = combat::Lowered(health, combat::CheckedDamage(dmg, "PlayerHealth"));
    Log::Info("Player Health: " + FormatFloat(health));

    if (ParticleSystem* blood = BloodParticles.get()) blood->Play();

    const Vector3 n = combat::PushDirection(attackerPos, transform()->position());
    if (n == Vector3(0, 0, 0) &&
        !(std::isfinite(attackerPos.x) && std::isfinite(attackerPos.y) && std::isfinite(attackerPos.z)))
        Log::Warning("PlayerHealth: the attacker's position is not a finite point; the hit pushes nowhere");
    float F = (force > 0 && std::isfinite(force)) ? force : knockbackForce;
    if (!std::isfinite(F)) F = 0;
    knockbackVelocity = {n.x * F, 0, n.z * F};

    if (Animator* a = anim.get()) {
        a->ResetTrigger("Hit");
        a->SetTrigger("Hit");
    }

    knockbackTimer = knockbackDuration;
    // The player's own movement stops with the hit, not one frame later when it happens to run
    // before this component.
    if (knockbackTimer > 0)
        if (ThirdPersonController* c = controller.get()) c->set_enabled(false);
}

void PlayerHealth::Update() {
    const float dt = Time::deltaTime;
    if (knockbackTimer > 0) {
        knockbackTimer -= dt;
        const Vector3 step = combat::ClampMagnitude(knockbackVelocity, kMaxKnockbackSpeed);
        if (CharacterController* capsule = characterController.get()) capsule->Move(step * dt);
        const float t = std::clamp(dt * knockbackDecay, 0.0f, 1.0f);
        // A decay that is not a number leaves the push as it is rather than poisoning it.
        if (!std::isnan(t)) knockbackVelocity *= (1.0f - t);
        if (ThirdPersonController* c = controller.get()) c->set_enabled(false);
    } else if (ThirdPersonController* c = controller.get(); c && !c->enabled()) {
        c->set_enabled(true);
    }
}
