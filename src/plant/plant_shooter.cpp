/*
 * Picks a target every frame and fires at it whenever the cooldown has run out. Update drives the
 * whole path: FindTarget, the time check, the rate check, then Shoot, which hands the current
 * target to the new bullet.
 */
#include "plant/plant_shooter.h"

#include <cmath>

#include "plant/plant_aim.h"
#include "plant/plant_bullet.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(PlantShooter)

void PlantShooter::Awake() {
    // An animator assigned beforehand is kept; the lookup only fills a gap.
    if (!animator) animator = GetComponent<Animator>();
    baseXRotation = transform()->eulerAngles().x;
}

void PlantShooter::FindTarget() { target = plant_aim::FindTarget(transform()->position(), enemyTag, range); }

void PlantShooter::RotateTowardTarget() {
    if (Transform* t = target.get())
        plant_aim::RotateTowardTarget(*transform(), *t, baseXRotation, rotationSpeed, Time::deltaTime);
}

void PlantShooter::Update() {
    FindTarget();
    if (!target) return;
    if (Time::time < nextFireTime) return;
    // The interval is 1 / fireRate: a rate of 0, below 0 or not a number would fire every frame
    // or never wait, so such a shooter holds its fire and says so once.
    if (!(fireRate > 0) || !std::isfinite(fireRate)) {
        if (!warnedRate_)
            Log::Warning("PlantShooter on " + gameObject()->name + ": fireRate " + std::to_string(fireRate) +
                         " is not above 0; it does not fire");
        warnedRate_ = true;
        return;
    }
    if (Animator* a = animator.get()) a->SetTrigger("Fire");
    Shoot();
    // A rate of 4 sets the next shot 0.25 seconds later. The wait starts even if Shoot found no
    // prefab or muzzle.
    nextFireTime = Time::time + 1 / fireRate;
}

void PlantShooter::Shoot() {
    GameObject* prefab = bulletPrefab.get();
    Transform* muzzle = shootPoint.get();
    if (!prefab || !muzzle) return;
    GameObject* bullet = Instantiate(prefab, muzzle->position(), muzzle->rotation());
    if (!bullet) return;
    if (PlantBullet* b = bullet->GetComponent<PlantBullet>()) b->SetTarget(target.get());
}
