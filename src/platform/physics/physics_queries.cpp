// Queries: ray casts and sphere overlaps over the colliders as they stand.
//
// Each query first brings what moved up to date (Sync). A ray walks the grid's cells nearest
// first and stops once its best hit lies before the far side of the cell it is in; equal
// distances go to the lower instance id, so a query answers the same on every run. Each entry is
// looked at once per query however many cells hold it (the query stamp), which is why the stamp
// lives on the entry and not in a set built per query.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace physics_detail {

namespace {

int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

bool InMask(int mask, int layer) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(LayerIndex(layer))) & 1u) != 0;
}

}  // namespace

// A new query stamp, so each entry is looked at once per query however many cells hold it.
void PhysicsWorld::NewStamp() {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
}

// True the first time a query meets this entry, when the entry takes part in it.
bool PhysicsWorld::FirstQueryVisit(Entry& e, int mask, bool triggers) const {
    if (e.stamp == stamp_) return false;
    e.stamp = stamp_;
    return e.live && e.valid && InMask(mask, e.layer) && (!e.trigger || triggers);
}

// What a ray from `origin` along `dir` reports of the entry in `slot` that it meets at `t`.
RaycastHit PhysicsWorld::HitOf(int slot, const Vector3& origin, const Vector3& dir, float t,
                               const Vector3& normal) const {
    const Entry& e = entries_[slot];
    RaycastHit h;
    h.point = origin + dir * t;
    h.normal = normal;
    h.distance = t;
    h.collider = e.collider;
    h.transform = e.collider->transform();
    h.rigidbody = e.body.get();
    return h;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                           RaycastHit* hit) {
    SyncForQuery();
    float best = maxDistance;
    int bestSlot = -1;
    Vector3 bestNormal{0, 0, 0};
    NewStamp();
    auto test = [&](int s) {
        Entry& e = entries_[s];
        if (!FirstQueryVisit(e, mask, triggers)) return;
        float t;
        Vector3 n;
        if (!RayCast(e.shape, origin, dir, best, t, n)) return;
        if (bestSlot < 0 || t < best || (t == best && e.id < entries_[bestSlot].id)) {
            best = t;
            bestSlot = s;
            bestNormal = n;
        }
    };
    for (int s : grid_.oversize()) test(s);
    grid_.ForEachAlong(origin, dir, maxDistance, [&](const CellSlots& cell, float tExit) {
        for (int s : cell) test(s);
        return !(bestSlot >= 0 && best <= tExit);
    });
    if (bestSlot < 0) return false;
    if (hit) *hit = HitOf(bestSlot, origin, dir, best, bestNormal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                                                 bool triggers) {
    SyncForQuery();
    struct Found {
        float t;
        std::uint64_t id;
        int slot;
        Vector3 n;
    };
    std::vector<Found> found;
    NewStamp();
    auto test = [&](int s) {
        Entry& e = entries_[s];
        if (!FirstQueryVisit(e, mask, triggers)) return;
        float t;
        Vector3 n;
        if (RayCast(e.shape, origin, dir, maxDistance, t, n)) found.push_back({t, e.id, s, n});
    };
    for (int s : grid_.oversize()) test(s);
    grid_.ForEachAlong(origin, dir, maxDistance, [&](const CellSlots& cell, float) {
        for (int s : cell) test(s);
        return true;
    });
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.t != b.t ? a.t < b.t : a.id < b.id; });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(HitOf(f.slot, origin, dir, f.t, f.n));
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& p, float r, int mask, bool triggers) {
    SyncForQuery();
    const Shape sphere = Shape::Capsule(p, p, r);
    Candidates(sphere.bounds(), scratch_);
    std::vector<Collider*> out;
    for (int s : scratch_) {
        const Entry& e = entries_[s];
        if (!InMask(mask, e.layer) || (e.trigger && !triggers)) continue;
        Vector3 n, pt;
        if (Separation(sphere, e.shape, n, pt) <= 0) out.push_back(e.collider);
    }
    return out;
}

}  // namespace physics_detail
