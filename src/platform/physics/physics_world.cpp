#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace physics_detail {

namespace {

// Kept for the whole run (never destroyed at exit: colliders torn down with the last World
// still ask for it).
PhysicsWorld* g_world = nullptr;
std::uint64_t g_worlds = 0;

constexpr float kTouch = 1e-3f;  // a capsule this close to a surface touches it

int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

bool InMask(int mask, int layer) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(LayerIndex(layer))) & 1u) != 0;
}

bool IsInside(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

Bounds Grow(Bounds b, float by) {
    b.extents += Vector3(by);
    return b;
}

std::string Describe(const Collider& c) {
    return c.componentType().name + " on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "'";
}

}  // namespace

// ---- grid ----

int Grid::CellOf(float v) {
    const float f = std::floor(v / kCell);
    if (!(f > -1.0e6f)) return -1000000;
    if (f > 1.0e6f) return 1000000;
    return static_cast<int>(f);
}

void Grid::CellRange(const Bounds& box, int lo[3], int hi[3]) {
    const Vector3 mn = box.min(), mx = box.max();
    for (int i = 0; i < 3; ++i) {
        lo[i] = CellOf(mn[i]);
        hi[i] = CellOf(mx[i]);
    }
}

void Grid::Insert(int slot, Entry& e) {
    CellRange(e.box, e.lo, e.hi);
    const long count = static_cast<long>(e.hi[0] - e.lo[0] + 1) * (e.hi[1] - e.lo[1] + 1) * (e.hi[2] - e.lo[2] + 1);
    e.inGrid = true;
    if (count > kMaxCells || count <= 0) {
        e.oversize = true;
        oversize_.push_back(slot);
        return;
    }
    e.oversize = false;
    for (int x = e.lo[0]; x <= e.hi[0]; ++x)
        for (int y = e.lo[1]; y <= e.hi[1]; ++y)
            for (int z = e.lo[2]; z <= e.hi[2]; ++z) cells_[Key(x, y, z)].push_back(slot);
    for (int i = 0; i < 3; ++i) {
        if (!any_ || e.lo[i] < usedLo_[i]) usedLo_[i] = e.lo[i];
        if (!any_ || e.hi[i] > usedHi_[i]) usedHi_[i] = e.hi[i];
    }
    if (!any_) {
        any_ = true;
        for (int i = 0; i < 3; ++i) {
            usedLo_[i] = e.lo[i];
            usedHi_[i] = e.hi[i];
        }
    }
}

void Grid::Remove(int slot, Entry& e) {
    if (!e.inGrid) return;
    e.inGrid = false;
    if (e.oversize) {
        oversize_.erase(std::remove(oversize_.begin(), oversize_.end(), slot), oversize_.end());
        return;
    }
    for (int x = e.lo[0]; x <= e.hi[0]; ++x)
        for (int y = e.lo[1]; y <= e.hi[1]; ++y)
            for (int z = e.lo[2]; z <= e.hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                auto& v = it->second;
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (v[i] == slot) {
                        v[i] = v.back();
                        v.pop_back();
                        break;
                    }
            }
}

void Grid::Update(int slot, Entry& e) {
    if (!e.inGrid) return Insert(slot, e);
    int lo[3], hi[3];
    CellRange(e.box, lo, hi);
    if (!e.oversize && lo[0] == e.lo[0] && lo[1] == e.lo[1] && lo[2] == e.lo[2] && hi[0] == e.hi[0] &&
        hi[1] == e.hi[1] && hi[2] == e.hi[2])
        return;
    Remove(slot, e);
    Insert(slot, e);
}

void Grid::Clear() {
    cells_.clear();
    oversize_.clear();
    any_ = false;
}

