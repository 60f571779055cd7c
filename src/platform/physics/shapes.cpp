/*
 * Works out distances, contact points, overlaps and ray hits for capsules and boxes. A capsule
 * against a box is solved in the box's frame: first the point of the segment nearest the box, then
 * either the gap or, when the segment reaches inside, the smallest push out through a face. Two
 * boxes are compared along their face axes and the cross products of those, and two capsules
 * through the closest points of their segments. The forms with and without a contact point share
 * these helpers, so their distances agree. No state is kept between calls.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace physics_detail {

namespace {

// Below this length a difference vector gives no usable direction, so callers switch to another
// rule instead of dividing by it.
constexpr float kTiny = 1e-6f;

Vector3 Normalized(const Vector3& v, const Vector3& fallback) {
    const float len = std::sqrt(LengthSq(v));
    // The negated comparison is also true for a NaN length, so a bad vector ends in the fallback
    // as well.
    if (!(len > kTiny) || !std::isfinite(len)) return fallback;
    return v / len;
}

// Into the box's own frame and back.
Vector3 ToLocal(const Shape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    // The axes are unit and perpendicular, so three dot products undo the rotation without
    // inverting a matrix.
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 ToWorld(const Shape& box, const Vector3& l) {
    return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}
// A direction has no place, so the centre is not taken off as it is in ToLocal.
Vector3 LocalDir(const Shape& box, const Vector3& d) {
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 ClampToBox(const Vector3& l, const Vector3& h) {
    return {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
}

// Closest points of the segment p-q and the box [-h, h] (both in the box's frame). Returns the
// parameter on the segment; the squared distance is a convex piecewise quadratic in it, so it is
// minimised exactly interval by interval between the points where the segment crosses a slab.
float SegmentBoxParameter(const Vector3& p, const Vector3& q, const Vector3& h) {
    const Vector3 d = q - p;
    // Room for the two ends and two faces on each of three axes: 2 + 3 x 2 = 8.
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // The segment runs along this pair of faces, so it crosses neither, and dividing by d[i]
        // would blow up.
        if (std::fabs(d[i]) <= 1e-12f) continue;
        // A slab face the segment does not cross gives no t inside (0, 1): not worked out.
        const float lo = std::min(p[i], q[i]), hi = std::max(p[i], q[i]);
        for (float s : {-h[i], h[i]}) {
            if (!(s > lo && s < hi)) continue;
            const float t = (s - p[i]) / d[i];
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    // At most eight values: an insertion sort (std::sort here trips GCC's bounds warning at -O2).
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && ts[b] < ts[b - 1]; --b) std::swap(ts[b], ts[b - 1]);
    float best = std::numeric_limits<float>::infinity();
    float bestT = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k], t1 = ts[k + 1];
        // Between neighbouring crossings the point stays on the same side of every face, so the
        // midpoint tells for the whole interval which axes lie outside the box.
        const float tm = 0.5f * (t0 + t1);
        float A = 0, B = 0, C = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = p[i] + tm * d[i];
            float c0;
            // On an axis outside the box the distance to the face is c0 + t * d[i]; its square
            // goes into A, B and C. An axis inside the slab adds nothing.
            if (x > h[i]) c0 = p[i] - h[i];
            else if (x < -h[i]) c0 = p[i] + h[i];
            else continue;
            A += d[i] * d[i];
            B += 2.0f * c0 * d[i];
            C += c0 * c0;
        }
        float t = t0;
        // The vertex of the parabola, held to the interval; with A zero the distance is constant
        // and t0 serves. For p = (-2, 2, 0), q = (2, 2, 0) and h = (1, 1, 1) the crossings are
        // 0.25 and 0.75. The first interval has A = 16, B = -8, C = 2, so t = 8 / 32 = 0.25 and f
        // = 1.
        if (A > 0) t = std::clamp(-B / (2.0f * A), t0, t1);
        const float f = (A * t + B) * t + C;
        // A strict comparison, so among equal distances the smallest t is kept; in the example
        // above all three intervals give 1 and the answer stays 0.25.
        if (f < best) {
            best = f;
            bestT = t;
        }
    }
    return bestT;
}

// The segment's ends (in the box's frame), its point nearest the box and the box's point nearest
// that, and how far apart those two are.
struct CapsuleBoxNear {
    Vector3 p, q, s, c, diff;
    float dist;
};

CapsuleBoxNear Nearest(const Shape& cap, const Shape& box) {
    CapsuleBoxNear n;
    n.p = ToLocal(box, cap.a);
    n.q = ToLocal(box, cap.b);
    const Vector3& h = box.half;
    const float t = SegmentBoxParameter(n.p, n.q, h);
    n.s = n.p + (n.q - n.p) * t;
    n.c = ClampToBox(n.s, h);
    n.diff = n.s - n.c;
    n.dist = std::sqrt(LengthSq(n.diff));
    return n;
}

// The segment reaches into the box: the smallest push along a face normal that clears it.
float SmallestPush(const CapsuleBoxNear& n, const Vector3& h, float radius, int& bestAxis, float& bestSign) {
    float bestPush = std::numeric_limits<float>::infinity();
    bestAxis = 1;
    bestSign = 1;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(n.p[i], n.q[i]), hi = std::max(n.p[i], n.q[i]);
        // Going up, the lowest point of the segment must pass the +h face; going down, the highest
        // must pass the -h face; the radius comes on top. With h = 1, a segment from 0.5 to 2 and
        // radius 0.25, up is 0.75 and down is 3.25, so the push is up.
        const float up = (h[i] - lo) + radius;
        const float down = (hi + h[i]) + radius;
        if (up < bestPush) {
            bestPush = up;
            bestAxis = i;
            bestSign = 1;
        }
        if (down < bestPush) {
            bestPush = down;
            bestAxis = i;
            bestSign = -1;
        }
    }
    return bestPush;
}

float CapsuleBoxSeparation(const Shape& cap, const Shape& box) {
    const CapsuleBoxNear n = Nearest(cap, box);
    // The segment itself is outside the box here; the result still turns negative when the gap is
    // smaller than the radius.
    if (n.dist > kTiny) return n.dist - cap.radius;
    int axis;
    float sign;
    return -SmallestPush(n, box.half, cap.radius, axis, sign);
}

struct CapsuleBoxResult {
    float separation;
    Vector3 normal;    // capsule away from box
    Vector3 boxPoint;  // on the box's surface
    Vector3 segPoint;  // on the capsule's segment
};

CapsuleBoxResult CapsuleBox(const Shape& cap, const Shape& box) {
    const CapsuleBoxNear n = Nearest(cap, box);
    CapsuleBoxResult r;
    if (n.dist > kTiny) {
        r.separation = n.dist - cap.radius;
        // ToWorld adds the box's centre, which a direction must not have, so it is taken off
        // again.
        r.normal = ToWorld(box, n.diff / n.dist) - box.center;
        r.normal = Normalized(r.normal, Axes::up);
        r.boxPoint = ToWorld(box, n.c);
        r.segPoint = ToWorld(box, n.s);
        return r;
    }
    int bestAxis;
    float bestSign;
    r.separation = -SmallestPush(n, box.half, cap.radius, bestAxis, bestSign);
    r.normal = box.axis[bestAxis] * bestSign;
    Vector3 face = n.c;
    // Carried out to the face that the push goes through, because the nearest point may lie deep
    // inside the box.
    face[bestAxis] = box.half[bestAxis] * bestSign;
    r.boxPoint = ToWorld(box, face);
    r.segPoint = ToWorld(box, n.s);
    return r;
}

// The distance between the two segments' nearest points (and those points).
float SegmentsApart(const Shape& a, const Shape& b, Vector3& ca, Vector3& cb, Vector3& d) {
    float s, t;
    ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
    ca = a.a + (a.b - a.a) * s;
    cb = b.a + (b.b - b.a) * t;
    d = ca - cb;
    return std::sqrt(LengthSq(d));
}

float CapsuleCapsule(const Shape& a, const Shape& b, Vector3& normal, Vector3& point) {
    Vector3 ca, cb, d;
    const float dist = SegmentsApart(a, b, ca, cb, d);
    if (dist > kTiny) normal = d / dist;
    else normal = Normalized(a.middle() - b.middle(), Axes::up);
    point = cb + normal * b.radius;
    return dist - (a.radius + b.radius);
}

// The largest separation over the boxes' axes and their cross products, and the axis it is along.
float BoxBoxBest(const Shape& a, const Shape& b, Vector3& bestAxis) {
    // Points from b to a, which lets the chosen axis be turned to the side on which a lies.
    const Vector3 d = a.center - b.center;
    float best = -std::numeric_limits<float>::infinity();
    bestAxis = Axes::up;
    auto test = [&](const Vector3& axisIn, bool face) {
        const float len2 = LengthSq(axisIn);
        // Nearly parallel edges give a cross product close to zero, which cannot be scaled to an
        // axis; the face axes cover that case.
        if (len2 < 1e-8f) return;
        const Vector3 L = axisIn / std::sqrt(len2);
        // Half the length of each box's shadow on L. Two unturned boxes with half sizes 1 and
        // centres 1.5 apart along x give 1.5 - 1 - 1 = -0.5 on that axis: they overlap by 0.5.
        const float ra = a.half.x * std::fabs(Dot(a.axis[0], L)) + a.half.y * std::fabs(Dot(a.axis[1], L)) +
                         a.half.z * std::fabs(Dot(a.axis[2], L));
        const float rb = b.half.x * std::fabs(Dot(b.axis[0], L)) + b.half.y * std::fabs(Dot(b.axis[1], L)) +
                         b.half.z * std::fabs(Dot(b.axis[2], L));
        const float dl = Dot(d, L);
        const float sep = std::fabs(dl) - ra - rb;
        // Face axes win near-ties, so resting boxes push straight out of faces.
        if (sep > best + (face ? 0.0f : 1e-4f)) {
            best = sep;
            bestAxis = dl < 0 ? -L : L;
        }
    };
    // The faces of b come first, so on an exact tie with a face of a the axis of b is kept.
    for (int i = 0; i < 3; ++i) test(b.axis[i], true);
    for (int i = 0; i < 3; ++i) test(a.axis[i], true);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(glm::cross(a.axis[i], b.axis[j]), false);
    return best;
}

float BoxBox(const Shape& a, const Shape& b, Vector3& normal, Vector3& point) {
    const float best = BoxBoxBest(a, b, normal);
    point = ClosestPoint(b, a.center);
    return best;
}

}  // namespace

Shape Shape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = radius;
    s.center = (a + b) * 0.5f;
    return s;
}

Shape Shape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    const Quaternion q = glm::normalize(rotation);
    // The distance code relies on unit axes, so each is scaled again after the turn, and one that
    // comes out unusable is replaced by the world's axis.
    s.axis[0] = Normalized(q * Axes::right, Axes::right);
    s.axis[1] = Normalized(q * Axes::up, Axes::up);
    s.axis[2] = Normalized(q * Axes::forward, Axes::forward);
    s.half = half;
    return s;
}

void PlaceFramed(const ShapeFrame& frame, const Vector3& center, Shape& shape) {
    switch (frame.form) {
        case ShapeFrame::Form::Box: shape.center = center; return;
        case ShapeFrame::Form::Ball:
            shape.a = center;
            shape.b = center;
            // Summed and halved just as Shape::Capsule does it, so that the placed shape equals a
            // newly built one to the last bit.
            shape.center = (center + center) * 0.5f;
            return;
        case ShapeFrame::Form::Segment:
            shape.a = center - frame.reach;
            shape.b = center + frame.reach;
            shape.center = (shape.a + shape.b) * 0.5f;
            return;
        case ShapeFrame::Form::None: return;
    }
}

void Shape::Translate(const Vector3& d) {
    // Both forms' points are moved without asking the kind; the axes, sizes and radius do not
    // depend on the place.
    a += d;
    b += d;
    center += d;
}

Vector3 Shape::middle() const { return kind == ShapeKind::Capsule ? (a + b) * 0.5f : center; }

float Separation(const Shape& a, const Shape& b, Vector3& normal, Vector3& point) {
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) return CapsuleCapsule(a, b, normal, point);
    if (a.kind == ShapeKind::Capsule) {
        const CapsuleBoxResult r = CapsuleBox(a, b);
        normal = r.normal;
        point = r.boxPoint;
        return r.separation;
    }
    if (b.kind == ShapeKind::Capsule) {
        const CapsuleBoxResult r = CapsuleBox(b, a);
        // CapsuleBox takes the capsule first, so the shapes were swapped and its normal points
        // from a to b; it is turned round to push a away from b.
        normal = -r.normal;
        point = r.segPoint + r.normal * b.radius;
        return r.separation;
    }
    return BoxBox(a, b, normal, point);
}

float Separation(const Shape& a, const Shape& b) {
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) {
        Vector3 ca, cb, d;
        return SegmentsApart(a, b, ca, cb, d) - (a.radius + b.radius);
    }
    if (a.kind == ShapeKind::Capsule) return CapsuleBoxSeparation(a, b);
    if (b.kind == ShapeKind::Capsule) return CapsuleBoxSeparation(b, a);
    Vector3 axis;
    return BoxBoxBest(a, b, axis);
}

float SeparationInflated(const Shape& a, float inflate, const Shape& b, Vector3& normal, Vector3& point) {
    if (a.kind == ShapeKind::Capsule) {
        Shape grown = a;
        grown.radius += inflate;
        return Separation(grown, b, normal, point);
    }
    return Separation(a, b, normal, point) - inflate;
}

// Separation(a, b) < 0 for two boxes, the same axes tested the same way, but done as soon as a
// face axis separates them (the largest separation is then at least that one) and without the
// contact point.
static bool BoxesOverlap(const Shape& a, const Shape& b) {
    const Vector3 d = a.center - b.center;
    float best = -std::numeric_limits<float>::infinity();
    auto sepAlong = [&](const Vector3& axisIn, float& sep) {
        const float len2 = LengthSq(axisIn);
        if (len2 < 1e-8f) return false;
        const Vector3 L = axisIn / std::sqrt(len2);
        const float ra = a.half.x * std::fabs(Dot(a.axis[0], L)) + a.half.y * std::fabs(Dot(a.axis[1], L)) +
                         a.half.z * std::fabs(Dot(a.axis[2], L));
        const float rb = b.half.x * std::fabs(Dot(b.axis[0], L)) + b.half.y * std::fabs(Dot(b.axis[1], L)) +
                         b.half.z * std::fabs(Dot(b.axis[2], L));
        sep = std::fabs(Dot(d, L)) - ra - rb;
        return true;
    };
    float sep = 0;
    for (const Shape* s : {&b, &a})
        for (int i = 0; i < 3; ++i)
            if (sepAlong(s->axis[i], sep)) {
                // Touching boxes, with a separation of exactly zero, count as apart.
                if (sep >= 0) return false;
                if (sep > best) best = sep;
            }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (sepAlong(glm::cross(a.axis[i], b.axis[j]), sep) && sep > best + 1e-4f) best = sep;
    return best < 0.0f;
}

bool HoldsWhole(const Shape& box, const Bounds& inner) {
    if (box.kind != ShapeKind::Box) return false;
    // An exact comparison: a box turned even slightly gets false, which only means that the quick
    // answer does not apply.
    if (!(box.axis[0] == Axes::right && box.axis[1] == Axes::up && box.axis[2] == Axes::forward)) return false;
    return HoldsWholeUnturned(box, inner);
}

bool Overlaps(const Shape& a, const Shape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
    // Strictly below zero, so shapes that just touch do not overlap, the same rule as for two
    // boxes.
    return Separation(a, b) < 0.0f;
}

Vector3 ClosestPoint(const Shape& s, const Vector3& p) {
    if (s.kind == ShapeKind::Box) return ToWorld(s, ClampToBox(ToLocal(s, p), s.half));
    const Vector3 ab = s.b - s.a;
    const float len2 = LengthSq(ab);
    // A ball has both ends in one place; t is then 0 and the division by zero is avoided.
    const float t = len2 > 0 ? std::clamp(Dot(p - s.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 c = s.a + ab * t;
    const Vector3 d = p - c;
    const float dist = std::sqrt(LengthSq(d));
    // Returning here also keeps a point on the segment itself, where dist is 0, away from the
    // division below.
    if (dist <= s.radius) return p;
    // For a ball of radius 1 at the origin and p = (3, 0, 0), d is scaled by 1/3 and the answer is
    // (1, 0, 0).
    return c + d * (s.radius / dist);
}

namespace {

bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    const Vector3 oc = o - c;
    // The direction is of unit length, so the leading coefficient of the quadratic is 1 and is
    // left out. With the centre 5 ahead and radius 1, B = -5, C = 24 and disc = 1, so t = 5 - 1 =
    // 4.
    const float B = Dot(oc, d);
    const float C = LengthSq(oc) - r * r;
    const float disc = B * B - C;
    if (disc < 0) return false;
    // Only the nearer crossing is taken; from inside the sphere it is negative, and that counts as
    // a miss.
    t = -B - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

bool RayCast(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
             Vector3& normal) {
    if (s.kind == ShapeKind::Box) {
        const Vector3 o = ToLocal(s, origin), d = LocalDir(s, dir);
        float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
        int enterAxis = -1;
        float enterSign = 1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: a ray outside them can never enter, and one between
            // them is not limited by them.
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < -s.half[i] || o[i] > s.half[i]) return false;
                continue;
            }
            float t1 = (-s.half[i] - o[i]) / d[i];
            float t2 = (s.half[i] - o[i]) / d[i];
            float sign = -1;  // entering through the -h face
            // A ray going against the axis meets the +h face first, so the two distances and the
            // sign of the normal change places.
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            if (t1 > tmin) {
                tmin = t1;
                enterAxis = i;
                enterSign = sign;
            }
            if (t2 < tmax) tmax = t2;
            // The ray leaves one pair of faces before it has entered another, so it passes the box
            // by.
            if (tmin > tmax) return false;
        }
        // A negative tmin means that the ray starts inside the box or has it behind. From (-3, 0,
        // 0) along +x, a box of half size 1 at the origin gives tmin = 2, tmax = 4 and the normal
        // -x.
        if (enterAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
        distance = tmin;
        normal = s.axis[enterAxis] * enterSign;
        return true;
    }
    // Capsule: the ray must start outside; then the first surface it crosses is the nearest of
    // the two caps and the side of the cylinder between them.
    {
        const Vector3 ab = s.b - s.a;
        const float len2 = LengthSq(ab);
        const float tt = len2 > 0 ? std::clamp(Dot(origin - s.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if (LengthSq(origin - (s.a + ab * tt)) < s.radius * s.radius) return false;
    }
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal{0, 1, 0};
    float t;
    // A whole ball is tested at each end. The part of it buried in the cylinder does no harm: the
    // ray then enters through the side earlier, and the smallest distance wins.
    if (RaySphere(s.a, s.radius, origin, dir, t) && t < best) {
        best = t;
        bestNormal = Normalized(origin + dir * t - s.a, Axes::up);
    }
    if (RaySphere(s.b, s.radius, origin, dir, t) && t < best) {
        best = t;
        bestNormal = Normalized(origin + dir * t - s.b, Axes::up);
    }
    const Vector3 ab = s.b - s.a;
    const float L = std::sqrt(LengthSq(ab));
    if (L > kTiny) {
        const Vector3 u = ab / L;
        const Vector3 oa = origin - s.a;
        // With the parts along the axis taken away, the cylinder becomes a circle, and this is the
        // same quadratic as for a ball except that A is no longer 1.
        const Vector3 dp = dir - u * Dot(dir, u);
        const Vector3 op = oa - u * Dot(oa, u);
        const float A = LengthSq(dp);
        const float B = Dot(op, dp);
        const float C = LengthSq(op) - s.radius * s.radius;
        const float disc = B * B - A * C;
        // With A near zero the ray runs along the axis and can enter only through a cap.
        if (A > 1e-12f && disc >= 0) {
            const float tc = (-B - std::sqrt(disc)) / A;
            const float y = Dot(oa + dir * tc, u);
            // y is how far along the axis the hit lies; outside 0 to L the endless cylinder was
            // hit beyond the segment, where the caps decide.
            if (tc >= 0 && y >= 0 && y <= L && tc < best) {
                best = tc;
                bestNormal = Normalized(origin + dir * tc - (s.a + u * y), Axes::up);
            }
        }
    }
    if (!std::isfinite(best) || !(best <= maxDistance)) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = LengthSq(d1), e = LengthSq(d2), f = Dot(d2, r);
    // Lengths near zero mean balls; they are handled first because the general case divides by
    // both a and e.
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
        return;
    }
    if (a <= 1e-12f) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = Dot(d1, r);
    if (e <= 1e-12f) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = Dot(d1, d2);
    const float denom = a * e - b * b;
    // Parallel segments have a denominator of about zero and no single nearest pair, so s starts
    // at 0 and t follows from it.
    s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // Once t is held to an end, s must be worked out again for that end. For (0,0,0)-(4,0,0) and
    // (1,1,0)-(3,3,0), s is first 0 and t is -0.5; t becomes 0 and s becomes 4 / 16 = 0.25, the
    // point (1,0,0) right below (1,1,0).
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

}  // namespace physics_detail
