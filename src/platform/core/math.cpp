#include "platform/core/math.h"

#include <cmath>

namespace {
// glm::angleAxis without the sine and cosine for a zero angle (most turns are about one axis):
// sin(+-0) is +-0 and cos(+-0) is 1, so the parts come out the same to the bit, signs included.
Quaternion AngleAxis(float angle, const Vector3& axis) {
    if (angle == 0.0f) return Quaternion(1.0f, axis * (angle * 0.5f));
    return glm::angleAxis(angle, axis);
}
}  // namespace

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = AngleAxis(r.x, Axes::right);
    const Quaternion qy = AngleAxis(r.y, Axes::up);
    const Quaternion qz = AngleAxis(r.z, Axes::forward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    // Values within rounding of a whole turn print as 0.
    if (std::fabs(d - 360.0f) < 1e-4f || std::fabs(d) < 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Inverse of y * x * z.
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    if (std::fabs(sinX) >= 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !std::isfinite(len)) return Quaternion(1, 0, 0, 0);
    const Vector3 f = direction / len;
    // Each axis's length is taken once: glm::normalize(r) is r * (1 / sqrt(dot(r, r))), the same
    // square root glm::length takes.
    Vector3 r = glm::cross(up, f);
    float rLength = std::sqrt(glm::dot(r, r));
    if (rLength < 1e-6f) {
        r = glm::cross(Axes::forward, f);
        rLength = std::sqrt(glm::dot(r, r));
    }
    if (rLength < 1e-6f) {
        r = Axes::right;
        rLength = 1.0f;
    }
    r = r * (1.0f / rLength);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: the rotated right, up and forward axes
    return glm::normalize(glm::quat_cast(m));
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
