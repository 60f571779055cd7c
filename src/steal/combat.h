#pragma once
// What the fighting components of the steal scene share: the push direction of a hit, the speed
// limit of a push, the checked damage amount and the two hit sounds.
#include <string_view>

#include "platform/core/math.h"

class Transform;

namespace combat {

// `to` - `from` as a unit vector in three dimensions; the zero vector when the two points are
// 0.00001 or closer, or when either is not a finite point.
Vector3 PushDirection(const Vector3& from, const Vector3& to);

// `v` scaled down to length `maxLength` when longer, direction kept; a vector that is not finite
// gives zero.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// The damage a hit really deals: `dmg` itself when it is a finite number of 0 or more, else 0
// with a warning naming `who` (health only goes down and never becomes "not a number").
float CheckedDamage(float dmg, std::string_view who);

// Lowers `health` by `dmg` (already checked), never past the lowest float, so it stays finite.
float Lowered(float health, float dmg);

// Turns `t` toward the rotation that looks along `direction` by spherical interpolation with factor
// `factor` (clamped to 0..1), or at once when `factor` is 1. A direction that is zero, nearly zero
// or not finite has no rotation to look along: `t` keeps its rotation.
void LookAlong(Transform& t, const Vector3& direction, float factor = 1.0f);

// The audio manager's `attack`, then its `hit`, when there is an audio manager.
void PlayHitSounds();

}  // namespace combat
