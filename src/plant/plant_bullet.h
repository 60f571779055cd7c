#pragma once
// A plant's homing bullet: it flies straight at its target, facing it, and on touching a
// brainrot with hit points (tagged "BuyBrainrot") deals its damage and disappears. When its
// target is gone for good it disappears too.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class BrainrotHealth;

class PlantBullet : public Component {
public:
    float speed = 10;   // units per second
    float damage = 10;  // hit points per hit
    Ref<Transform> target;

    void SetTarget(Transform* newTarget) { target = newTarget; }

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    template <class V>
    void reflect(V& v) {
        v.field("speed", speed);
        v.field("damage", damage);
        v.field("target", target);
    }
    BRAINROTS_COMPONENT(PlantBullet)

private:
    bool spent_ = false;  // hit something: later contacts of the same step pass through
};
