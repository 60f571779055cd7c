#pragma once
// A plant's homing bullet: it flies straight at its target, facing it, and on touching a
// brainrot with hit points (tagged "BuyBrainrot") deals its damage and disappears. It disappears
// too when its target is gone (destroyed, or defeated and switched off by another bullet), when it
// reaches its target's position without a hit, and after `maxLifetime`, so that bullets never
// pile up in the scene.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class BrainrotHealth;

class PlantBullet : public Component {
public:
    float speed = 10;   // units per second
    float damage = 10;  // hit points per hit
    Ref<Transform> target;
    float maxLifetime = 10;  // seconds of game time

    void SetTarget(Transform* newTarget) { target = newTarget; }

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    template <class V>
    void reflect(V& v) {
        v.field("speed", speed);
        v.field("damage", damage);
        v.field("target", target);
        v.field("maxLifetime", maxLifetime);
    }
    BRAINROTS_COMPONENT(PlantBullet)

private:
    bool spent_ = false;    // hit something: later contacts of the same step pass through
    float age_ = 0;         // game time since it was fired
    float arrivedAt_ = -1;  // its age when it reached its target's position; -1 = not there
};
