// The physics of one World: the colliders and bodies it knows, and how it learns what changed.
//
// A collider is registered while it is enabled on an active object; its entry keeps the shape and
// box in world space that the step and the queries use, and what they were built from. A
// transform that moves tells the colliders watching it (OnTransformMoved), so Sync rebuilds only
// those. The settings game code writes straight into a collider's fields (trigger, centre, size,
// layer) reach physics through no call, so they are compared once a frame (SweepSettings). Why:
// looking at every collider's transform each step was half the cost of the step in busy scenes.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace physics_detail {

namespace {

// Kept for the whole run (never destroyed at exit: colliders torn down with the last World
// still ask for it).
PhysicsWorld* g_world = nullptr;
std::uint64_t g_worlds = 0;

}  // namespace

std::string Describe(const Collider& c) {
    return c.componentType().name + " on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "'";
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_world) {
        g_world = new PhysicsWorld(++g_worlds);
        Transform::movedHooks[0] = &PhysicsWorld::OnTransformMoved;
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Peek() { return g_world; }

void PhysicsWorld::Drop() {
    delete g_world;
    g_world = nullptr;
}

void PhysicsWorld::StepCurrent() {
    if (g_world) g_world->Step(Time::fixedDeltaTime);
}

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

void PhysicsWorld::Unregister(Collider* c) {
    if (c->physicsWorld_ != id_ || c->physicsSlot_ < 0) return;
    const int slot = c->physicsSlot_;
    Entry& e = entries_[slot];
    if (!triggers_.Of(slot).empty()) {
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
            e.unturnedBox = s.kind == ShapeKind::Box && s.axis[0] == Axes::right && s.axis[1] == Axes::up &&
                            s.axis[2] == Axes::forward;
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

}  // namespace physics_detail
