// Pair sets: the overlapping trigger pairs and the touching contact pairs, and their events.
//
// Each step a known pair is looked at again only when one of its colliders changed (each collider
// keeps the list of its pairs, so a step costs what moved, not what exists), and a changed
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

// ---- the pair sets ----

bool PairSet::Has(int slotA, int slotB) const {
    const std::vector<Link>& x = Of(slotA);
    const std::vector<Link>& y = Of(slotB);
    const bool fromA = x.size() <= y.size();
    const int other = fromA ? slotB : slotA;
    for (const Link& l : fromA ? x : y)
        if (l.other == other) return true;
    return false;
}

void PairSet::Add(const PairKey& key, int slotA, int slotB, Collider* a, Collider* b) {
    int p;
    if (!free_.empty()) {
        p = free_.back();
        free_.pop_back();
    } else {
        p = static_cast<int>(pool_.size());
        pool_.emplace_back();
    }
    Pair& pair = pool_[static_cast<std::size_t>(p)];
    pair.key = key;
    pair.slotA = slotA;
    pair.slotB = slotB;
    pair.a = a;
    pair.b = b;
    pair.live = true;
    const std::size_t need = static_cast<std::size_t>(std::max(slotA, slotB)) + 1;
    if (bySlot_.size() < need) bySlot_.resize(need);
    bySlot_[static_cast<std::size_t>(slotA)].push_back({p, slotB});
    bySlot_[static_cast<std::size_t>(slotB)].push_back({p, slotA});
}

void PairSet::Remove(int p) {
    Pair& pair = pool_[static_cast<std::size_t>(p)];
    if (!pair.live) return;
    for (int slot : {pair.slotA, pair.slotB}) {
        std::vector<Link>& list = bySlot_[static_cast<std::size_t>(slot)];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].pair == p) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    pair = Pair{};
    free_.push_back(p);
}

namespace {

// The pairs of a collider, in the order of their keys.
std::vector<int> SortedPairsOf(const PairSet& set, int slot) {
    std::vector<int> out;
    for (const PairSet::Link& l : set.Of(slot)) out.push_back(l.pair);
    std::sort(out.begin(), out.end(), [&](int x, int y) { return set.at(x).key < set.at(y).key; });
    return out;
}

}  // namespace

void PhysicsWorld::RemovePairsOf(int slot, bool withExits) {
    if (!triggers_.Of(slot).empty())
        for (int p : SortedPairsOf(triggers_, slot)) {
            const PairSet::Pair& pair = triggers_.at(p);
            if (withExits) departures_.push_back({pair.a, pair.b, pair.key.a, pair.key.b});
            triggers_.Remove(p);
        }
    while (!contacts_.Of(slot).empty()) contacts_.Remove(contacts_.Of(slot).back().pair);
}

// ---- rules of who meets whom ----

bool PhysicsWorld::ValidBody(Rigidbody* rb) const { return rb && rb->detectCollisions; }

bool PhysicsWorld::TriggerInteracts(const Entry& x, const Entry& y) const {
    if (!x.trigger && !y.trigger) return false;
    if (x.gameObject == y.gameObject) return false;
    Rigidbody* bx = x.body.get();
    if (bx && bx == y.body.get()) return false;
    return LayersMeet(x.layer, y.layer);
}