template <class F>
void Grid::ForEachAlong(const Vector3& origin, const Vector3& dir, float maxDistance, F&& fn) const {
    if (!any_) return;
    static const std::vector<int> kEmpty;
    // Clip the ray to the cells in use.
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = static_cast<float>(usedLo_[i]) * kCell, hi = static_cast<float>(usedHi_[i] + 1) * kCell;
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < lo || origin[i] > hi) return;
            continue;
        }
        float a = (lo - origin[i]) / dir[i], b = (hi - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }
    const Vector3 p = origin + dir * t0;
    int cell[3], step[3];
    float tMax[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
        cell[i] = std::clamp(CellOf(p[i]), usedLo_[i], usedHi_[i]);
        if (dir[i] > 1e-12f) {
            step[i] = 1;
            tMax[i] = (static_cast<float>(cell[i] + 1) * kCell - origin[i]) / dir[i];
            tDelta[i] = kCell / dir[i];
        } else if (dir[i] < -1e-12f) {
            step[i] = -1;
            tMax[i] = (static_cast<float>(cell[i]) * kCell - origin[i]) / dir[i];
            tDelta[i] = -kCell / dir[i];
        } else {
            step[i] = 0;
            tMax[i] = std::numeric_limits<float>::infinity();
            tDelta[i] = std::numeric_limits<float>::infinity();
        }
    }
    for (;;) {
        const float tExit = std::min(tMax[0], std::min(tMax[1], tMax[2]));
        auto it = cells_.find(Key(cell[0], cell[1], cell[2]));
        if (!fn(it == cells_.end() ? kEmpty : it->second, tExit)) return;
        if (tExit > t1) return;
        const int axis = tMax[0] <= tMax[1] ? (tMax[0] <= tMax[2] ? 0 : 2) : (tMax[1] <= tMax[2] ? 1 : 2);
        cell[axis] += step[axis];
        if (cell[axis] < usedLo_[axis] || cell[axis] > usedHi_[axis]) return;
        tMax[axis] += tDelta[axis];
    }
}

// ---- the physics of one World ----

PhysicsWorld& PhysicsWorld::Current() {
    World& w = World::Get();
    std::function<void()>& hook = w.fixedStepHook("physics");
    if (!g_world || !hook) {
        // A new World (hooks are cleared by World::Reset): a fresh physics state for it.
        delete g_world;
        g_world = new PhysicsWorld(++g_worlds);
        Transform::movedHooks[0] = &PhysicsWorld::OnTransformMoved;
        hook = [] {
            if (PhysicsWorld* p = PhysicsWorld::Peek()) p->Step(Time::fixedDeltaTime);
        };
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Peek() { return g_world; }

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : entries_)
        if (e.live && e.collider && e.ref) {
            e.collider->physicsSlot_ = -1;
            e.collider->physicsWorld_ = 0;
        }
}

void PhysicsWorld::WarnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warning(text);
}

void PhysicsWorld::Register(Collider* c) {
    if (c->physicsWorld_ == id_ && c->physicsSlot_ >= 0) return;
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = c;
    e.ref = c;
    e.id = c->GetInstanceID();
    e.live = true;
    e.controller = dynamic_cast<CharacterController*>(c) != nullptr;
    e.body = c->attachedRigidbody();
    c->physicsWorld_ = id_;
    c->physicsSlot_ = slot;
    c->transform()->Watch();
    byTransform_[c->transform()].push_back(slot);
    Rebuild(slot);
    TrackMover(slot);
    MarkDirty(slot);
}

// Reported by every transform with a collider watching it, when it or an ancestor moves.
void PhysicsWorld::OnTransformMoved(Transform* t) {
    PhysicsWorld* w = g_world;
    if (!w) return;
    auto it = w->byTransform_.find(t);
    if (it == w->byTransform_.end()) return;
    for (int slot : it->second) {
        Entry& e = w->entries_[static_cast<std::size_t>(slot)];
        if (!e.moved) {
            e.moved = true;
            w->moved_.push_back(slot);
        }
    }
}

// Colliders with a body or of a character are listed: the step moves bodies with their colliders.
void PhysicsWorld::TrackMover(int slot) {
    Entry& e = entries_[slot];
    if (e.mover || !(e.body || e.controller)) return;
    e.mover = true;
    movers_.push_back(slot);
}

