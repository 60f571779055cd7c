#pragma once
// The game's random numbers: one seeded generator for the process, so a run is the same every
// time for the same seed.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/mersenne_twister.h"

namespace random_detail {
// 24 random bits over [0, 1], both ends reachable: the bits over 2^24 - 1. Their product with the
// reciprocal, in double, rounds to the float the quotient rounds to for every 24-bit value (the
// tests try them all), without a division's wait.
inline float UnitFromBits(std::uint32_t bits) {
    return static_cast<float>(static_cast<double>(bits) * (1.0 / 16777215.0));
}
}  // namespace random_detail

struct Random {
    static void InitState(std::uint32_t seed);
    // min inclusive, max exclusive; when max <= min the result is min.
    static int Range(int min, int max);
    // Both ends inclusive; the ends may come in either order.
    static float Range(float min, float max);
    // In [0, 1].
    static float value();
    // A point inside the sphere of radius 1 (its surface included), every point equally likely.
    static Vector3 insideUnitSphere();
};
