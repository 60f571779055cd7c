/*
 * Implements the generator's seeding and block refill, and the draws that game code makes from the
 * one generator held by the World. Each draw advances that shared state, so adding, removing or
 * reordering draws changes the results that follow.
 */
#include "platform/core/random.h"

#include "platform/core/world.h"

void MersenneTwister::seed(result_type value) {
    state_[0] = value;
    for (std::size_t i = 1; i < kWords; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<result_type>(i);
    // Marks the block as used up, so the next draw runs Twist first.
    index_ = kWords;
}

void MersenneTwister::Twist() {
    constexpr result_type upper = 0x80000000u, lower = 0x7fffffffu, matrix = 0x9908b0dfu;
    auto mix = [&](result_type a, result_type b, result_type far) {
        const result_type y = (a & upper) | (b & lower);
        return far ^ (y >> 1) ^ ((y & 1u) ? matrix : 0u);
    };
    std::size_t k = 0;
    for (; k < kWords - kShift; ++k) state_[k] = mix(state_[k], state_[k + 1], state_[k + kShift]);
    // From k = 227 the far word wraps round to k - 227, which the first loop has already renewed;
    // the update must therefore run in place and in rising order.
    for (; k < kWords - 1; ++k) state_[k] = mix(state_[k], state_[k + 1], state_[k + kShift - kWords]);
    state_[kWords - 1] = mix(state_[kWords - 1], state_[0], state_[kShift - 1]);
    index_ = 0;
}

void Random::InitState(std::uint32_t seed) { World::Get().random().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely and the sequence the same on every
    // standard library (the std distributions are not specified bit for bit).
    MersenneTwister& g = World::Get().random();
    // The largest multiple of span within 2^32. For span 10 it is 4294967290, so the six draws
    // above that are repeated; otherwise the remainders 0 to 5 would come up slightly more often.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do {
        x = g();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

namespace {
float ValueOf(MersenneTwister& g) { return random_detail::UnitFromBits(g() >> 8); }
float RangeOf(MersenneTwister& g, float min, float max) {
    const float t = ValueOf(g);
    return min + (max - min) * t;
}
}  // namespace

float Random::value() { return ValueOf(World::Get().random()); }

float Random::Range(float min, float max) { return RangeOf(World::Get().random(), min, max); }

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: uniform in the ball, and the same on every library.
    MersenneTwister& g = World::Get().random();
    for (;;) {
        // Braces fix the evaluation order as x, y, z; each attempt uses three draws.
        const Vector3 p{RangeOf(g, -1.0f, 1.0f), RangeOf(g, -1.0f, 1.0f), RangeOf(g, -1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