void PhysicsWorld::RemovePairsOf(int slot, bool withExits) {
    Entry& e = entries_[slot];
    if (e.triggerPairs > 0) {
        for (auto it = triggers_.begin(); it != triggers_.end();) {
            if (it->second.slotA == slot || it->second.slotB == slot) {
                if (withExits) departures_.push_back({it->second.a, it->second.b, it->first.a, it->first.b});
                --entries_[it->second.slotA].triggerPairs;
                --entries_[it->second.slotB].triggerPairs;
                it = triggers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (e.contactPairs > 0) {
        for (auto it = contacts_.begin(); it != contacts_.end();) {
            if (it->second.slotA == slot || it->second.slotB == slot) {
                --entries_[it->second.slotA].contactPairs;
                --entries_[it->second.slotB].contactPairs;
                it = contacts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->physicsWorld_ != id_ || c->physicsSlot_ < 0) return;
    const int slot = c->physicsSlot_;
    Entry& e = entries_[slot];
    if (e.triggerPairs > 0) {
        // If the collider is gone by the next step, its partners still get their exit: keep what
        // they may look at (name, tag, layer, place and the collider's settings).
        Snapshot snap;
        GameObject* go = c->gameObject();
        snap.name = go->name;
        snap.tag = go->tag;
        snap.layer = go->layer;
        snap.position = go->transform()->position();
        snap.rotation = go->transform()->rotation();
        snap.scale = go->transform()->lossyScale();
        snap.clone.reset(c->CloneComponent());
        snapshots_[e.id] = std::move(snap);
    }
    RemovePairsOf(slot, true);
    Forget(c);
}

void PhysicsWorld::Forget(Collider* c, bool objectAlive) {
    if (c->physicsWorld_ != id_ || c->physicsSlot_ < 0) return;
    const int slot = c->physicsSlot_;
    RemovePairsOf(slot, false);
    Entry& e = entries_[slot];
    grid_.Remove(slot, e);
    if (objectAlive) c->transform()->Unwatch();
    if (auto it = byTransform_.find(e.transform); it != byTransform_.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) byTransform_.erase(it);
    }
    if (e.mover) movers_.erase(std::remove(movers_.begin(), movers_.end(), slot), movers_.end());
    e = Entry{};
    free_.push_back(slot);
    c->physicsSlot_ = -1;
    c->physicsWorld_ = 0;
}

void PhysicsWorld::RegisterBody(Rigidbody* rb) {
    bodies_[rb->GetInstanceID()] = rb;
    bodiesChanged_ = true;
}

void PhysicsWorld::UnregisterBody(Rigidbody* rb) {
    bodies_.erase(rb->GetInstanceID());
    bodiesChanged_ = true;
}

void PhysicsWorld::MarkDirty(int slot) {
    Entry& e = entries_[slot];
    if (!e.dirty) {
        e.dirty = true;
        dirtyList_.push_back(slot);
    }
}

void PhysicsWorld::Rebuild(int slot) {
    Entry& e = entries_[slot];
    Collider* c = e.collider;
    Transform* t = c->transform();
    e.transform = t;
    e.gameObject = c->gameObject();
    e.parent = t->parent();
    e.version = t->version();
    c->ShapeParams(e.params);
    e.center = c->center;
    e.trigger = c->isTrigger;
    e.layer = c->gameObject()->layer;
    std::string problem;
    Shape s;
    bool ok = c->BuildShape(s, &problem);
    if (ok) {
        const Bounds b = s.bounds();
        if (!Finite(b.center) || !Finite(b.extents)) {
            ok = false;
            problem = "has a shape that is not finite";
        } else {
            e.shape = s;
            e.box = b;
        }
    }
    if (!ok) {
        if (!e.warned) {
            e.warned = true;
            Log::Warning("Physics: " + Describe(*c) + " " + problem + "; it is left out of physics");
        }
        e.valid = false;
        grid_.Remove(slot, e);
        return;
    }
    e.valid = true;
    grid_.Update(slot, e);
}

bool PhysicsWorld::Refresh(int slot) {
    Entry& e = entries_[slot];
    Collider* c = e.collider;
    const Transform* t = e.transform;
    bool changed = t->version() != e.version || t->parent() != e.parent || c->isTrigger != e.trigger ||
                   e.gameObject->layer != e.layer || !(c->center == e.center);
    if (!changed) {
        float p[6];
        c->ShapeParams(p);
        for (int i = 0; i < 6; ++i)
            if (!(p[i] == e.params[i])) changed = true;
    }
    if (!changed) return false;
    // Only a new parent somewhere (or a body added or removed: RefreshBodies) changes the body.
    if (t->parent() != e.parent || reparentsSeen_ != Transform::reparents) e.body = c->attachedRigidbody();
    TrackMover(slot);
    Rebuild(slot);
    MarkDirty(slot);
    return true;
}

void PhysicsWorld::RefreshBodies() {
    bodiesChanged_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live) continue;
        Rigidbody* now = e.collider->attachedRigidbody();
        if (now != e.body.get()) {
            e.body = now;
            MarkDirty(static_cast<int>(i));
        }
        TrackMover(static_cast<int>(i));
    }
}

void PhysicsWorld::SyncAll() {
    if (bodiesChanged_) RefreshBodies();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live) Refresh(static_cast<int>(i));
    for (int slot : moved_) entries_[slot].moved = false;
    moved_.clear();
}

void PhysicsWorld::SweepSettings() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live) continue;
        const Collider* c = e.collider;
        bool changed = c->isTrigger != e.trigger || e.gameObject->layer != e.layer || !(c->center == e.center);
        if (!changed) {
            float p[6];
            c->ShapeParams(p);
            for (int k = 0; k < 6; ++k)
                if (!(p[k] == e.params[k])) changed = true;
        }
        if (changed) Refresh(static_cast<int>(i));
    }
}

