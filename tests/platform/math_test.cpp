// Rotation maths: the quick forms of QuaternionFromEuler and LookRotation give the very bits of
// the plain glm forms (replays and golden files depend on it), signed zeros included.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace {

// Checks the quick rotation functions against reference versions written out in plain glm calls,
// comparing bits and not values. The single test feeds both sides a table of edge cases, then 2000
// rounds of seeded random input. The references define the expected bits, so even reordering their
// arithmetic can change the rounding and the result.
Quaternion PlainFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Axes::up) * glm::angleAxis(r.x, Axes::right) * glm::angleAxis(r.z, Axes::forward);
}

Quaternion PlainLookRotation(const Vector3& direction, const Vector3& up) {
    const float len = glm::length(direction);
    // The negated comparison also catches a NaN length, which a plain "len <= 1e-6f" would let
    // through. Zero, tiny, infinite and NaN directions give the identity.
    if (!(len > 1e-6f) || !std::isfinite(len)) return Quaternion(1, 0, 0, 0);
    const Vector3 f = direction / len;
    Vector3 r = glm::cross(up, f);
    // When up is parallel to the direction the cross product vanishes, so the forward axis stands
    // in for up. A zero up with a direction along forward fails that too and ends at the right
    // axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(Axes::forward, f);
    if (glm::length(r) < 1e-6f) r = Axes::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// With == a negative zero would match a positive one and a NaN would not match itself; comparing
// the bits settles both.
void ExpectSameBits(const Quaternion& a, const Quaternion& b, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i]))
            << what << " part " << i << ": " << a[i] << " vs " << b[i];
}

TEST(RotationMaths, QuickFormsGiveThePlainFormsBits) {
    const float nan = std::nanf("");
    const std::vector<Vector3> angles = {
        {0, 0, 0},      {-0.0f, 0, 0}, {0, -0.0f, 0}, {0, 0, -0.0f}, {-0.0f, -0.0f, -0.0f}, {0, 90, 0},
        {0, -90, 0},    {0, 180, 0},   {90, 0, 0},    {0, 0, 45},    {-90, 0, 0},           {30, 45, 60},
        {0, 1e-30f, 0}, {0, 360, 0},   {nan, 0, 0},   {0, 1e8f, 0},
    };
    const std::vector<std::pair<Vector3, Vector3>> looks = {
        {{0, 0, 1}, Axes::up},         {{0, 0, -1}, Axes::up},    {{1, 0, 0}, Axes::up},
        {{0, 1, 0}, Axes::up},         {{0, -1, 0}, Axes::up},    {{0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, Axes::up},         {{1e-7f, 0, 0}, Axes::up}, {{3, -2, 5}, {0.1f, 0.9f, 0.2f}},
        {{-0.0f, 0, -0.0f}, Axes::up}, {{0, 0, 1}, {0, 0, 0}},    {{nan, 0, 1}, Axes::up},
        {{-4, 0.5f, -0.0f}, Axes::up},
    };
    for (const Vector3& e : angles) ExpectSameBits(QuaternionFromEuler(e), PlainFromEuler(e), "euler");
    for (const auto& [d, up] : looks) ExpectSameBits(LookRotation(d, up), PlainLookRotation(d, up), "look");

    // And a spread of ordinary values: turns about one axis, and everything at once.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> deg(-720, 720), coord(-50, 50);
    for (int i = 0; i < 2000; ++i) {
        // The first vector keeps x and z at exactly zero, so turns about y alone are covered as
        // well as general ones.
        const Vector3 one{0, deg(rng), 0}, all{deg(rng), deg(rng), deg(rng)};
        ExpectSameBits(QuaternionFromEuler(one), PlainFromEuler(one), "euler about y");
        ExpectSameBits(QuaternionFromEuler(all), PlainFromEuler(all), "euler");
        const Vector3 d{coord(rng), coord(rng), coord(rng)}, flat{coord(rng), 0, coord(rng)};
        // Adding 60 keeps y at 10 or more, so the vector is never near zero length when
        // normalized.
        const Vector3 up = glm::normalize(Vector3{coord(rng), coord(rng) + 60, coord(rng)});
        ExpectSameBits(LookRotation(d, up), PlainLookRotation(d, up), "look");
        ExpectSameBits(LookRotation(flat), PlainLookRotation(flat, Axes::up), "look flat");
    }
}

}  // namespace
