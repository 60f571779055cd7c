#pragma once
// The geometry under physics: world-space shapes, their boxes, distances, overlaps and ray tests.
// A sphere is a capsule whose two end points coincide. Everything here is plain arithmetic on
// floats in a fixed order, so the same input gives the same output on every run.
#include <cmath>
#include <cstdint>

#include "platform/physics/ray.h"

namespace physics_detail {

enum class ShapeKind : std::uint8_t { Capsule, Box };

struct Shape {
    ShapeKind kind = ShapeKind::Capsule;
    // Capsule: the segment a-b swept by a sphere of `radius`.
    Vector3 a{0, 0, 0}, b{0, 0, 0};
    float radius = 0;
    // Box: centre, unit axes (world directions of the local x, y, z) and half sizes along them.
    Vector3 center{0, 0, 0};
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 half{0, 0, 0};

    static Shape Capsule(const Vector3& a, const Vector3& b, float radius);
    static Shape Box(const Vector3& center, const Quaternion& rotation, const Vector3& half);

    Bounds bounds() const;
    void Translate(const Vector3& d);
    // A representative inner point (the capsule's middle, the box's centre).
    Vector3 middle() const;
};

inline Bounds Shape::bounds() const {
    Bounds out;
    if (kind == ShapeKind::Capsule) {
        const Vector3 lo = glm::min(a, b) - Vector3(radius);
        const Vector3 hi = glm::max(a, b) + Vector3(radius);
        out.center = (lo + hi) * 0.5f;
        out.extents = (hi - lo) * 0.5f;
        return out;
    }
    out.center = center;
    for (int j = 0; j < 3; ++j)
        out.extents[j] = half.x * std::fabs(axis[0][j]) + half.y * std::fabs(axis[1][j]) +
                         half.z * std::fabs(axis[2][j]);
    return out;
}

// What a collider's world shape was built from besides its object's position. While the
// object's rotation and scale (and the collider's settings) stay, the shape follows the
// position alone: a box keeps its axes and sizes, a capsule its reach from the centre to its
// ends. Physics keeps this to move such a shape without building it anew.
struct ShapeFrame {
    enum class Form : std::uint8_t { None, Box, Ball, Segment };
    // The turns after which the shape is still the one built (only the rotation kept is new):
    // none (another rotation builds it again), any valid rotation (a ball), or those about the
    // shape's own local axis `axis` alone, before and after (a capsule along it stays along it).
    enum class Turns : std::uint8_t { None, Any, AboutAxis };
    Form form = Form::None;  // None: the collider does not tell (its shape is always built)
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector3 reach{0, 0, 0};  // Segment: from the centre to the end b (a lies as far the other way)
    Turns turns = Turns::None;
    std::uint8_t axis = 0;
};
// The shape of `frame` placed with its centre at `center`: exactly what building it there gives.
void PlaceFramed(const ShapeFrame& frame, const Vector3& center, Shape& shape);

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float LengthSq(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Signed distance between two shapes: positive when apart (the gap), negative when they overlap
// (minus the depth of the smallest push that separates them). `normal` is the unit direction
// in which `a` should move away from `b`; `point` lies on the surface of `b` where they meet.
// For two boxes a positive result is a lower bound of the gap.
float Separation(const Shape& a, const Shape& b, Vector3& normal, Vector3& point);
// The same distance without the normal and the point.
float Separation(const Shape& a, const Shape& b);
// Separation with `a`'s radius grown by `inflate` (capsules only; boxes ignore it).
float SeparationInflated(const Shape& a, float inflate, const Shape& b, Vector3& normal, Vector3& point);
bool Overlaps(const Shape& a, const Shape& b);
// Whether `box` is a box with the world's axes that holds all of `inner` with room to spare, so
// that whatever lies in `inner` overlaps it: the quick answer for the small colliders that sit
// inside a large zone, before the exact test.
bool HoldsWhole(const Shape& box, const Bounds& inner);
// HoldsWhole for a shape known to be such a box (asked for every pair of a collider inside a
// large zone each time it moves, so worked out in place).
inline bool HoldsWholeUnturned(const Shape& box, const Bounds& inner) {
    const Vector3 lo = inner.min(), hi = inner.max();
    for (int i = 0; i < 3; ++i) {
        const float room = 1e-3f + 1e-5f * (std::fabs(box.center[i]) + box.half[i]);
        if (!(lo[i] > box.center[i] - box.half[i] + room && hi[i] < box.center[i] + box.half[i] - room)) return false;
    }
    return true;
}
// Overlaps for two boxes with the world's axes: the same answer, from their three gaps. Every
// axis the general test tries is then one of the world's (the products of two different ones are
// the third, those of one with itself are left out), each of unit length exactly, so each
// separation it finds is one of these three gaps.
inline bool UnturnedBoxesOverlap(const Shape& a, const Shape& b) {
    const Vector3 d = a.center - b.center;
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(d[i]) - a.half[i] - b.half[i] < 0.0f)) return false;
    return true;
}

// The point of the shape nearest to p (p itself when p is inside).
Vector3 ClosestPoint(const Shape& s, const Vector3& p);

// The first entry of the ray into the shape within [0, maxDistance]. A ray that starts inside
// the shape does not hit it. `dir` must be of unit length.
bool RayCast(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
             Vector3& normal);

// Closest points of two segments p1-q1 and p2-q2: parameters s, t in [0, 1].
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t);

}  // namespace physics_detail
