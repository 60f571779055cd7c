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
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>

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
    if (settings_.size() < entries_.size()) {
        settings_.resize(entries_.size());
        bits_.resize(entries_.size());
    }
    settings_[slot] = Settings{};
    bits_[slot] = SettingsBits{};
    settings_[slot].Watch(c, bits_[slot]);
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
    ++registrations_;
    c->transform()->Watch();
    byTransform_.Add(c->transform(), slot, entries_);
    Rebuild(slot, c->transform()->version(), false);
    TrackMover(slot);
    MarkDirty(slot);
}

void TransformSlots::Grow() {
    std::vector<const Transform*> oldKeys = std::move(keys_);
    std::vector<int> oldHeads = std::move(heads_);
    const std::size_t size = std::max<std::size_t>(64, oldKeys.size() * 2);
    keys_.assign(size, nullptr);
    heads_.assign(size, -1);
    mask_ = size - 1;
    shift_ = 64u - static_cast<unsigned>(std::countr_zero(size));
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        if (!oldKeys[i]) continue;
        std::size_t j = Home(oldKeys[i]);
        while (keys_[j]) j = (j + 1) & mask_;
        keys_[j] = oldKeys[i];
        heads_[j] = oldHeads[i];
    }
}

void TransformSlots::Add(const Transform* t, int slot, std::vector<Entry>& entries) {
    entries[static_cast<std::size_t>(slot)].nextOnTransform = -1;
    if (const std::size_t i = IndexOf(t); i != kMissing) {
        int last = heads_[i];
        while (entries[static_cast<std::size_t>(last)].nextOnTransform >= 0)
            last = entries[static_cast<std::size_t>(last)].nextOnTransform;
        entries[static_cast<std::size_t>(last)].nextOnTransform = slot;
        return;
    }
    if ((used_ + 1) * 2 > keys_.size()) Grow();
    std::size_t i = Home(t);
    while (keys_[i]) i = (i + 1) & mask_;
    keys_[i] = t;
    heads_[i] = slot;
    ++used_;
}

void TransformSlots::Remove(const Transform* t, int slot, std::vector<Entry>& entries) {
    std::size_t i = IndexOf(t);
    if (i == kMissing) return;
    const int next = entries[static_cast<std::size_t>(slot)].nextOnTransform;
    entries[static_cast<std::size_t>(slot)].nextOnTransform = -1;
    if (heads_[i] != slot) {
        for (int s = heads_[i]; s >= 0; s = entries[static_cast<std::size_t>(s)].nextOnTransform)
            if (entries[static_cast<std::size_t>(s)].nextOnTransform == slot) {
                entries[static_cast<std::size_t>(s)].nextOnTransform = next;
                return;
            }
        return;
    }
    if (next >= 0) {
        heads_[i] = next;
        return;
    }
    // The transform's last collider: free its place, moving up the keys after it that would
    // otherwise no longer be found from their home.
    --used_;
    for (std::size_t j = (i + 1) & mask_; keys_[j]; j = (j + 1) & mask_) {
        const std::size_t home = Home(keys_[j]);
        // keys_[j] may move to i when i lies cyclically in [home, j).
        const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (!movable) continue;
        keys_[i] = keys_[j];
        heads_[i] = heads_[j];
        i = j;
    }
    keys_[i] = nullptr;
    heads_[i] = -1;
}

