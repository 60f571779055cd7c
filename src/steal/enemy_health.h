#pragma once
// A guard's hit points. The player's weapon hits it through TakeDamage: the guard is thrown back
// by a physics impulse while its navigation agent is off, and walks on under its agent once the
// knock-back is over. Health only goes down; a guard at or below zero keeps fighting.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"

class EnemyHealth : public Component {
public:
    float health = 50;
    Ref<Animator> anim;
    float knockbackForce = 5;
    float knockbackDuration = 0.3f;
    Ref<Rigidbody> rb;        // on this object unless the scene sets one
    Ref<NavMeshAgent> agent;  // on this object unless the scene sets one
    float knockbackTimer = 0;

    void Start() override;
    void Update() override;

    // One hit of `dmg` from an attacker standing at `attackerPos`. Called from code only.
    void TakeDamage(float dmg, Vector3 attackerPos);
    // Back under the agent: called by name `knockbackDuration` seconds after a hit.
    void ResumeAgent();

    bool IsKnockedBack() const { return knockbackTimer > 0; }

    template <class V>
    void reflect(V& v) {
        v.field("health", health);
        v.field("anim", anim);
        v.field("knockbackForce", knockbackForce);
        v.field("knockbackDuration", knockbackDuration);
        v.field("rb", rb);
        v.field("agent", agent);
        v.field("knockbackTimer", knockbackTimer);
        v.method("ResumeAgent", &EnemyHealth::ResumeAgent);
    }
    BRAINROTS_COMPONENT(EnemyHealth)

private:
    void FindParts();
};
