#pragma once
// The game's random numbers: one seeded generator for the process, so a run is the same every
// time for the same seed.
#include <cstdint>

#include "platform/core/math.h"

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
