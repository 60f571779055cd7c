#pragma once
// CharacterController: an upright capsule that game code moves by a displacement. Move slides
// along solid colliders (walls, ground, slopes up to `slopeLimit`, steps up to `stepOffset`) and
// tells which sides touched. It is a solid collider for everything else: ray casts hit it, other
// capsules are blocked by it, and it enters and leaves trigger zones like any collider. It is
// blocked by every solid collider outside its own object's hierarchy (bodies too); it pushes
// nothing.
//
// The capsule is always vertical. Its world radius is `radius` times the larger horizontal scale
// of the object, its height `height` times the vertical scale; `center` is an offset in the
// object's local space. `skinWidth` is a thin shell kept free around the capsule so it rests
// against surfaces without touching them; contact events and `isGrounded` count it.
//
// Bad input: a displacement that is not finite is ignored with one warning; a capsule of zero or
// negative radius, or negative height, is left out of physics and Move does nothing.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

// Which sides of the capsule touched something during the last Move (bit flags).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

namespace physics_detail {

// What the mover keeps of a capsule's last move: all that the move was worked out from (the
// capsule, the displacement, the settings and the solids met, bit for bit) and what it came to.
// The same move among the same solids then comes to the same, without working it out again.
struct MoveMemo {
    struct Solid {
        int slot = -1;
        std::uint64_t id = 0;
        Bounds box;
        Shape shape;
    };
    bool valid = false;
    std::uint64_t world = 0;
    int slot = -1;
    Shape start;
    Vector3 motion{0, 0, 0};
    float skin = 0, limit = 0, stepOffset = 0, minMove = 0;
    bool wasGrounded = false;
    std::vector<Solid> solids;
    // What else decided the solids: the area the grid was asked about, the capsule's layer and
    // the layers it does not meet, the hierarchy's count of new parents and the count of solids
    // built anew (PhysicsWorld::NoteSolid) when the list was last known to hold.
    Bounds area;
    int layer = 0;
    std::uint32_t ignored = 0;
    std::uint64_t reparents = 0;
    std::uint64_t solidsNoted = 0;
    Vector3 total{0, 0, 0};
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    // The colliders the capsule's object carries (its own and its descendants'), as found when the
    // world, the hierarchy's count of new parents and the world's count of registrations were these.
    struct Carried {
        std::uint64_t world = 0;
        std::uint64_t reparents = 0;
        std::uint64_t registrations = 0;
        std::vector<int> slots;
    } carried;
};

}  // namespace physics_detail

class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController& other);

    float radius = 0.5f;
    float height = 2.0f;       // end to end, the caps included
    float slopeLimit = 45.0f;  // degrees: steeper ground counts as a wall
    float stepOffset = 0.3f;   // the highest ledge the capsule steps onto while walking
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;  // shorter displacements are not applied (still tested for ground)

    // Moves by `motion` (world units), sliding along what it meets; the transform follows.
    CollisionFlags Move(const Vector3& motion);
    // Moves by speed x Time::deltaTime horizontally and falls with gravity; true when grounded.
    bool SimpleMove(const Vector3& speed);

    // The last Move ended standing on ground (something under the capsule no steeper than slopeLimit).
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement actually made by the last Move divided by the frame time.
    Vector3 velocity() const { return velocity_; }

    // The capsule's end points (centres of the two caps) and radius, in world space.
    void WorldCapsule(Vector3& bottom, Vector3& top, float& worldRadius) const;

    bool BuildShape(physics_detail::Shape& out, std::string* problem) const override;
    bool BuildFramedShape(const physics_detail::Placement& at, physics_detail::Shape& out, std::string* problem,
                          physics_detail::ShapeFrame* frame) const override;
    void ShapeParams(float out[6]) const override;

    template <class V>
    void reflect(V& v) {
        v.field("center", center);
        v.field("radius", radius);
        v.field("height", height);
        v.field("slopeLimit", slopeLimit);
        v.field("stepOffset", stepOffset);
        v.field("skinWidth", skinWidth);
        v.field("minMoveDistance", minMoveDistance);
        v.field("isGrounded", grounded_);
        v.field("velocity", velocity_);
    }
    BRAINROTS_COMPONENT(CharacterController)

private:
    friend class physics_detail::PhysicsWorld;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    float fallSpeed_ = 0;  // SimpleMove's own vertical speed
    bool warnedMotion_ = false;
    // The mover's: the cosine of the slope limit it last used, and the limit it was taken of.
    float cosLimitOf_ = NAN;
    float cosLimit_ = 1;
    physics_detail::MoveMemo memo_;
};
