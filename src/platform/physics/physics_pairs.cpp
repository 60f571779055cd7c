// Pair sets: the overlapping trigger pairs and the touching contact pairs, and their events.
//
// Each step a known pair is looked at again only when one of its colliders changed, and a changed
// collider looks for new partners among its broad-phase candidates. Exits come in the order of
// the pair set, enters and contacts sorted by the pair's instance ids, and a collider removed
// since the last step has its exits sent first. Events go out after the step, one at a time; a
// collider destroyed since it left is spoken for by a stand-in built from its snapshot. Why pairs
// keyed by instance id and not by slot: the events come out in the same order whichever way the
// scene was started.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace physics_detail {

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

}  // namespace physics_detail
