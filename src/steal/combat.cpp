/*
 * Helpers without state that keep NaN and infinity out of positions, health and rotations. Bad
 * vectors become zero, bad damage becomes 0 and a bad turn is not made. CheckedDamage goes before
 * Lowered, which does not itself reject a negative or NaN amount.
 */
#include "steal/combat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/sounds_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace combat {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Vector3 PushDirection(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    if (!Finite(d)) return {0, 0, 0};
    const float length = glm::length(d);
    // Finite components can still overflow when squared: one of 1e20 gives an infinite length. The
    // lower bound also keeps the division below away from zero.
    if (!std::isfinite(length) || length <= 0.00001f) return {0, 0, 0};
    return d / length;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    if (!Finite(v)) return {0, 0, 0};
    const float length = glm::length(v);
    if (!std::isfinite(length)) return {0, 0, 0};
    // Length 10 with a limit of 4 is multiplied by 0.4.
    if (length > maxLength && length > 0) return v * (maxLength / length);
    return v;
}

float CheckedDamage(float dmg, std::string_view who) {
    if (std::isfinite(dmg) && dmg >= 0) return dmg;
    Log::Warning(std::string(who) + ": a hit of " + FormatFloat(dmg) +
                 " damage deals none (damage is a finite number of 0 or more)");
    return 0;
}

float Lowered(float health, float dmg) {
    if (std::isnan(health)) return health;
    const float next = health - dmg;
    const float lowest = std::numeric_limits<float>::lowest();
    // Catches a subtraction that overflowed to minus infinity.
    return next < lowest ? lowest : next;
}

void LookAlong(Transform& t, const Vector3& direction, float factor) {
    if (!Finite(direction)) return;
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length <= 1e-6f) return;
    const Quaternion target = LookRotation(direction / length);
    // A factor that is not finite counts as 0, which means no turn.
    const float f = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
    if (f <= 0.0f) return;
    t.set_rotation(f >= 1.0f ? target : glm::slerp(t.rotation(), target, f));
}

void PlayHitSounds() {
    SoundsManager* sounds = SoundsManager::instance.get();
    if (!sounds) return;
    sounds->PlaySound(sounds->attack);
    sounds->PlaySound(sounds->hit);
}

}  // namespace combat
