/*
 * Start stores the model's x angle; each Update picks the target anew and passes that angle to the
 * turn, which is skipped without a target.
 */
#include "plant/find_player_target.h"

#include "plant/plant_aim.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(FindPlayerTarget)

void FindPlayerTarget::Start() { baseXRotation = transform()->eulerAngles().x; }

void FindPlayerTarget::Update() {
    target = plant_aim::FindTarget(transform()->position(), enemyTag, range);
    if (Transform* t = target.get())
        plant_aim::RotateTowardTarget(*transform(), *t, baseXRotation, rotationSpeed, Time::deltaTime);
}
