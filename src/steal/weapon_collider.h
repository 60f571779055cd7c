#pragma once
// The hit box on the player's weapon. The attack animation switches it on and off through the
// player's EnableWeaponCollider / DisableWeaponCollider; the first guard ("Enemy") or brainrot
// with hit points ("BuyBrainrot") it touches takes the weapon's damage and switches it off, so one
// swing hurts at most one of them. Other colliders leave it on.
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

class WeaponCollider : public Component {
public:
    int damage = 10;
    Ref<Transform> player;  // the root of the weapon's hierarchy: where hits come from
    Ref<Collider> col;      // the hit box, on this object unless the scene sets one

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void EnableCollider();
    void DisableCollider();

    template <class V>
    void reflect(V& v) {
        v.field("damage", damage);
        v.field("player", player);
        v.field("col", col);
        v.method("EnableCollider", &WeaponCollider::EnableCollider);
        v.method("DisableCollider", &WeaponCollider::DisableCollider);
    }
    BRAINROTS_COMPONENT(WeaponCollider)

private:
    void FindParts();
};
