#include "steal/combat.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/sounds_manager.h"
#include "platform/core/log.h"

namespace combat {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Vector3 PushDirection(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    if (!Finite(d)) return {0, 0, 0};
    const float length = glm::length(d);
    if (!std::isfinite(length) || length <= 0.00001f) return {0, 0, 0};
    return d / length;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    if (!Finite(v)) return {0, 0, 0};
    const float length = glm::length(v);
    if (!std::isfinite(length)) return {0, 0, 0};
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
    return next < lowest ? lowest : next;
}

void PlayHitSounds() {
    SoundsManager* sounds = SoundsManager::instance.get();
    if (!sounds) return;
    sounds->PlaySound(sounds->attack);
    sounds->PlaySound(sounds->hit);
}

}  // namespace combat