bool PhysicsWorld::ContactInteracts(const Entry& x, const Entry& y) const {
    if (x.trigger || y.trigger) return false;
    if (x.gameObject == y.gameObject) return false;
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
    if (other.gameObject == mover.gameObject) return false;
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

namespace {

constexpr std::size_t kFewMovers = 8;

bool TriggerOverlap(const Entry& x, const Entry& y) {
    // Two boxes along the world's axes: their gaps answer at once (a box that holds the other
    // whole leaves no gap).
    if (x.unturnedBox && y.unturnedBox) return UnturnedBoxesOverlap(x.shape, y.shape);
    return (y.unturnedBox && HoldsWholeUnturned(y.shape, x.box)) ||
           (x.unturnedBox && HoldsWholeUnturned(x.shape, y.box)) || Overlaps(x.shape, y.shape);
}

// The known pairs of the changed colliders are looked at again; those that end are listed in
// `gone`, in the order of their keys, each once (a slot may be listed twice as changed).
template <class Keep>
void PairsToEnd(const PairSet& set, const std::vector<int>& dirty, const std::vector<Entry>& entries,
                std::vector<int>& gone, Keep&& keep) {
    gone.clear();
    for (int slot : dirty) {
        const Entry& self = entries[static_cast<std::size_t>(slot)];
        for (const PairSet::Link& l : set.Of(slot)) {
            const Entry& other = entries[static_cast<std::size_t>(l.other)];
            // A pair of two changed colliders is decided at the first of them.
            if (other.dirty && l.other < slot) continue;
            // In the pair's order: the lower instance id first.
            const bool selfFirst = self.id < other.id;
            const Entry& x = selfFirst ? self : other;
            const Entry& y = selfFirst ? other : self;
            if (!(x.valid && y.valid && keep(x, y))) gone.push_back(l.pair);
        }
    }
    std::sort(gone.begin(), gone.end(), [&](int x, int y) { return set.at(x).key < set.at(y).key; });
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
}

}  // namespace

void PhysicsWorld::UpdateTriggerPairs(const std::vector<int>& dirty, std::vector<Exit>& exits,
                                      std::vector<Exit>& enters) {
    PairsToEnd(triggers_, dirty, entries_, gone_, [&](const Entry& x, const Entry& y) {
        return TriggerInteracts(x, y) && x.box.Intersects(y.box) && TriggerOverlap(x, y);
    });
    for (int p : gone_) {
        const PairSet::Pair& pair = triggers_.at(p);
        exits.push_back({pair.a, pair.b, pair.key.a, pair.key.b});
        triggers_.Remove(p);
    }
    // New pairs may be found in any order: the enters are sorted by their keys below.
    std::vector<int>& near = scratch_;
    for (int slot : dirty) {
        Entry& e = entries_[slot];
        if (!e.live || !e.valid) continue;
        TriggerCandidatesOf(slot, near);
        for (int o : near) {
            Entry& oe = entries_[o];
            if (!TriggerInteracts(e, oe) || !TriggerOverlap(e, oe)) continue;
            const bool eFirst = e.id < oe.id;
            const PairKey key{eFirst ? e.id : oe.id, eFirst ? oe.id : e.id};
            const int slotA = eFirst ? slot : o;
            const int slotB = eFirst ? o : slot;
            triggers_.Add(key, slotA, slotB, entries_[slotA].collider, entries_[slotB].collider);
            enters.push_back({entries_[slotA].collider, entries_[slotB].collider, key.a, key.b});
        }
    }
    std::sort(enters.begin(), enters.end(),
              [](const Exit& x, const Exit& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

void PhysicsWorld::UpdateContactPairs(const std::vector<int>& dirty, std::vector<ContactInfo>& contacts) {
    PairsToEnd(contacts_, dirty, entries_, gone_, [&](const Entry& x, const Entry& y) {
        if (!ContactInteracts(x, y)) return false;
        // A little more room to leave than to come, so a resting body does not flicker.
        return Separation(x.shape, y.shape) <= ContactMargin(x) + ContactMargin(y) + 0.01f;
    });
    for (int p : gone_) contacts_.Remove(p);
    // New contacts may be found in any order: they are sorted by their keys below.
    std::vector<int>& near = scratch_;
    for (int slot : dirty) {
        Entry& e = entries_[slot];
        if (!e.live || !e.valid || e.trigger) continue;
        const Bounds area = Grow(e.box, ContactMargin(e) + 0.02f);
        // Without a body it touches only colliders with one, all of which are movers: when they
        // are few, a look at each of them finds the same colliders as the grid.
        if (e.body || movers_.size() > kFewMovers) {
            // Triggers make no contacts: left out at once.
            SolidCandidatesNear(slot, area, near);
        } else {
            near.clear();
            for (int m : movers_) {
                const Entry& me = entries_[m];
                if (me.live && me.valid && me.box.Intersects(area) && me.body) near.push_back(m);
            }
        }
        for (int o : near) {
            if (o == slot) continue;
            Entry& oe = entries_[o];
            if (!ContactInteracts(e, oe)) continue;
            const bool eFirst = e.id < oe.id;
            const PairKey key{eFirst ? e.id : oe.id, eFirst ? oe.id : e.id};
            if (contacts_.Has(slot, o)) continue;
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
            contacts_.Add(key, eFirst ? slot : o, eFirst ? o : slot, A.collider, B.collider);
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