void PhysicsWorld::Sync() {
    if (bodiesChanged_) RefreshBodies();
    if (const std::uint64_t frame = World::Get().frameIndex(); frame != lastSweepFrame_) {
        lastSweepFrame_ = frame;
        SweepSettings();
    }
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        const int slot = moved_[i];
        Entry& e = entries_[slot];
        if (!e.moved) continue;
        e.moved = false;
        if (e.live) Refresh(slot);
    }
    moved_.clear();
    reparentsSeen_ = Transform::reparents;
}

void PhysicsWorld::Candidates(const Bounds& box, std::vector<int>& out) {
    NewStamp();
    out.clear();
    grid_.ForEachIn(box, [&](int s) {
        Entry& o = entries_[s];
        if (o.stamp == stamp_) return;
        o.stamp = stamp_;
        if (o.live && o.valid && o.box.Intersects(box)) out.push_back(s);
    });
    std::sort(out.begin(), out.end(), [&](int x, int y) { return entries_[x].id < entries_[y].id; });
}

// ---- rules of who meets whom ----

bool PhysicsWorld::ValidBody(Rigidbody* rb) const { return rb && rb->detectCollisions; }

bool PhysicsWorld::TriggerInteracts(const Entry& x, const Entry& y) const {
    if (!x.trigger && !y.trigger) return false;
    if (x.collider->gameObject() == y.collider->gameObject()) return false;
    Rigidbody* bx = x.body.get();
    if (bx && bx == y.body.get()) return false;
    return LayersMeet(x.layer, y.layer);
}

bool PhysicsWorld::ContactInteracts(const Entry& x, const Entry& y) const {
    if (x.trigger || y.trigger) return false;
    if (x.collider->gameObject() == y.collider->gameObject()) return false;
    Rigidbody* bx = x.body.get();
    Rigidbody* by = y.body.get();
    if (!bx && !by) return false;
    if (bx && bx == by) return false;
    if ((bx && !bx->detectCollisions) || (by && !by->detectCollisions)) return false;
    // A kinematic body meets only other moving things; a dynamic one meets everything.
    const bool xStatic = !bx && !x.controller;
    const bool yStatic = !by && !y.controller;
    if (xStatic && by->isKinematic) return false;
    if (yStatic && bx->isKinematic) return false;
    return LayersMeet(x.layer, y.layer);
}

bool PhysicsWorld::SolidFor(const Entry& mover, const Entry& other) const {
    if (!other.live || !other.valid || other.trigger) return false;
    if (other.collider->gameObject() == mover.collider->gameObject()) return false;
    return LayersMeet(mover.layer, other.layer);
}

float PhysicsWorld::ContactMargin(const Entry& e) const {
    float m = 0.005f;
    if (e.controller) {
        const float skin = static_cast<const CharacterController*>(e.collider)->skinWidth;
        if (skin > 0 && std::isfinite(skin)) m += skin;
    }
    return m;
}

Vector3 PhysicsWorld::VelocityOf(const Entry& e) const {
    if (e.controller) return static_cast<const CharacterController*>(e.collider)->velocity();
    if (Rigidbody* rb = e.body.get()) return rb->stepVelocity_;
    return {0, 0, 0};
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (inStep_ || delivering_ > 0) {
        WarnOnce("reentrant-step", "Physics: a step was asked for while physics is stepping or delivering its "
                                   "events; it is skipped");
        return;
    }
    if (!(dt > 0) || !std::isfinite(dt)) return;
    inStep_ = true;
    Sync();
    IntegrateBodies(dt);
    // The colliders that moved or changed, in slot order (the order events are decided in).
    std::vector<int> dirty = dirtyList_;
    std::sort(dirty.begin(), dirty.end());
    std::vector<Exit> exits, enters;
    UpdateTriggerPairs(dirty, exits, enters);
    std::vector<ContactInfo> contacts;
    UpdateContactPairs(dirty, contacts);
    for (int slot : dirtyList_) entries_[slot].dirty = false;
    dirtyList_.clear();
    inStep_ = false;

    std::vector<Exit> departures = std::move(departures_);
    departures_.clear();
    Deliver(departures, exits, enters, contacts);
    // Keep only the snapshots that departures still waiting for the next step need.
    for (auto it = snapshots_.begin(); it != snapshots_.end();) {
        bool needed = false;
        for (const Exit& d : departures_)
            if (d.idA == it->first || d.idB == it->first) needed = true;
        it = needed ? std::next(it) : snapshots_.erase(it);
    }
}

