// The character mover: the capsule of a CharacterController moved through the solids.
//
// The motion is cut into sub-steps of at most half the radius (at most 256); after each one the
// capsule is pushed out of the solids it overlaps, up to four rounds. Ground (a normal within the
// slope limit) only lifts it, a slope too steep holds it back like a wall, and a ledge no higher
// than stepOffset is stepped onto when the lifted capsule is free. The object moves once, at the
// end; a target that is not a number is ignored with a warning. Why small overlap steps and not a
// swept test: one separation test between capsules and boxes serves every case, and no step
// moves far enough to tunnel through a wall.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace physics_detail {

namespace {

constexpr float kTouch = 1e-3f;  // a capsule this close to a surface touches it

bool IsInside(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

bool SameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.radius, b.radius) &&
           SameBits(a.center, b.center) && SameBits(a.axis[0], b.axis[0]) && SameBits(a.axis[1], b.axis[1]) &&
           SameBits(a.axis[2], b.axis[2]) && SameBits(a.half, b.half);
}

// Whether the entry in `slot` is the memo's solid, in the same place and of the same shape.
bool SameSolid(const MoveMemo::Solid& m, int slot, const Entry& e) {
    return m.slot == slot && m.id == e.id && SameBits(m.box.center, e.box.center) &&
           SameBits(m.box.extents, e.box.extents) && SameShape(m.shape, e.shape);
}

// Whether `solids` (slots of `entries`) are the memo's, each in the same place and of the same shape.
bool SameSolids(const MoveMemo& memo, const std::vector<int>& solids, const std::vector<Entry>& entries) {
    if (solids.size() != memo.solids.size()) return false;
    for (std::size_t i = 0; i < solids.size(); ++i)
        if (!SameSolid(memo.solids[i], solids[i], entries[static_cast<std::size_t>(solids[i])])) return false;
    return true;
}

// Whether box `a` lies within box `b` (compared as Bounds::Intersects compares them).
bool Inside(const Bounds& a, const Bounds& b) {
    const Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
    return a0.x >= b0.x && a0.y >= b0.y && a0.z >= b0.z && a1.x <= b1.x && a1.y <= b1.y && a1.z <= b1.z;
}

}  // namespace

// Only solids block a capsule, and a trigger stays one while its settings stay: a moved trigger
// whose settings are those of its shape (just swept, or compared here) is left for the next
// sync. Many are moved again before the step, and were refreshed twice.
void PhysicsWorld::SyncForMove() {
    // A new body or parent somewhere changes what a refresh does: then everything as usual.
    if (bodiesChanged_ || reparentsSeen_ != Transform::reparents) {
        Sync();
        return;
    }
    FlushWaiting();
    RefreshMoved(SweepOncePerFrame(), true);
}

void PhysicsWorld::FlushWaiting() {
    for (const Waiting& w : waiting_) {
        const Entry& e = entries_[static_cast<std::size_t>(w.slot)];
        // Moved again, it is in moved_ and the sync looks at it there, settings and all, as it
        // would have looked at it after the refresh it waited for.
        if (e.live && e.id == w.id && !e.moved) Refresh(w.slot, false);
    }
    waiting_.clear();
}

// Whether the grid would give the memo's solids again: each is still there as it was, and no
// other solid was built anew in its area, came to meet the capsule's layer or left the
// capsule's hierarchy since the list was known to hold.
bool PhysicsWorld::QuietSince(const MoveMemo& memo, const Entry& self) const {
    if (memo.reparents != Transform::reparents || memo.layer != self.layer ||
        memo.ignored != IgnoredLayersOf(self.layer) || solidsNoted_ - memo.solidsNoted > kSolidNotes)
        return false;
    for (std::uint64_t n = memo.solidsNoted; n != solidsNoted_; ++n) {
        const int slot = solidNotes_[n % kSolidNotes];
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (slot != memo.slot && e.live && e.valid && !e.trigger && e.box.Intersects(memo.area)) return false;
    }
    for (const MoveMemo::Solid& m : memo.solids) {
        const Entry& e = entries_[static_cast<std::size_t>(m.slot)];
        if (!e.live || !e.valid || e.trigger || !SameSolid(m, m.slot, e) || !LayersMeet(self.layer, e.layer))
            return false;
    }
    return true;
}

