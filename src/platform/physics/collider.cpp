/*
 * Turns box, sphere and capsule colliders into world shapes and answers queries against a single
 * collider. A build starts from a Placement read from the transform; the kind checks it, scales
 * its own settings, then writes the shape and, if asked, a ShapeFrame telling what it was built
 * from. TurnKeepsShape later reads that frame to tell whether a new rotation leaves the shape as
 * it was. Queries build a fresh shape on each call, so they see the transform as it is now.
 * Enabling registers with the current physics world, while disabling and destruction touch a world
 * only if its id matches the stored one.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"

using physics_detail::Finite;
using physics_detail::PhysicsWorld;
using physics_detail::Placement;
using physics_detail::Shape;
using physics_detail::ShapeFrame;

BRAINROTS_REGISTER_COMPONENT(BoxCollider)
BRAINROTS_REGISTER_COMPONENT(SphereCollider)
BRAINROTS_REGISTER_COMPONENT(CapsuleCollider)

namespace {

constexpr const char* kNotFinite = "has a position, rotation or scale that is not a number";
constexpr const char* kNoSize = "has a size of zero or less";

// A rotation a shape can be built with: finite and not zero.
bool PlaceableTurn(const Quaternion& q) {
    if (!Finite(q)) return false;
    // Compared squared, so the limit of 1e-12 stands for a quaternion length of about 1e-6. Unit
    // length is not required here.
    const float q2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return q2 > 1e-12f;
}

// Whether a shape can be built at the placement: the collider's centre, its object's rotation and
// scale all finite, and the rotation not zero.
bool Placeable(const Collider& c, const Placement& at) {
    // The local and the world centre are both tested, since a finite offset can still overflow
    // once a large scale is applied.
    if (!Finite(c.center) || !Finite(at.scale) || !Finite(at.center)) return false;
    return PlaceableTurn(at.rotation);
}

// Whether the rotation's own axis lies along the local axis `axis` (its other parts zero).
bool AboutAxis(const Quaternion& q, int axis) {
    const float v[3] = {q.x, q.y, q.z};
    // Written as not-equal-to-zero negated, so a NaN part counts as off the axis while -0 counts
    // as zero. For axis 1, x and z must be zero and y may be anything.
    for (int i = 0; i < 3; ++i)
        if (i != axis && !(v[i] == 0.0f)) return false;
    return true;
}

// BuildFramedShape of a built-in kind at its collider's placement as it is now.
template <class C>
bool BuildHere(const C& c, Shape& out, std::string* problem) {
    const Transform* t = c.transform();
    // Without a transform there is no placement to read, so this reports the same problem as a
    // placement that is not finite.
    if (!t) {
        if (problem) *problem = kNotFinite;
        return false;
    }
    Placement at;
    physics_detail::Place(*t, c.center, at);
    // No frame is asked for: a caller of BuildShape gets the shape alone, and the kinds skip the
    // frame when the pointer is null.
    return c.BuildFramedShape(at, out, problem, nullptr);
}

float Abs(float v) { return std::fabs(v); }

}  // namespace

void physics_detail::Place(const Transform& t, const Vector3& localCenter, Placement& out) {
    // The transform keeps its world rotation and scale until it or an ancestor changes them.
    out.center = t.TransformPoint(localCenter);
    out.rotation = t.rotation();
    out.scale = t.lossyScale();
}

bool physics_detail::TurnKeepsShape(const ShapeFrame& frame, const Quaternion& rotation) {
    switch (frame.turns) {
        case ShapeFrame::Turns::None: return false;
        // A ball looks the same under every turn, but the rotation must still be one the build
        // would accept, or an invalid collider would pass as unchanged.
        case ShapeFrame::Turns::Any: return PlaceableTurn(rotation);
        case ShapeFrame::Turns::AboutAxis:
            // Turned about the axis alone, before and after, the build's axis is the local one
            // to the bit: every other term of turning it is a zero.
            return PlaceableTurn(rotation) && AboutAxis(frame.rotation, frame.axis) && AboutAxis(rotation, frame.axis);
    }
    return false;
}

// The fallback ignores the placement and leaves the frame unwritten. A kind whose BuildShape goes
// through BuildHere must override this, or the two would call each other without end.
bool Collider::BuildFramedShape(const Placement&, Shape& out, std::string* problem, ShapeFrame*) const {
    return BuildShape(out, problem);
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

ContactPoint Collision::GetContact(int index) const {
    // An index out of range, or any index when there are no contacts, yields a default point with
    // zero vectors and null colliders.
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<std::size_t>(index)];
}

// The registration fields are left at their defaults (world 0, slot -1), so a copy never claims
// the slot of the collider it was copied from.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    // A negative slot means no registration is held, so there is nothing to forget.
    if (physicsSlot_ < 0) return;
    // The world may be gone or replaced by now. The id check keeps a slot number from one world
    // from being used in another.
    if (PhysicsWorld* w = PhysicsWorld::Peek(); w && w->id() == physicsWorld_) w->Forget(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Peek(); w && w->id() == physicsWorld_) w->Unregister(this);
}

Bounds Collider::bounds() const {
    Shape s;
    // No problem text is wanted here; an invalid shape falls through to an empty box, at the
    // origin of a default Bounds if even the position is not finite.
    if (BuildShape(s, nullptr)) return s.bounds();
    Bounds b;
    if (const Transform* t = transform(); t && Finite(t->position())) b.center = t->position();
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    Shape s;
    // When no answer can be computed the input comes back unchanged, which looks the same to the
    // caller as a point inside the shape.
    if (!Finite(position) || !BuildShape(s, nullptr)) return position;
    return physics_detail::ClosestPoint(s, position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Shape s;
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
    const float len2 = physics_detail::LengthSq(ray.direction);
    if (!(len2 > 1e-12f) || !BuildShape(s, nullptr)) return false;
    // With a unit direction, t is a distance in world units whatever length the caller passed: (0,
    // 0, 2) has squared length 4 and becomes (0, 0, 1).
    const Vector3 dir = ray.direction / std::sqrt(len2);
    float t;
    Vector3 n;
    // The hit is filled in only after this succeeds, so a miss leaves the caller's struct as it
    // was. isTrigger plays no part in this query.
    if (!physics_detail::RayCast(s, ray.origin, dir, maxDistance, t, n)) return false;
    hit.point = ray.origin + dir * t;
    hit.normal = n;
    hit.distance = t;
    hit.collider = const_cast<Collider*>(this);
    hit.transform = transform();
    hit.rigidbody = attachedRigidbody();
    return true;
}

// ---- shapes ----

bool BoxCollider::BuildShape(Shape& out, std::string* problem) const { return BuildHere(*this, out, problem); }

bool BoxCollider::BuildFramedShape(const Placement& at, Shape& out, std::string* problem, ShapeFrame* frame) const {
    if (!Placeable(*this, at)) {
        if (problem) *problem = kNotFinite;
        return false;
    }
    const Vector3& c = at.center;
    const Vector3& s = at.scale;
    const Quaternion& q = at.rotation;
    // The negated comparison refuses NaN as well as zero and negative sizes.
    if (!Finite(size) || !(size.x > 0 && size.y > 0 && size.z > 0)) {
        if (problem) *problem = kNoSize;
        return false;
    }
    // Absolute values let a mirrored object keep a valid box: size (1, 2, 1) under scale (2, -1,
    // 1) gives half extents (1, 1, 0.5).
    const Vector3 half{Abs(size.x * s.x) * 0.5f, Abs(size.y * s.y) * 0.5f, Abs(size.z * s.z) * 0.5f};
    // Tested again after scaling, because a zero scale flattens a valid size and a huge one can
    // overflow it.
    if (!(half.x > 0 && half.y > 0 && half.z > 0) || !Finite(half)) {
        if (problem) *problem = kNoSize;
        return false;
    }
    out = Shape::Box(c, q, half);
    if (frame) *frame = {ShapeFrame::Form::Box, q, s, Vector3(0)};
    return true;
}

void BoxCollider::ShapeParams(float out[6]) const {
    out[0] = size.x;
    out[1] = size.y;
    out[2] = size.z;
    out[3] = out[4] = out[5] = 0;
}

bool SphereCollider::BuildShape(Shape& out, std::string* problem) const { return BuildHere(*this, out, problem); }

bool SphereCollider::BuildFramedShape(const Placement& at, Shape& out, std::string* problem, ShapeFrame* frame) const {
    if (!Placeable(*this, at)) {
        if (problem) *problem = kNotFinite;
        return false;
    }
    const Vector3& c = at.center;
    const Vector3& s = at.scale;
    const Quaternion& q = at.rotation;
    // The largest axis scale wins, so the shape stays round under uneven scale: radius 0.5 under
    // scale (1, 3, 2) becomes 1.5.
    const float r = radius * std::max(Abs(s.x), std::max(Abs(s.y), Abs(s.z)));
    if (!std::isfinite(radius) || !(radius > 0) || !(r > 0) || !std::isfinite(r)) {
        if (problem) *problem = kNoSize;
        return false;
    }
    // A sphere is a capsule whose two ends coincide. The rotation does not enter the shape, hence
    // Turns::Any in the frame.
    out = Shape::Capsule(c, c, r);
    if (frame) *frame = {ShapeFrame::Form::Ball, q, s, Vector3(0), ShapeFrame::Turns::Any, 0};
    return true;
}

void SphereCollider::ShapeParams(float out[6]) const {
    out[0] = radius;
    out[1] = out[2] = out[3] = out[4] = out[5] = 0;
}

bool CapsuleCollider::BuildShape(Shape& out, std::string* problem) const { return BuildHere(*this, out, problem); }

bool CapsuleCollider::BuildFramedShape(const Placement& at, Shape& out, std::string* problem, ShapeFrame* frame) const {
    if (!Placeable(*this, at)) {
        if (problem) *problem = kNotFinite;
        return false;
    }
    const Vector3& c = at.center;
    const Vector3& s = at.scale;
    const Quaternion& q = at.rotation;
    // Must come before direction is used as an index into the scale and the local axis below.
    if (direction < 0 || direction > 2) {
        if (problem) *problem = "has a direction other than 0, 1 or 2";
        return false;
    }
    const int d = direction;
    // The two axes across the capsule; for direction 1 they are 2 and 0.
    const int o1 = (d + 1) % 3, o2 = (d + 2) % 3;
    const float r = radius * std::max(Abs(s[o1]), Abs(s[o2]));
    const float h = height * Abs(s[d]);
    // Height may be zero, which gives a ball, but the radius must be positive both before and
    // after scaling.
    if (!std::isfinite(radius) || !std::isfinite(height) || !(radius > 0) || height < 0 || !(r > 0) ||
        !std::isfinite(r) || !std::isfinite(h)) {
        if (problem) *problem = kNoSize;
        return false;
    }
    Vector3 local{0, 0, 0};
    local[d] = 1.0f;
    const Vector3 axis = glm::normalize(glm::normalize(q) * local);
    // Half the distance between the cap centres. Radius 0.5 and height 2 along y under scale (1,
    // 2, 3) give r = 1.5, h = 4 and half = 0.5; a height below twice the radius clamps to 0.
    const float half = std::max(0.0f, h * 0.5f - r);
    const Vector3 reach = axis * half;
    out = Shape::Capsule(c - reach, c + reach, r);
    if (frame)
        *frame = {ShapeFrame::Form::Segment, q, s, reach, ShapeFrame::Turns::AboutAxis, static_cast<std::uint8_t>(d)};
    return true;
}

void CapsuleCollider::ShapeParams(float out[6]) const {
    out[0] = radius;
    out[1] = height;
    // The direction is among the settings because changing it alone gives a different shape.
    out[2] = static_cast<float>(direction);
    out[3] = out[4] = out[5] = 0;
}
