#include "platform/core/random.h"

#include <random>

#include "platform/core/world.h"

void Random::InitState(std::uint32_t seed) { World::Get().random().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely and the sequence the same on every
    // standard library (the std distributions are not specified bit for bit).
    std::mt19937& g = World::Get().random();
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do {
        x = g();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

namespace {
// 24 random bits over [0, 1], both ends reachable.
float ValueOf(std::mt19937& g) { return static_cast<float>(g() >> 8) / static_cast<float>((1u << 24) - 1); }
float RangeOf(std::mt19937& g, float min, float max) {
    const float t = ValueOf(g);
    return min + (max - min) * t;
}
}  // namespace

float Random::value() { return ValueOf(World::Get().random()); }

float Random::Range(float min, float max) { return RangeOf(World::Get().random(), min, max); }

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: uniform in the ball, and the same on every library.
    std::mt19937& g = World::Get().random();
    for (;;) {
        const Vector3 p{RangeOf(g, -1.0f, 1.0f), RangeOf(g, -1.0f, 1.0f), RangeOf(g, -1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