MoveResult PhysicsWorld::MoveCapsule(CharacterController& cc, const Vector3& motion) {
    MoveResult res;
    if (cc.physicsWorld_ != id_ || cc.physicsSlot_ < 0) return res;
    SyncForMove();
    const int slot = cc.physicsSlot_;
    Refresh(slot);
    const Entry& self = entries_[slot];
    if (!self.valid) return res;

    Shape cap = self.shape;
    const float r = cap.radius;
    const float skin = std::isfinite(cc.skinWidth) ? std::max(0.0f, cc.skinWidth) : 0.0f;
    const float limit = std::isfinite(cc.slopeLimit) ? std::clamp(cc.slopeLimit, 0.0f, 90.0f) : 45.0f;
    if (!(cc.cosLimitOf_ == limit)) {
        cc.cosLimitOf_ = limit;
        cc.cosLimit_ = std::cos(glm::radians(limit));
    }
    const float cosLimit = cc.cosLimit_;
    const float stepOffset = std::isfinite(cc.stepOffset) ? std::max(0.0f, cc.stepOffset) : 0.0f;
    const float minMove = std::isfinite(cc.minMoveDistance) ? std::max(0.0f, cc.minMoveDistance) : 0.0f;
    const bool wasGrounded = cc.isGrounded();
    const Vector3 horizontal{motion.x, 0, motion.z};
    const Transform* root = cc.transform();

    // A move that starts as the last one did (which asked the grid once) and finds the same
    // solids, bit for bit, comes to what that one came to. The same solids: known without the
    // grid when nothing changed around them (QuietSince), else by the first round's query.
    const Shape cap0 = cap;
    MoveMemo& memo = cc.memo_;
    const bool same = memo.valid && memo.world == id_ && memo.slot == slot && SameShape(memo.start, cap0) &&
                      SameBits(memo.motion, motion) && SameBits(memo.skin, skin) && SameBits(memo.limit, limit) &&
                      SameBits(memo.stepOffset, stepOffset) && SameBits(memo.minMove, minMove) &&
                      memo.wasGrounded == wasGrounded;
    const std::uint64_t noted = solidsNoted_;
    bool replayed = same && QuietSince(memo, self);

    // The sub-steps of a move worked out.
    const float len = std::sqrt(LengthSq(motion));
    int n = 1;
    Vector3 stepD{0, 0, 0};
    if (!replayed && len >= minMove && len > 0) {
        n = std::clamp(static_cast<int>(std::ceil(len / std::max(0.5f * r, 0.01f))), 1, 256);
        stepD = motion / static_cast<float>(n);
    }
    // The area a round looks in around the capsule.
    auto areaOf = [&](const Shape& c) {
        Bounds area = Grow(c.bounds(), skin + 0.02f);
        area.extents.y += stepOffset;
        return area;
    };
    // One grid query serves the rounds whose area stays inside the one it asked for: its list of
    // solids, cut down to the boxes that meet a round's area, is that round's candidate list, in order.
    std::vector<int>& wide = scratch_;
    Bounds wideArea;
    int queries = 0;
    const float pad = 0.1f + std::min(len, 1.0f);
    auto query = [&](const Bounds& area) {
        wideArea = Grow(area, pad);
        Candidates(wideArea, wide);
        // Only what can block the capsule stays: none of that changes during the move.
        std::erase_if(wide, [&](int o) {
            return o == slot || !SolidFor(self, entries_[o]) || IsInside(entries_[o].transform, root);
        });
        ++queries;
    };
    // The first round's query, asked here when the move is not known to find the memo's solids.
    if (!replayed) {
        Shape first = cap;
        first.Translate(stepD);
        query(areaOf(first));
        replayed = same && SameSolids(memo, wide, entries_);
    }
    // The solids are the memo's as of now.
    if (replayed) memo.solidsNoted = noted;
    Vector3 total{0, 0, 0};
    if (replayed) {
        total = memo.total;
        res.flags = memo.flags;
        res.grounded = memo.grounded;
    }
    const int rounds = replayed ? 0 : n;
    for (int k = 0; k < rounds; ++k) {
        cap.Translate(stepD);
        total += stepD;
        for (int iter = 0; iter < 4; ++iter) {
            const Bounds area = areaOf(cap);
            if (!Inside(area, wideArea)) query(area);
            bool pushed = false;
            for (int o : wide) {
                const Entry& oe = entries_[o];
                if (!oe.box.Intersects(area)) continue;
                Vector3 nrm, pt;
                const float sep = SeparationInflated(cap, skin, oe.shape, nrm, pt);
                if (sep > kTouch) continue;
                const bool below = nrm.y > 0 && nrm.y >= cosLimit - 1e-4f;
                const bool above = !below && nrm.y < -0.7f;
                if (below) {
                    res.flags |= CollisionFlags::Below;
                    res.grounded = true;
                } else if (sep < -1e-5f || Dot(motion, nrm) < 0) {
                    res.flags |= above ? CollisionFlags::Above : CollisionFlags::Sides;
                }
                if (!(sep < 0)) continue;
                const bool side = !below && !above;
                if (side && stepOffset > 0 && LengthSq(horizontal) > 0 && (wasGrounded || res.grounded)) {
                    // A low ledge: step up onto it when the lifted capsule is free.
                    const float foot = std::min(cap.a.y, cap.b.y) - r;
                    const float rise = oe.box.max().y - foot;
                    if (rise > 0 && rise <= stepOffset) {
                        Shape lifted = cap;
                        lifted.Translate({0, rise + skin + 1e-4f, 0});
                        bool free = true;
                        for (int q : wide) {
                            const Entry& qe = entries_[q];
                            if (!qe.box.Intersects(area)) continue;
                            Vector3 qn, qp;
                            if (SeparationInflated(lifted, skin, qe.shape, qn, qp) < -1e-4f) {
                                free = false;
                                break;
                            }
                        }
                        if (free) {
                            total += lifted.a - cap.a;
                            cap = lifted;
                            pushed = true;
                            continue;
                        }
                    }
                }
                Vector3 useN = nrm;
                float depth = -sep;
                if (below) {
                    // Ground holds the capsule up and never pushes it back: walking over a
                    // rounded edge or up a gentle slope lifts it.
                    useN = Axes::up;
                    depth = -sep / std::max(nrm.y, 0.1f);
                } else if (side && nrm.y > 0) {
                    // Too steep to stand on: it holds the capsule back like a wall, never lifts it.
                    const Vector3 h{nrm.x, 0, nrm.z};
                    const float hl = std::sqrt(LengthSq(h));
                    if (hl > 1e-3f) {
                        useN = h / hl;
                        depth = -sep / hl;
                    }
                }
                cap.Translate(useN * depth);
                total += useN * depth;
                pushed = true;
                const float d = Dot(stepD, useN);
                if (d < 0) stepD -= useN * d;
            }
            if (!pushed) break;
        }
    }
    Transform* t = cc.transform();
    const Vector3 target = t->position() + total;
    if (!Finite(target)) {
        WarnOnce("cc-target-" + std::to_string(self.id),
                 "Physics: " + Describe(cc) + " would move to a place that is not a number; the move is ignored");
        return res;
    }
    bool inPlace = total == Vector3(0);
    if (!inPlace) {
        // A displacement lost to rounding leaves the place as it is: the transform is not set
        // again, and physics is told what the move report would have told it.
        const Vector3 local = t->parent() ? t->parent()->InverseTransformPoint(target) : target;
        inPlace = Finite(local) && SameBits(local, t->localPosition());
        if (inPlace) {
            MovedInPlace(cc);
        } else {
            t->set_position(target);
            Refresh(slot);
        }
    }
    // (Unmoved, the entry is as the Refresh above left it.)
    if (!replayed) {
        // Only a capsule that stayed where it was may start its next move as this one started.
        memo.valid = inPlace && queries == 1;
        if (memo.valid) {
            memo.world = id_;
            memo.slot = slot;
            memo.start = cap0;
            memo.motion = motion;
            memo.skin = skin;
            memo.limit = limit;
            memo.stepOffset = stepOffset;
            memo.minMove = minMove;
            memo.wasGrounded = wasGrounded;
            memo.solids.clear();
            for (int o : wide) {
                const Entry& e = entries_[static_cast<std::size_t>(o)];
                memo.solids.push_back({o, e.id, e.box, e.shape});
            }
            memo.area = wideArea;
            memo.layer = self.layer;
            memo.ignored = IgnoredLayersOf(self.layer);
            memo.reparents = Transform::reparents;
            memo.solidsNoted = noted;
            memo.total = total;
            memo.flags = res.flags;
            memo.grounded = res.grounded;
        }
    }
    res.delta = total;
    res.moved = true;
    return res;
}