void PhysicsWorld::IntegrateBodies(float dt) {
    if (bodies_.empty()) return;
    // The solid colliders of each body.
    std::map<std::uint64_t, std::vector<int>> byBody;
    for (int slot : movers_) {
        const Entry& e = entries_[slot];
        if (!e.live || !e.valid || e.trigger) continue;
        if (Rigidbody* rb = e.body.get()) byBody[rb->GetInstanceID()].push_back(slot);
    }
    std::vector<int> near;
    for (auto& [bodyId, ref] : bodies_) {
        Rigidbody* rb = ref.get();
        if (!rb) continue;
        Transform* t = rb->transform();
        Vector3 pos = t->position();
        if (!Finite(pos)) {
            WarnOnce("body-pos-" + std::to_string(bodyId),
                     "Physics: the Rigidbody on '" + rb->gameObject()->name +
                         "' has a position that is not a number; it is not moved");
            continue;
        }
        if (rb->isKinematic) {
            rb->measuredVelocity_ = rb->hasLastPosition_ ? (pos - rb->lastPosition_) / dt : Vector3(0);
            rb->stepVelocity_ = rb->measuredVelocity_;
            rb->lastPosition_ = pos;
            rb->hasLastPosition_ = true;
            rb->accumulated_ = {0, 0, 0};
            continue;
        }
        Vector3 v = rb->velocity;
        if (!Finite(v)) {
            WarnOnce("body-vel-" + std::to_string(bodyId), "Physics: the Rigidbody on '" + rb->gameObject()->name +
                                                               "' had a velocity that is not a number; it is set to zero");
            v = {0, 0, 0};
        }
        Vector3 acc = rb->accumulated_;
        rb->accumulated_ = {0, 0, 0};
        if (rb->useGravity && Finite(Physics::gravity)) acc += Physics::gravity;
        v += acc * dt;
        if (rb->drag > 0 && std::isfinite(rb->drag)) v = v * (1.0f / (1.0f + rb->drag * dt));
        rb->stepVelocity_ = v;
        const float friction = std::isfinite(rb->friction) ? std::max(0.0f, rb->friction) : 0.0f;

        std::vector<int> mine;
        if (auto it = byBody.find(bodyId); it != byBody.end()) mine = it->second;
        Vector3 disp = v * dt;
        if (mine.empty()) {
            pos += disp;
        } else {
            std::vector<Shape> shapes;
            float minExtent = std::numeric_limits<float>::infinity();
            for (int s : mine) {
                const Shape& sh = entries_[s].shape;
                shapes.push_back(sh);
                const float ext = sh.kind == ShapeKind::Capsule ? sh.radius
                                                                : std::min(sh.half.x, std::min(sh.half.y, sh.half.z));
                minExtent = std::min(minExtent, ext);
            }
            minExtent = std::max(minExtent, 0.01f);
            const float len = std::sqrt(LengthSq(disp));
            const int n = std::clamp(static_cast<int>(std::ceil(len / (0.5f * minExtent))), 1, 32);
            Vector3 stepD = disp / static_cast<float>(n);
            for (int k = 0; k < n; ++k) {
                for (Shape& sh : shapes) sh.Translate(stepD);
                pos += stepD;
                for (int iter = 0; iter < 4; ++iter) {
                    bool pushed = false;
                    for (std::size_t i = 0; i < mine.size(); ++i) {
                        const Entry& me = entries_[mine[i]];
                        Candidates(Grow(shapes[i].bounds(), 0.01f), near);
                        for (int o : near) {
                            const Entry& oe = entries_[o];
                            // Bodies are pushed only by what has no body and is not a character.
                            if (oe.body.get() || oe.controller || !SolidFor(me, oe)) continue;
                            Vector3 nrm, pt;
                            const float sep = Separation(shapes[i], oe.shape, nrm, pt);
                            if (!(sep < 0)) continue;
                            const Vector3 push = nrm * (-sep);
                            for (Shape& sh : shapes) sh.Translate(push);
                            pos += push;
                            const float vn = Dot(v, nrm);
                            if (vn < 0) {
                                v -= nrm * vn;
                                const float speed = std::sqrt(LengthSq(v));
                                const float slow = friction * (-vn);
                                v = speed > slow ? v * (1.0f - slow / speed) : Vector3(0);
                            }
                            const float sd = Dot(stepD, nrm);
                            if (sd < 0) stepD -= nrm * sd;
                            pushed = true;
                        }
                    }
                    if (!pushed) break;
                }
            }
        }
        rb->velocity = v;
        rb->measuredVelocity_ = v;
        if (Finite(pos)) {
            if (!(pos == t->position())) t->set_position(pos);
            rb->lastPosition_ = pos;
            rb->hasLastPosition_ = true;
        }
        for (int s : mine) Refresh(s);
    }
}

