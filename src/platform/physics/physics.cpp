/*
 * Front door to the physics world: checks query arguments, resolves the trigger setting and passes
 * the work to the current PhysicsWorld. Ray queries go through CheckRay, which also hands back the
 * unit direction the world is given. The table of layer pairs that ignore each other lives here as
 * process-wide state, outside any one world.
 */
#include "platform/physics/physics.h"

#include <array>
#include <cmath>

#include "platform/physics/physics_world.h"

using physics_detail::Finite;
using physics_detail::PhysicsWorld;

namespace physics_detail {

// Row i has bit j set when layers i and j ignore each other. It starts as zeros, so no pair is
// ignored, and the writer below keeps it symmetric.
std::array<std::uint32_t, 32> ignoreMatrix{};

std::uint32_t IgnoredLayersOf(int layer) {
    // A layer number outside 0..31 is read as layer 0, which keeps the index within the table.
    return ignoreMatrix[static_cast<std::size_t>(layer >= 0 && layer < 32 ? layer : 0)];
}

}  // namespace physics_detail

namespace {

bool HitTriggers(QueryTriggerInteraction q) {
    // UseGlobal reads the global flag at the time of the query, so changing the flag affects later
    // queries only.
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// The unit direction of a query ray, or false (with one warning per kind of fault) when the ray
// or distance is unusable.
bool CheckRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir) {
    PhysicsWorld& w = PhysicsWorld::Current();
    // Only NaN is refused for the distance; an infinite one passes and means no limit from this
    // check.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        w.WarnOnce("ray-nan",
                   "Physics: a ray cast with an origin, direction or distance that is not a number; ignored");
        return false;
    }
    const float len2 = physics_detail::LengthSq(direction);
    // The limit is on the squared length, so directions of about 1e-6 or shorter count as zero.
    // This has to precede the division below.
    if (!(len2 > 1e-12f)) {
        w.WarnOnce("ray-zero", "Physics: a ray cast with a direction of zero length; ignored");
        return false;
    }
    // A negative distance is a plain miss and gives no warning, unlike the faults above.
    if (maxDistance < 0) return false;
    dir = direction / std::sqrt(len2);
    return true;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    // The mask and trigger choice go to the world with the search itself, rather than being
    // applied to its result here.
    return PhysicsWorld::Current().Raycast(origin, dir, maxDistance, layerMask, HitTriggers(triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Vector3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    return PhysicsWorld::Current().Raycast(origin, dir, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return {};
    return PhysicsWorld::Current().RaycastAll(origin, dir, maxDistance, layerMask, HitTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& w = PhysicsWorld::Current();
    // A radius of zero is accepted; a negative or non-finite one gives an empty list.
    if (!Finite(position) || !std::isfinite(radius) || radius < 0) {
        w.WarnOnce("overlap-bad", "Physics: OverlapSphere with a position or radius that is not usable; ignored");
        return {};
    }
    return w.OverlapSphere(position, radius, layerMask, HitTriggers(triggers));
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Gathers the full overlap list just to see if it is empty, so it costs as much as
    // OverlapSphere, and unusable input reads as no overlap.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // An invalid number changes nothing; the shifts below need both layers within 0..31.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
    auto& m = physics_detail::ignoreMatrix;
    // Each row gets the other layer's bit: for layers 3 and 8, row 3 gets 256 and row 8 gets 8.
    // Equal layers write the same bit twice, which does no harm.
    const std::uint32_t b1 = 1u << layer2, b2 = 1u << layer1;
    if (ignore) {
        m[static_cast<std::size_t>(layer1)] |= b1;
        m[static_cast<std::size_t>(layer2)] |= b2;
    } else {
        m[static_cast<std::size_t>(layer1)] &= ~b1;
        m[static_cast<std::size_t>(layer2)] &= ~b2;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !physics_detail::LayersMeet(layer1, layer2); }

// Bit j is set when the layer meets layer j. Layer 31 lands on the sign bit, so the mask can be
// negative, and one that meets all 32 layers gives -1; test bits rather than comparing with zero
// by order.
int Physics::CollisionMaskOf(int layer) {
    int mask = 0;
    for (int j = 0; j < 32; ++j)
        if (physics_detail::LayersMeet(layer, j)) mask |= static_cast<int>(1u << j);
    return mask;
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncAll(); }

void Physics::Simulate(float step) { PhysicsWorld::Current().Step(step); }