// The colliders of `t` and its descendants, in the order a move report reaches them.
void PhysicsWorld::CollectCarried(const Transform* t, std::vector<int>& out) const {
    if (!t->watchedInSubtree()) return;
    for (int slot = byTransform_.First(t); slot >= 0; slot = entries_[static_cast<std::size_t>(slot)].nextOnTransform)
        if (entries_[static_cast<std::size_t>(slot)].live) out.push_back(slot);
    for (const Transform* child : t->children()) CollectCarried(child, out);
}

// What a move report of the capsule's object leaves behind when nothing changed: each collider
// of it and its descendants is listed as moved (looked at again by the next sync) and as changed
// for the next step, as the rebuild after a report marks it. Which colliders those are is kept
// while no collider registers or leaves and no object changes parent.
void PhysicsWorld::MovedInPlace(CharacterController& cc) {
    MoveMemo::Carried& carried = cc.memo_.carried;
    if (!(carried.world == id_ && carried.reparents == Transform::reparents &&
          carried.registrations == registrations_)) {
        carried.world = id_;
        carried.reparents = Transform::reparents;
        carried.registrations = registrations_;
        carried.slots.clear();
        CollectCarried(cc.transform(), carried.slots);
    }
    for (int slot : carried.slots) {
        Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (!e.moved) {
            e.moved = true;
            moved_.push_back(slot);
        }
        MarkDirty(slot);
    }
}

}  // namespace physics_detail
