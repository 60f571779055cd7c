#pragma once
// How a plant picks and faces what it fights: the nearest active object of a tag within range,
// and a smooth turn about the vertical axis toward it.
#include <string>

#include "platform/core/game_object.h"

namespace plant_aim {

// The nearest active object tagged `tag` whose distance from `from` is at most `range`; of equal
// distances the first one in scene order. None when nothing qualifies.
Transform* FindTarget(const Vector3& from, const std::string& tag, float range);

// Turns `self` toward `target` in the horizontal plane: x angle `baseXRotation`, y the heading,
// z 0, blended by dt * rotationSpeed (0..1). A target straight above or below changes nothing.
void RotateTowardTarget(Transform& self, const Transform& target, float baseXRotation, float rotationSpeed, float dt);

}  // namespace plant_aim
