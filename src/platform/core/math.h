#pragma once
// Vector and rotation maths for game code: glm types under the names designers know.
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// Left-handed, y up, z forward: the convention of the scenes and of the game's maths.
namespace Axes {
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
}  // namespace Axes

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Rotation from Euler angles in degrees, applied z, then x, then y (the scene convention).
Quaternion QuaternionFromEuler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerFromQuaternion(const Quaternion& q);
// Rotation that turns forward (+z) toward `direction` with `up` kept as near as possible.
// A zero direction gives the identity rotation.
Quaternion LookRotation(const Vector3& direction, const Vector3& up = Axes::up);

float Distance(const Vector3& a, const Vector3& b);

// Whether two values are the same to the bit: 0 and -0 differ, a NaN is the same as its own bits.
// What a result kept from last time may be reused on (the same bits in give the same bits out).
inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
