#pragma once
// A planted plant's gun: every frame it takes the nearest object of its enemy tag within range
// as its target and, at most `fireRate` times a second of game time, fires a homing bullet from
// its muzzle at it.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlantShooter : public Component {
public:
    Ref<GameObject> bulletPrefab;  // carries a PlantBullet
    Ref<Transform> shootPoint;     // where bullets start and which way they face
    float fireRate = 1;            // shots per second
    float range = 10;              // inclusive
    float rotationSpeed = 5;
    std::string enemyTag = "Brainrot";
    Ref<Animator> animator;   // gets "Fire" at each shot; may be absent
    float nextFireTime = 0;   // game time before which it does not fire
    Ref<Transform> target;    // chosen anew each frame
    float baseXRotation = 0;  // its x angle at creation

    void Awake() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("bulletPrefab", bulletPrefab);
        v.field("shootPoint", shootPoint);
        v.field("fireRate", fireRate);
        v.field("range", range);
        v.field("rotationSpeed", rotationSpeed);
        v.field("enemyTag", enemyTag);
        v.field("animator", animator);
        v.field("nextFireTime", nextFireTime);
        v.field("target", target);
        v.field("baseXRotation", baseXRotation);
    }
    BRAINROTS_COMPONENT(PlantShooter)

private:
    void FindTarget();
    void Shoot();
    // The turner's step; the shooter keeps its own rotation and does not run it.
    [[maybe_unused]] void RotateTowardTarget();
    bool warnedRate_ = false;
};
