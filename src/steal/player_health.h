#pragma once
// The steal-mode player's hit points. Guards, the sleeping guardian and roaming brainrots hit the
// player through TakeDamage: the hit sounds play, blood sprays, and the player slides away from
// the attacker for a moment while their own movement is switched off. Health only goes down; at
// or below zero nothing else happens.
#include "platform/anim/animator.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/physics/character_controller.h"
#include "platform/render/particle_system.h"

class PlayerHealth : public Component {
public:
    static constexpr float kMaxKnockbackSpeed = 4.0f;  // units per second, the fastest push

    float health = 100;
    Ref<Animator> anim;                     // on this object unless the scene sets one
    Ref<ThirdPersonController> controller;  // on this object unless the scene sets one
    float knockbackDuration = 0.3f;
    float knockbackForce = 3;  // push speed of a hit that brings no positive force
    float knockbackDecay = 8;
    Ref<ParticleSystem> BloodParticles;
    Ref<CharacterController> characterController;  // on this object unless the scene sets one
    float knockbackTimer = 0;
    Vector3 knockbackVelocity{0, 0, 0};  // always horizontal

    void Start() override;
    void Update() override;

    // One hit of `dmg` from an attacker standing at `attackerPos`; `force` above 0 is the push
    // speed, anything else pushes at `knockbackForce`. Called from code only (a point is not an
    // argument a button or a delayed call can carry).
    void TakeDamage(float dmg, Vector3 attackerPos, float force);

    bool IsKnockedBack() const { return knockbackTimer > 0; }

    template <class V>
    void reflect(V& v) {
        v.field("health", health);
        v.field("anim", anim);
        v.field("controller", controller);
        v.field("knockbackDuration", knockbackDuration);
        v.field("knockbackForce", knockbackForce);
        v.field("knockbackDecay", knockbackDecay);
        v.field("BloodParticles", BloodParticles);
        v.field("characterController", characterController);
        v.field("knockbackTimer", knockbackTimer);
        v.field("knockbackVelocity", knockbackVelocity);
    }
    BRAINROTS_COMPONENT(PlayerHealth)

private:
    void FindParts();
};