void PhysicsWorld::UpdateTriggerPairs(const std::vector<int>& dirty, std::vector<Exit>& exits, std::vector<Exit>& enters) {
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        Entry& x = entries_[it->second.slotA];
        Entry& y = entries_[it->second.slotB];
        bool keep = x.valid && y.valid;
        if (keep && (x.dirty || y.dirty))
            keep = TriggerInteracts(x, y) && x.box.Intersects(y.box) && Overlaps(x.shape, y.shape);
        if (keep) {
            ++it;
            continue;
        }
        exits.push_back({it->second.a, it->second.b, it->first.a, it->first.b});
        --x.triggerPairs;
        --y.triggerPairs;
        it = triggers_.erase(it);
    }
    std::vector<int> near;
    for (int slot : dirty) {
        Entry& e = entries_[slot];
        if (!e.live || !e.valid) continue;
        Candidates(e.box, near);
        for (int o : near) {
            if (o == slot) continue;
            Entry& oe = entries_[o];
            if (!TriggerInteracts(e, oe)) continue;
            const bool eFirst = e.id < oe.id;
            const PairKey key{eFirst ? e.id : oe.id, eFirst ? oe.id : e.id};
            if (triggers_.count(key)) continue;
            if (!Overlaps(e.shape, oe.shape)) continue;
            Pair p;
            p.slotA = eFirst ? slot : o;
            p.slotB = eFirst ? o : slot;
            p.a = entries_[p.slotA].collider;
            p.b = entries_[p.slotB].collider;
            ++e.triggerPairs;
            ++oe.triggerPairs;
            enters.push_back({p.a, p.b, key.a, key.b});
            triggers_.emplace(key, std::move(p));
        }
    }
    std::sort(enters.begin(), enters.end(),
              [](const Exit& x, const Exit& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

void PhysicsWorld::UpdateContactPairs(const std::vector<int>& dirty, std::vector<ContactInfo>& contacts) {
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Entry& x = entries_[it->second.slotA];
        Entry& y = entries_[it->second.slotB];
        bool keep = x.valid && y.valid;
        if (keep && (x.dirty || y.dirty)) {
            keep = ContactInteracts(x, y);
            if (keep) {
                Vector3 n, p;
                // A little more room to leave than to come, so a resting body does not flicker.
                keep = Separation(x.shape, y.shape, n, p) <= ContactMargin(x) + ContactMargin(y) + 0.01f;
            }
        }
        if (keep) {
            ++it;
            continue;
        }
        --x.contactPairs;
        --y.contactPairs;
        it = contacts_.erase(it);
    }
    std::vector<int> near;
    for (int slot : dirty) {
        Entry& e = entries_[slot];
        if (!e.live || !e.valid || e.trigger) continue;
        Candidates(Grow(e.box, ContactMargin(e) + 0.02f), near);
        for (int o : near) {
            if (o == slot) continue;
            Entry& oe = entries_[o];
            if (!ContactInteracts(e, oe)) continue;
            const bool eFirst = e.id < oe.id;
            const PairKey key{eFirst ? e.id : oe.id, eFirst ? oe.id : e.id};
            if (contacts_.count(key)) continue;
            const Entry& A = eFirst ? e : oe;
            const Entry& B = eFirst ? oe : e;
            ContactInfo info;
            info.separation = Separation(A.shape, B.shape, info.normal, info.point);
            if (!(info.separation <= ContactMargin(A) + ContactMargin(B))) continue;
            info.a = A.collider;
            info.b = B.collider;
            info.idA = A.id;
            info.idB = B.id;
            info.velocityA = VelocityOf(A);
            info.velocityB = VelocityOf(B);
            Pair p;
            p.slotA = eFirst ? slot : o;
            p.slotB = eFirst ? o : slot;
            p.a = info.a;
            p.b = info.b;
            ++e.contactPairs;
            ++oe.contactPairs;
            contacts_.emplace(key, std::move(p));
            contacts.push_back(std::move(info));
        }
    }
    std::sort(contacts.begin(), contacts.end(), [](const ContactInfo& x, const ContactInfo& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
}

// ---- events ----

namespace {

// The components that hear about a collider: those of its object, then those of the object that
// owns its body when that is another one. Only awake components of active objects.
std::vector<Ref<Component>> ReceiversOf(Collider* c) {
    std::vector<Ref<Component>> out;
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy()) return out;
    for (const auto& comp : go->components()) out.emplace_back(comp.get());
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != go && rb->gameObject()->activeInHierarchy())
        for (const auto& comp : rb->gameObject()->components()) out.emplace_back(comp.get());
    return out;
}

bool CanHear(Component* c) {
    return c && c->life().awoken && !c->life().destroying && c->gameObject() && c->gameObject()->activeInHierarchy();
}

void SendTrigger(bool enter, Collider* self, Collider* other) {
    if (!self || !other) return;
    const Ref<Collider> otherRef(other);
    for (const Ref<Component>& r : ReceiversOf(self)) {
        Component* c = r.get();
        if (!CanHear(c) || !otherRef) continue;
        if (enter) World::SafeCall(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
        else World::SafeCall(c, "OnTriggerExit", [&] { c->OnTriggerExit(*other); });
    }
}

void SendCollision(Collider* self, Collider* other, const Vector3& normalTowardSelf, const Vector3& point,
                   float separation, const Vector3& selfVelocity, const Vector3& otherVelocity) {
    if (!self || !other) return;
    Collision col;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.rigidbody = other->attachedRigidbody();
    col.relativeVelocity = otherVelocity - selfVelocity;
    col.contacts.push_back({point, normalTowardSelf, separation, self, other});
    for (const Ref<Component>& r : ReceiversOf(self)) {
        Component* c = r.get();
        if (!CanHear(c)) continue;
        World::SafeCall(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
    }
}

}  // namespace

Collider* PhysicsWorld::Resolve(const Ref<Collider>& ref, std::uint64_t id,
                                std::map<std::uint64_t, std::unique_ptr<GameObject>>& ghosts) {
    if (Collider* c = ref.get()) return c;
    if (auto g = ghosts.find(id); g != ghosts.end())
        return static_cast<Collider*>(g->second->components().back().get());
    auto s = snapshots_.find(id);
    if (s == snapshots_.end() || !s->second.clone) return nullptr;
    // A stand-in for a collider destroyed since it left: an object outside every scene, inactive,
    // with the collider's name, tag, layer, place and settings, gone once the events are out.
    Snapshot& snap = s->second;
    auto ghost = std::make_unique<GameObject>(snap.name);
    ghost->tag = snap.tag;
    ghost->layer = snap.layer;
    ghost->transform()->set_localPosition(snap.position);
    ghost->transform()->set_localRotation(snap.rotation);
    ghost->transform()->set_localScale(snap.scale);
    Component* clone = ghost->AttachComponent(std::unique_ptr<Component>(snap.clone->CloneComponent()));
    Collider* c = static_cast<Collider*>(clone);
    ghosts.emplace(id, std::move(ghost));
    return c;
}

void PhysicsWorld::Deliver(std::vector<Exit>& departures, std::vector<Exit>& exits, std::vector<Exit>& enters,
                           std::vector<ContactInfo>& contacts) {
    if (departures.empty() && exits.empty() && enters.empty() && contacts.empty()) return;
    ++delivering_;
    std::map<std::uint64_t, std::unique_ptr<GameObject>> ghosts;
    for (const Exit& d : departures) {
        Collider* a = Resolve(d.a, d.idA, ghosts);
        Collider* b = Resolve(d.b, d.idB, ghosts);
        if (!a || !b) continue;
        // Stand-ins only speak for the dead; they hear nothing.
        SendTrigger(false, d.a.get(), b);
        SendTrigger(false, d.b.get(), a);
    }
    for (const Exit& x : exits) {
        SendTrigger(false, x.a.get(), x.b.get());
        SendTrigger(false, x.b.get(), x.a.get());
    }
    for (const Exit& x : enters) {
        SendTrigger(true, x.a.get(), x.b.get());
        SendTrigger(true, x.b.get(), x.a.get());
    }
    for (const ContactInfo& c : contacts) {
        SendCollision(c.a.get(), c.b.get(), c.normal, c.point, c.separation, c.velocityA, c.velocityB);
        SendCollision(c.b.get(), c.a.get(), -c.normal, c.point, c.separation, c.velocityB, c.velocityA);
    }
    --delivering_;
}

// ---- queries ----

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
    grid_.ForEachAlong(origin, dir, maxDistance, [&](const std::vector<int>& cell, float tExit) {
        for (int s : cell) test(s);
        return !(bestSlot >= 0 && best <= tExit);
    });
    if (bestSlot < 0) return false;
    if (hit) {
        const Entry& e = entries_[bestSlot];
        hit->point = origin + dir * best;
        hit->normal = bestNormal;
        hit->distance = best;
        hit->collider = e.collider;
        hit->transform = e.collider->transform();
        hit->rigidbody = e.body.get();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                 int mask, bool triggers) {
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
    grid_.ForEachAlong(origin, dir, maxDistance, [&](const std::vector<int>& cell, float) {
        for (int s : cell) test(s);
        return true;
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.t != b.t ? a.t < b.t : a.id < b.id; });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const Found& f : found) {
        const Entry& e = entries_[f.slot];
        RaycastHit h;
        h.point = origin + dir * f.t;
        h.normal = f.n;
        h.distance = f.t;
        h.collider = e.collider;
        h.transform = e.collider->transform();
        h.rigidbody = e.body.get();
        out.push_back(h);
    }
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

MoveResult PhysicsWorld::MoveCapsule(CharacterController& cc, const Vector3& motion) {
    MoveResult res;
    if (cc.physicsWorld_ != id_ || cc.physicsSlot_ < 0) return res;
    SyncForQuery();
    const int slot = cc.physicsSlot_;
    Refresh(slot);
    const Entry& self = entries_[slot];
    if (!self.valid) return res;

    Shape cap = self.shape;
    const float r = cap.radius;
    const float skin = std::isfinite(cc.skinWidth) ? std::max(0.0f, cc.skinWidth) : 0.0f;
    const float limit = std::isfinite(cc.slopeLimit) ? std::clamp(cc.slopeLimit, 0.0f, 90.0f) : 45.0f;
    const float cosLimit = std::cos(glm::radians(limit));
    const float stepOffset = std::isfinite(cc.stepOffset) ? std::max(0.0f, cc.stepOffset) : 0.0f;
    const float minMove = std::isfinite(cc.minMoveDistance) ? std::max(0.0f, cc.minMoveDistance) : 0.0f;
    const bool wasGrounded = cc.isGrounded();
    const Vector3 horizontal{motion.x, 0, motion.z};
    const Transform* root = cc.transform();

    const float len = std::sqrt(LengthSq(motion));
    int n = 1;
    Vector3 stepD{0, 0, 0};
    if (len >= minMove && len > 0) {
        n = std::clamp(static_cast<int>(std::ceil(len / std::max(0.5f * r, 0.01f))), 1, 256);
        stepD = motion / static_cast<float>(n);
    }
    Vector3 total{0, 0, 0};
    std::vector<int> near;
    for (int k = 0; k < n; ++k) {
        cap.Translate(stepD);
        total += stepD;
        for (int iter = 0; iter < 4; ++iter) {
            Bounds area = Grow(cap.bounds(), skin + 0.02f);
            area.extents.y += stepOffset;
            Candidates(area, near);
            bool pushed = false;
            for (int o : near) {
                if (o == slot) continue;
                const Entry& oe = entries_[o];
                if (!SolidFor(self, oe) || IsInside(oe.collider->transform(), root)) continue;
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
                        for (int q : near) {
                            if (q == slot) continue;
                            const Entry& qe = entries_[q];
                            if (!SolidFor(self, qe) || IsInside(qe.collider->transform(), root)) continue;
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
    if (!(total == Vector3(0))) t->set_position(target);
    Refresh(slot);
    res.delta = total;
    res.moved = true;
    return res;
}

}  // namespace physics_detail