// Reported by every transform with a collider watching it, when it or an ancestor moves.
void PhysicsWorld::OnTransformMoved(Transform* t) {
    PhysicsWorld* w = g_world;
    if (!w) return;
    for (int slot = w->byTransform_.First(t); slot >= 0;) {
        Entry& e = w->entries_[static_cast<std::size_t>(slot)];
        if (!e.moved) {
            e.moved = true;
            w->moved_.push_back(slot);
        }
        slot = e.nextOnTransform;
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
    ++registrations_;
    Entry& e = entries_[slot];
    grid_.Remove(slot);
    if (objectAlive) c->transform()->Unwatch();
    byTransform_.Remove(e.transform, slot, entries_);
    if (e.mover) movers_.erase(std::remove(movers_.begin(), movers_.end(), slot), movers_.end());
    e = Entry{};
    settings_[slot] = Settings{};
    bits_[slot] = SettingsBits{};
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

Settings::Kind Settings::KindOf(const Collider& c) {
    const std::type_info& type = typeid(c);
    if (type == typeid(BoxCollider)) return Kind::Box;
    if (type == typeid(SphereCollider)) return Kind::Sphere;
    if (type == typeid(CapsuleCollider)) return Kind::Capsule;
    if (type == typeid(CharacterController)) return Kind::Controller;
    return Kind::Other;
}

namespace {

// The numbers of ShapeParams, read straight from the fields for the built-in kinds (the same
// numbers in the same places, so a change is seen exactly as ShapeParams would show it).
void ParamsOf(const Collider* c, Settings::Kind kind, float out[6]) {
    switch (kind) {
        case Settings::Kind::Box: {
            const Vector3& size = static_cast<const BoxCollider*>(c)->size;
            out[0] = size.x;
            out[1] = size.y;
            out[2] = size.z;
            out[3] = out[4] = out[5] = 0;
            return;
        }
        case Settings::Kind::Sphere:
            out[0] = static_cast<const SphereCollider*>(c)->radius;
            out[1] = out[2] = out[3] = out[4] = out[5] = 0;
            return;
        case Settings::Kind::Capsule: {
            const auto* cap = static_cast<const CapsuleCollider*>(c);
            out[0] = cap->radius;
            out[1] = cap->height;
            out[2] = static_cast<float>(cap->direction);
            out[3] = out[4] = out[5] = 0;
            return;
        }
        case Settings::Kind::Controller: {
            const auto* cc = static_cast<const CharacterController*>(c);
            out[0] = cc->radius;
            out[1] = cc->height;
            out[2] = out[3] = out[4] = out[5] = 0;
            return;
        }
        case Settings::Kind::Other: c->ShapeParams(out); return;
    }
}

}  // namespace

void Settings::Read() {
    trigger = collider->isTrigger;
    layer = gameObject->layer;
    center = collider->center;
    ParamsOf(collider, kind, params);
}

namespace {

// Of the first word from a collider's flag: the flag and the first number of the centre (the
// bytes between are padding).
constexpr std::uint64_t kFlagAndCentre = std::bit_cast<std::uint64_t>(
    std::array<unsigned char, 8>{0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});

void ReadWords(const SettingsBits& bits, std::uint64_t out[4]) {
    std::memcpy(out, bits.fields, 16);
    std::memcpy(out + 2, bits.fields + bits.numbers, 16);
}

}  // namespace

void Settings::Watch(const Collider* c, SettingsBits& bits) {
    collider = c;
    gameObject = c->gameObject();
    kind = KindOf(*c);
    // Where the kind's numbers end (each kind keeps them side by side).
    const char* end = nullptr;
    switch (kind) {
        case Kind::Box: end = reinterpret_cast<const char*>(&static_cast<const BoxCollider*>(c)->size.z + 1); break;
        case Kind::Sphere:
            end = reinterpret_cast<const char*>(&static_cast<const SphereCollider*>(c)->radius + 1);
            break;
        case Kind::Capsule:
            end = reinterpret_cast<const char*>(&static_cast<const CapsuleCollider*>(c)->direction + 1);
            break;
        case Kind::Controller:
            end = reinterpret_cast<const char*>(&static_cast<const CharacterController*>(c)->height + 1);
            break;
        case Kind::Other: break;
    }
    const char* start = reinterpret_cast<const char*>(c);
    const char* flag = reinterpret_cast<const char*>(&c->isTrigger);
    // The words are read as laid out here: the centre 4 bytes after the flag, the 16 bytes that
    // end with the numbers within the collider. Laid out otherwise, a kind is read as any other.
    if (reinterpret_cast<const char*>(&c->center) != flag + 4 || !end || end - 16 < start) kind = Kind::Other;
    bits.fields = flag;
    bits.gameObject = gameObject;
    bits.numbers = kind == Kind::Other ? 0 : static_cast<std::int16_t>(end - 16 - flag);
}

void Settings::See(SettingsBits& bits) const {
    ReadWords(bits, bits.words);
    bits.layer = gameObject->layer;
    // Just read, the fields differ from these only where a number equals nothing.
    bits.unsure = kind == Kind::Other || Changed();
}

bool SettingsBits::Same() const {
    std::uint64_t now[4];
    ReadWords(*this, now);
    const std::uint64_t differ = ((now[0] ^ words[0]) & kFlagAndCentre) | (now[1] ^ words[1]) | (now[2] ^ words[2]) |
                                 (now[3] ^ words[3]) | static_cast<std::uint32_t>(gameObject->layer ^ layer) |
                                 static_cast<std::uint64_t>(unsure);
    return differ == 0;
}

bool Settings::Changed() const {
    if (collider->isTrigger != trigger || gameObject->layer != layer || !(collider->center == center)) return true;
    // As comparing ShapeParams number by number (the places a kind leaves at zero stay zero).
    switch (kind) {
        case Kind::Box: {
            const Vector3& size = static_cast<const BoxCollider*>(collider)->size;
            return !(size.x == params[0]) || !(size.y == params[1]) || !(size.z == params[2]);
        }
        case Kind::Sphere: return !(static_cast<const SphereCollider*>(collider)->radius == params[0]);
        case Kind::Capsule: {
            const auto* cap = static_cast<const CapsuleCollider*>(collider);
            return !(cap->radius == params[0]) || !(cap->height == params[1]) ||
                   !(static_cast<float>(cap->direction) == params[2]);
        }
        case Kind::Controller: {
            const auto* cc = static_cast<const CharacterController*>(collider);
            return !(cc->radius == params[0]) || !(cc->height == params[1]);
        }
        case Kind::Other: break;
    }
    float p[6];
    collider->ShapeParams(p);
    for (int i = 0; i < 6; ++i)
        if (!(p[i] == params[i])) return true;
    return false;
}

namespace {

// The shape of a collider whose scale and settings are those of its last build, and whose
// rotation is too or is one that builds the same shape, moved to where its transform now puts it
// (`at`); false when anything differs (then it is built anew). The same arithmetic as the build,
// so the same numbers to the bit.
bool MoveFramed(Entry& e, const Placement& at) {
    if (!e.valid || e.frame.form == ShapeFrame::Form::None) return false;
    if (!SameBits(at.scale, e.frame.scale)) return false;
    if (!SameBits(at.rotation, e.frame.rotation) && !TurnKeepsShape(e.frame, at.rotation)) return false;
    // The collider's centre as it is now (equal to the last build's, maybe not to the bit: -0).
    if (!Finite(at.center)) return false;
    if (e.frame.form == ShapeFrame::Form::Box) {
        // Only the centre moves: the box keeps its axes and sizes, so its extents too.
        e.shape.center = at.center;
        e.box.center = at.center;
        return true;
    }
    // Placed where it stands (the ends and the middle are all a placement writes), and put back
    // when its box would not be finite.
    const Vector3 a = e.shape.a, b = e.shape.b, middle = e.shape.center;
    PlaceFramed(e.frame, at.center, e.shape);
    const Bounds box = e.shape.bounds();
    if (!Finite(box.center) || !Finite(box.extents)) {
        e.shape.a = a;
        e.shape.b = b;
        e.shape.center = middle;
        return false;
    }
    e.box = box;
    e.frame.rotation = at.rotation;  // kept as a build keeps it
    return true;
}

}  // namespace

void PhysicsWorld::Rebuild(int slot, std::uint64_t version, bool moveOnly) {
    Entry& e = entries_[slot];
    Settings& set = settings_[slot];
    Collider* c = e.collider;
    // The collider's transform never changes: asked for once, at the first build.
    Transform* t = e.transform ? e.transform : c->transform();
    e.transform = t;
    e.gameObject = c->gameObject();
    e.parent = t->parent();
    e.version = version;
    Placement at;
    Place(*t, c->center, at);
    if (moveOnly && MoveFramed(e, at)) {
        grid_.Update(slot, e);
        if (!e.trigger) NoteSolid(slot);
        return;
    }
    if (!moveOnly) {
        set.Read();
        set.See(bits_[slot]);
        e.trigger = set.trigger;
        e.layer = set.layer;
    }
    std::string problem;
    Shape s;
    ShapeFrame frame;
    bool ok = c->BuildFramedShape(at, s, &problem, &frame);
    e.frame = ShapeFrame{};
    if (ok) {
        const Bounds b = s.bounds();
        if (!Finite(b.center) || !Finite(b.extents)) {
            ok = false;
            problem = "has a shape that is not finite";
        } else {
            e.shape = s;
            e.box = b;
            e.frame = frame;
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
        grid_.Remove(slot);
        return;
    }
    e.valid = true;
    grid_.Update(slot, e);
    if (!e.trigger) NoteSolid(slot);
}

bool PhysicsWorld::Refresh(int slot, bool settingsChanged) {
    Entry& e = entries_[slot];
    const Transform* t = e.transform;
    const std::uint64_t version = t->version();
    const bool reparented = t->parent() != e.parent;
    if (version == e.version && !reparented && !settingsChanged) return false;
    // Only a new parent somewhere (or a body added or removed: RefreshBodies) changes the body.
    if (reparented || reparentsSeen_ != Transform::reparents) e.body = e.collider->attachedRigidbody();
    TrackMover(slot);
    Rebuild(slot, version, !settingsChanged);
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
    FlushWaiting();
    if (bodiesChanged_) RefreshBodies();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live) Refresh(static_cast<int>(i));
    for (int slot : moved_) entries_[slot].moved = false;
    moved_.clear();
}

void PhysicsWorld::SweepSettings() {
    // The colliders and objects lie all over memory and little else of them is read this frame:
    // ask for them a few slots ahead, so their loads overlap instead of waiting one by one.
    // (The kind's own fields follow the base's, maybe on the next line.)
    constexpr std::size_t kAhead = 16;
    const std::size_t n = bits_.size();
    auto fetch = [](const SettingsBits& ahead) {
        if (!ahead.fields) return;
        __builtin_prefetch(ahead.fields);
        __builtin_prefetch(ahead.fields + ahead.numbers + 15);
        __builtin_prefetch(&ahead.gameObject->layer);
    };
    for (std::size_t i = 0; i < std::min(n, kAhead); ++i) fetch(bits_[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) fetch(bits_[i + kAhead]);
        if (!bits_[i].fields || bits_[i].Same()) continue;
        const Settings& set = settings_[i];
        if (set.Changed()) Refresh(static_cast<int>(i), true);
        else if (!bits_[i].unsure) set.See(bits_[i]);  // only some bits: a minus zero for a zero
    }
}

bool PhysicsWorld::SweepOncePerFrame() {
    const std::uint64_t frame = World::Get().frameIndex();
    if (frame == lastSweepFrame_) return false;
    lastSweepFrame_ = frame;
    SweepSettings();
    return true;
}

void PhysicsWorld::Sync() {
    FlushWaiting();
    if (bodiesChanged_) RefreshBodies();
    RefreshMoved(SweepOncePerFrame(), false);
    reparentsSeen_ = Transform::reparents;
}

void PhysicsWorld::RefreshMoved(bool swept, bool triggersWait) {
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        const int slot = moved_[i];
        Entry& e = entries_[slot];
        if (!e.moved) continue;
        e.moved = false;
        if (!e.live) continue;
        // Right after a sweep every collider's settings are known to be those of its shape.
        const std::size_t s = static_cast<std::size_t>(slot);
        const bool changed = !swept && !bits_[s].Same() && settings_[s].Changed();
        if (triggersWait && !changed && e.trigger) waiting_.push_back({slot, e.id});
        else Refresh(slot, changed);
    }
    moved_.clear();
}

}  // namespace physics_detail
