#pragma once
// The physics state of one World: the registered colliders and bodies, the broadphase grid, the
// overlapping trigger pairs and touching contact pairs, and the step. Internal to physics; game
// code uses Physics, the colliders, Rigidbody and CharacterController.
//
// One class, its work in one file per job: registration and sync (physics_world.cpp), the grid
// (physics_broad_phase.cpp), trigger and contact pairs with their events (physics_pairs.cpp), the
// step and the bodies (physics_step.cpp), ray casts and overlaps (physics_queries.cpp) and the
// character capsule (character_mover.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/shapes.h"

namespace physics_detail {

// What the grid's lookups read of every entry they meet comes first, on one cache line.
struct alignas(64) Entry {
    Bounds box;
    std::uint64_t id = 0;  // the collider's instance id: orders everything
    std::uint32_t stamp = 0;
    bool live = false;
    bool valid = false;
    bool trigger = false;
    bool dirty = false;  // changed since the last step looked at its pairs
    int layer = 0;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    bool warned = false;
    bool controller = false;
    Shape shape;
    bool unturnedBox = false;  // a box along the world's axes (HoldsWhole may answer for it)
    // What the shape was built from, to see changes.
    Transform* transform = nullptr;  // the collider's own, which never changes
    GameObject* gameObject = nullptr;
    Transform* parent = nullptr;
    std::uint64_t version = ~0ull;
    ShapeFrame frame;     // of the last shape built (form None when it cannot be moved without building)
    Ref<Rigidbody> body;  // attached body, refreshed when bodies or the hierarchy change
    // Movement bookkeeping.
    bool mover = false;        // listed in movers_: it has a body or is a character
    bool moved = false;        // listed in moved_: its transform or an ancestor moved since the last sync
    int nextOnTransform = -1;  // the next collider on the same transform (TransformSlots), or -1
};

// The registered colliders of each watched transform, for its move reports: open addressing on
// the transform's address, each key holding the first of its colliders' slots, which link on
// through Entry::nextOnTransform in the order they registered. A move report is then a multiply,
// a shift and usually one probe.
class TransformSlots {
public:
    int First(const Transform* t) const {
        const std::size_t i = IndexOf(t);
        return i == kMissing ? -1 : heads_[i];
    }
    void Add(const Transform* t, int slot, std::vector<Entry>& entries);
    void Remove(const Transform* t, int slot, std::vector<Entry>& entries);

private:
    static constexpr std::size_t kMissing = ~std::size_t{0};
    std::size_t Home(const Transform* t) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t IndexOf(const Transform* t) const {
        if (keys_.empty()) return kMissing;
        for (std::size_t i = Home(t);; i = (i + 1) & mask_) {
            if (keys_[i] == t) return i;
            if (!keys_[i]) return kMissing;
        }
    }
    void Grow();
    std::vector<const Transform*> keys_;  // nullptr: a free place
    std::vector<int> heads_;
    std::size_t used_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 63;
};

// What the once-a-frame look for changed settings compares of a slot first, word for word: the
// 16 bytes from the collider's flag (the flag and the centre), the 16 that end with its kind's
// numbers (and begin with its registration, which stays while it is registered), and its
// object's layer, as they were when last seen. The same words, and nothing has changed; only
// when some differ are the settings compared as numbers (Settings::Changed). It reads every kind
// the same way, without asking which: telling the kinds apart cost more than the comparing.
struct SettingsBits {
    const char* fields = nullptr;  // the collider's flag; none for a free slot
    const GameObject* gameObject = nullptr;
    std::int16_t numbers = 0;  // where the 16 bytes ending with the kind's numbers start, from `fields`
    // The words say nothing: a kind read through ShapeParams, or a number equal to nothing (NaN),
    // which differs at every look.
    bool unsure = true;
    int layer = 0;
    std::uint64_t words[4] = {0, 0, 0, 0};

    bool Same() const;  // the words are those last seen (so the settings are too)
};

// A collider's own settings, as the shape was last built from them, packed by slot so the
// once-a-frame look for changes reads only these and the collider's fields. The built-in kinds
// are read field by field; any other through ShapeParams.
struct Settings {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Controller, Other };
    const Collider* collider = nullptr;  // none for a free slot
    const GameObject* gameObject = nullptr;
    Kind kind = Kind::Other;
    bool trigger = false;
    int layer = 0;
    Vector3 center{0, 0, 0};
    float params[6] = {0, 0, 0, 0, 0, 0};

    static Kind KindOf(const Collider& c);
    void Watch(const Collider* c, SettingsBits& bits);  // a new slot's
    void Read();                                        // from the collider
    bool Changed() const;                               // the collider's differ from these
    void See(SettingsBits& bits) const;                 // the words as they are now, these just read or unchanged
};

// A box as the grid's lookups compare boxes: its min() and max().
struct Corners {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    Corners() = default;
    explicit Corners(const Bounds& b) {
        const Vector3 mn = b.min(), mx = b.max();
        for (int i = 0; i < 3; ++i) {
            lo[i] = mn[i];
            hi[i] = mx[i];
        }
    }
    // Bounds::Intersects on the same corners.
    bool Meets(const Corners& o) const {
        return lo[0] <= o.hi[0] && o.lo[0] <= hi[0] && lo[1] <= o.hi[1] && o.lo[1] <= hi[1] && lo[2] <= o.hi[2] &&
               o.lo[2] <= hi[2];
    }
};

// What the grid's lookups read of each collider in it: its box and whether it is a trigger,
// copied from its entry whenever the grid is told the box changed, and kept side by side by slot
// so a lookup decides who is near without reading the entries of those who are not.
struct GridItem {
    Corners box;
    std::uint32_t trigger = 0;
    std::uint32_t mark = 0;  // the lookup that last met it
};

// The slots of one cell, in the order they were added.
struct CellSlots {
    const int* first = nullptr;
    const int* last = nullptr;
    const int* begin() const { return first; }
    const int* end() const { return last; }
};

// The grid's cells by key, all in one store: open addressing in a power-of-two table of
// buckets (a lookup is a multiply, a shift and usually one probe, and the bucket says where the
// cell's slots lie), the slots of every cell in blocks of one pool. A cell that outgrows its block
// moves to a block twice the size at the pool's end. Cells once made stay, empty, until Clear.
class CellTable {
public:
    CellSlots Find(std::uint64_t key) const {
        const std::size_t i = IndexOf(key);
        if (i == kMissing) return {};
        const int* at = items_.data() + buckets_[i].begin;
        return {at, at + buckets_[i].count};
    }
    void Add(std::uint64_t key, int slot);
    // Takes `slot` out (the last one moves into its place).
    void Remove(std::uint64_t key, int slot);
    void Clear() {
        buckets_.clear();
        items_.clear();
        used_ = 0;
        mask_ = 0;
        shift_ = 63;
    }

private:
    struct Bucket {
        std::uint64_t key = kNone;
        std::uint32_t begin = 0, count = 0, capacity = 0;
    };
    static constexpr std::uint64_t kNone = ~0ull;  // no key has every bit set
    static constexpr std::size_t kMissing = ~std::size_t{0};
    // The top bits of the product, which every bit of the key reaches.
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t IndexOf(std::uint64_t key) const {
        if (buckets_.empty()) return kMissing;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            if (buckets_[i].key == key) return i;
            if (buckets_[i].key == kNone) return kMissing;
        }
    }
    Bucket& At(std::uint64_t key);
    std::vector<Bucket> buckets_;
    std::vector<int> items_;
    std::size_t used_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 63;
};

// A uniform grid over world space; colliders too big for it go to a list tested by every query.
// The grid keeps each collider's cells itself, and a mark per collider so a lookup meets each
// collider once however many cells hold it.
class Grid {
public:
    static constexpr float kCell = 4.0f;  // a power of two (CellOf relies on it)
    static constexpr long kMaxCells = 512;

    // These read e.box and e.trigger: Update must follow every change of either.
    void Insert(int slot, const Entry& e);
    void Remove(int slot);
    void Update(int slot, const Entry& e);
    void Clear();

    const std::vector<int>& oversize() const { return oversize_; }

    // A new lookup: no collider is marked.
    void NewVisit() {
        if (++visit_ == 0) {
            for (GridItem& it : items_) it.mark = 0;
            visit_ = 1;
        }
    }
    // Marks a collider as met in this lookup (one the grid never held is not).
    void Mark(int slot) {
        if (static_cast<std::size_t>(slot) < items_.size()) items_[static_cast<std::size_t>(slot)].mark = visit_;
    }
    // Calls fn(slot, item) once for each collider not yet marked in this lookup whose box meets
    // `box`, in the cells [lo, hi] or the oversize list, marking each it meets.
    template <class F>
    void ForEachNewIn(const int lo[3], const int hi[3], const Corners& box, F&& fn) {
        auto visit = [&](int s) {
            GridItem& it = items_[static_cast<std::size_t>(s)];
            if (it.mark == visit_) return;
            it.mark = visit_;
            if (it.box.Meets(box)) fn(s, it);
        };
        for (int s : oversize_) visit(s);
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    for (int s : cells_.Find(Key(x, y, z))) visit(s);
    }
    // Whether the cells [lo, hi] are those a collider in the grid was put in by its box.
    bool InCells(int slot, const int lo[3], const int hi[3]) const {
        if (static_cast<std::size_t>(slot) >= places_.size()) return false;
        const Place& p = places_[static_cast<std::size_t>(slot)];
        return p.inGrid && p.lo[0] == lo[0] && p.lo[1] == lo[1] && p.lo[2] == lo[2] && p.hi[0] == hi[0] &&
               p.hi[1] == hi[1] && p.hi[2] == hi[2];
    }
    // The same for the cells a collider in the grid was put in by its box (for an oversize one,
    // those its box covers, none of which holds it), the collider itself left out. The colliders
    // of a collider's cells are kept for it until one enters or leaves them.
    template <class F>
    void ForEachNewNear(int slot, const Corners& box, F&& fn) {
        if (static_cast<std::size_t>(slot) >= places_.size() || !places_[static_cast<std::size_t>(slot)].inGrid) {
            const int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
            return ForEachNewIn(lo, hi, box, fn);
        }
        const Place& p = places_[static_cast<std::size_t>(slot)];
        // An oversize collider is in none of its cells, so nothing tells it when they change.
        if (p.oversize) return ForEachNewIn(p.lo, p.hi, box, fn);
        Near& n = nears_[static_cast<std::size_t>(slot)];
        if (!n.known) Gather(slot, n);
        if (n.count > Near::kSlots) return ForEachNewIn(p.lo, p.hi, box, fn);
        for (std::uint32_t k = 0; k < n.count; ++k) {
            const int s = n.slots[k];
            GridItem& it = items_[static_cast<std::size_t>(s)];
            if (it.mark == visit_) continue;
            it.mark = visit_;
            if (it.box.Meets(box)) fn(s, it);
        }
    }

    // Walks the cells along a ray, nearest first: fn(slots of the cell, t at which the ray leaves
    // it) returns false to stop. Oversize colliders are not included.
    template <class F>
    void ForEachAlong(const Vector3& origin, const Vector3& dir, float maxDistance, F&& fn) const;

    static void CellRange(const Bounds& box, int lo[3], int hi[3]);
    // Whether CellRange(box) gives [lo, hi], where lo and hi are cells CellRange gave: true
    // only when it does (a false may send the caller to CellRange for the same answer).
    static bool SameCells(const Bounds& box, const int lo[3], const int hi[3]);
    static int CellOf(float v);
    static std::uint64_t Key(int x, int y, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x) & 0x1FFFFF) << 42) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y) & 0x1FFFFF) << 21) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(z) & 0x1FFFFF));
    }

private:
    // Where a collider sits: its cells [lo, hi] per axis, or the oversize list.
    struct Place {
        int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
        bool inGrid = false;
        bool oversize = false;
        // Per axis the numbers SameCells compares the corners' quotients with: lo, lo + 1, hi, hi + 1.
        float edges[3][4] = {};
    };
    // The other colliders in the cells of one (those in the oversize list first), known until
    // a collider enters or leaves one of those cells or the list; count past kSlots: too many.
    struct alignas(64) Near {
        static constexpr std::uint32_t kSlots = 14;
        bool known = false;
        std::uint32_t count = 0;
        int slots[kSlots] = {};
    };
    // Forgets what is known of the cell's colliders (or, for the oversize list, of every one).
    void Unknown(std::uint64_t key) {
        for (int s : cells_.Find(key)) nears_[static_cast<std::size_t>(s)].known = false;
    }
    void AllUnknown() {
        for (Near& n : nears_) n.known = false;
    }
    Place& PlaceOf(int slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        if (i >= places_.size()) {
            places_.resize(i + 1);
            items_.resize(i + 1);
            nears_.resize(i + 1);
            gathered_.resize(i + 1, 0u);
        }
        return places_[i];
    }
    void Gather(int slot, Near& n);
    void SetItem(int slot, const Entry& e) {
        GridItem& it = items_[static_cast<std::size_t>(slot)];
        it.box = Corners(e.box);
        it.trigger = e.trigger ? 1u : 0u;
    }
    CellTable cells_;
    std::vector<int> oversize_;
    std::vector<Place> places_;            // by slot
    std::vector<GridItem> items_;          // by slot
    std::vector<Near> nears_;              // by slot
    std::vector<std::uint32_t> gathered_;  // by slot: the Gather that last met it
    std::uint32_t gathering_ = 0;
    std::uint32_t visit_ = 0;
    bool any_ = false;
    int usedLo_[3] = {0, 0, 0}, usedHi_[3] = {-1, -1, -1};
};

template <class F>
void Grid::ForEachAlong(const Vector3& origin, const Vector3& dir, float maxDistance, F&& fn) const {
    if (!any_) return;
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
        if (!fn(cells_.Find(Key(cell[0], cell[1], cell[2])), tExit)) return;
        if (tExit > t1) return;
        const int axis = tMax[0] <= tMax[1] ? (tMax[0] <= tMax[2] ? 0 : 2) : (tMax[1] <= tMax[2] ? 1 : 2);
        cell[axis] += step[axis];
        if (cell[axis] < usedLo_[axis] || cell[axis] > usedHi_[axis]) return;
        tMax[axis] += tDelta[axis];
    }
}

// The layer matrix of Physics::IgnoreLayerCollision: bit j of entry i set when layers i and j
// do not meet.
extern std::array<std::uint32_t, 32> ignoreMatrix;

// Whether colliders on these layers meet (asked for every pair looked at, so read in place).
inline bool LayersMeet(int a, int b) {
    const int x = a >= 0 && a < 32 ? a : 0;
    const int y = b >= 0 && b < 32 ? b : 0;
    return ((ignoreMatrix[static_cast<std::size_t>(x)] >> y) & 1u) == 0;
}
// The layers a layer does not meet, bit j for layer j (its row of that matrix).
std::uint32_t IgnoredLayersOf(int layer);

inline Bounds Grow(Bounds b, float by) {
    b.extents += Vector3(by);
    return b;
}

// How a collider is named in warnings.
std::string Describe(const Collider& c);

// Two colliders by instance id, the lower first: the order pairs and their events are decided in.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    friend bool operator==(const PairKey& x, const PairKey& y) { return x.a == y.a && x.b == y.b; }
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
};

// The pairs of one kind (overlapping triggers, or touching contacts), with the list of each
// collider's own, so a step looks only at the pairs of the colliders that changed.
class PairSet {
public:
    struct Pair {
        PairKey key;
        int slotA = -1, slotB = -1;  // slotA holds key.a
        Ref<Collider> a, b;
        bool live = false;
    };

    // One of a collider's pairs: its index into at(), and the slot of the other collider.
    struct Link {
        int pair = -1;
        int other = -1;
    };

    // Whether the colliders in these slots are a pair (a slot holds one collider, so its pairs
    // are told apart by the other's slot without reading the pairs themselves).
    bool Has(int slotA, int slotB) const;
    void Add(const PairKey& key, int slotA, int slotB, Collider* a, Collider* b);
    void Remove(int pair);
    // The pairs a collider is in.
    const std::vector<Link>& Of(int slot) const {
        static const std::vector<Link> kNone;
        return static_cast<std::size_t>(slot) < bySlot_.size() ? bySlot_[static_cast<std::size_t>(slot)] : kNone;
    }
    const Pair& at(int pair) const { return pool_[static_cast<std::size_t>(pair)]; }

private:
    std::vector<Pair> pool_;
    std::vector<int> free_;
    std::vector<std::vector<Link>> bySlot_;
};

struct MoveResult {
    Vector3 delta{0, 0, 0};
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool moved = false;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(std::uint64_t id) : id_(id) {}
    ~PhysicsWorld();

    // The physics of the World in use, made at the first call after an engine reset.
    static PhysicsWorld& Current();
    // The current physics state without creating one (for teardown paths).
    static PhysicsWorld* Peek();
    // The engine's: the state goes at a reset (the next Current() makes a fresh one); a fixed
    // step steps the current state, if there is one.
    static void Drop();
    static void StepCurrent();

    std::uint64_t id() const { return id_; }

    void Register(Collider* c);
    void Unregister(Collider* c);  // the overlaps it had end with exits at the next step
    // Teardown without events; `objectAlive` false when its object is being freed.
    void Forget(Collider* c, bool objectAlive = true);
    void RegisterBody(Rigidbody* rb);
    void UnregisterBody(Rigidbody* rb);

    // Every collider looked at again (Physics::SyncTransforms).
    void SyncAll();
    // What changed since the last sync: the moved colliders, and once a frame every collider's
    // settings (trigger, centre, size, layer), which game code sets without telling physics.
    void Sync();
    void SyncForQuery() { Sync(); }
    // A capsule move's sync: Sync, but a moved trigger (which no capsule meets) is left for the
    // next sync, which refreshes it as this one would have (FlushWaiting).
    void SyncForMove();
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                                       bool triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& p, float r, int mask, bool triggers);
    MoveResult MoveCapsule(CharacterController& cc, const Vector3& motion);

    void WarnOnce(const std::string& key, const std::string& text);

private:
    struct ContactInfo {
        Ref<Collider> a, b;
        std::uint64_t idA = 0, idB = 0;
        Vector3 normal{0, 0, 0};  // from b toward a
        Vector3 point{0, 0, 0};
        float separation = 0;
        Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };
    struct Exit {
        Ref<Collider> a, b;
        std::uint64_t idA = 0, idB = 0;
    };
    struct Snapshot {
        std::string name, tag;
        int layer = 0;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        std::unique_ptr<Component> clone;
    };

    // True when the shape or its inputs changed; `settingsChanged` when the settings were just
    // compared (Settings::Changed).
    bool Refresh(int slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        return Refresh(slot, !bits_[i].Same() && settings_[i].Changed());
    }
    bool Refresh(int slot, bool settingsChanged);
    // The shape built anew from the collider's transform (at `version`); `moveOnly` when the
    // settings are those of the last build, so a shape whose rotation and scale stay only moves.
    void Rebuild(int slot, std::uint64_t version, bool moveOnly);
    void MarkDirty(int slot);
    void MovedInPlace(CharacterController& cc);
    void CollectCarried(const Transform* t, std::vector<int>& out) const;
    void RefreshBodies();
    // The sweep of the settings at the first sync of a frame; true when it swept.
    bool SweepOncePerFrame();
    // The moved colliders refreshed, their settings compared unless just `swept`; with
    // `triggersWait` a moved trigger whose settings stay is left waiting (SyncForMove).
    void RefreshMoved(bool swept, bool triggersWait);
    // The triggers a capsule move left waiting, refreshed as that move's sync would have refreshed
    // them: to where they stand with the settings they had (then known to be their shape's). One
    // moved again since is left to the sync's own look at it. First thing in every sync.
    void FlushWaiting();
    // Every solid collider built anew is listed here, the last kSolidNotes of them, so a capsule
    // move can tell that no solid has come near since its last move without asking the grid.
    // Rebuild notes it, so an entry's box, shape, validity, trigger flag and layer change only there.
    void NoteSolid(int slot) { solidNotes_[solidsNoted_++ % kSolidNotes] = slot; }
    void TrackMover(int slot);
    void SweepSettings();
    static void OnTransformMoved(Transform* t);
    void IntegrateBodies(float dt);
    void UpdateTriggerPairs(const std::vector<int>& dirty, std::vector<Exit>& exits, std::vector<Exit>& enters);
    void UpdateContactPairs(const std::vector<int>& dirty, std::vector<ContactInfo>& contacts);
    bool TriggerInteracts(const Entry& x, const Entry& y) const;
    bool ContactInteracts(const Entry& x, const Entry& y) const;
    bool SolidFor(const Entry& mover, const Entry& other) const;
    float ContactMargin(const Entry& e) const;
    Vector3 VelocityOf(const Entry& e) const;
    void Candidates(const Bounds& box, std::vector<int>& out);
    // The same entries in no set order, for callers whose outcome does not hang on it.
    void UnsortedCandidates(const Bounds& box, std::vector<int>& out);
    // The entries other than the one in `slot` that UnsortedCandidates(box) gives and that are not
    // triggers, where `box` is about the entry's own.
    void SolidCandidatesNear(int slot, const Bounds& box, std::vector<int>& out);
    // The entries a valid entry may start a trigger pair with: those of Candidates(e.box) that
    // are not yet its partners and of which one of the two is a trigger, in no set order.
    void TriggerCandidatesOf(int slot, std::vector<int>& out);
    void RemovePairsOf(int slot, bool withExits);
    void Deliver(std::vector<Exit>& departures, std::vector<Exit>& exits, std::vector<Exit>& enters,
                 std::vector<ContactInfo>& contacts);
    Collider* Resolve(const Ref<Collider>& ref, std::uint64_t id,
                      std::map<std::uint64_t, std::unique_ptr<GameObject>>& ghosts);
    bool ValidBody(Rigidbody* rb) const;

    std::uint64_t id_;
    std::vector<Entry> entries_;
    std::vector<Settings> settings_;  // by slot, beside entries_
    std::vector<SettingsBits> bits_;  // by slot: what the look for changed settings compares first
    std::vector<int> free_;
    std::vector<int> movers_;
    std::vector<int> moved_;
    TransformSlots byTransform_;
    std::uint64_t reparentsSeen_ = 0;
    std::uint64_t registrations_ = 0;  // colliders registered and forgotten, counted
    std::vector<int> dirtyList_;
    Grid grid_;
    PairSet triggers_;
    PairSet contacts_;
    std::vector<int> gone_;  // scratch: the pairs a step ends
    std::vector<Exit> departures_;
    std::map<std::uint64_t, Snapshot> snapshots_;
    std::map<std::uint64_t, Ref<Rigidbody>> bodies_;
    bool bodiesChanged_ = true;
    std::uint64_t lastSweepFrame_ = ~0ull;
    bool inStep_ = false;
    int delivering_ = 0;
    std::uint32_t stamp_ = 0;
    void NewStamp();
    bool FirstQueryVisit(Entry& e, int mask, bool triggers) const;
    RaycastHit HitOf(int slot, const Vector3& origin, const Vector3& dir, float t, const Vector3& normal) const;
    std::set<std::string> warned_;
    std::vector<int> scratch_;
    struct Waiting {
        int slot = -1;
        std::uint64_t id = 0;
    };
    std::vector<Waiting> waiting_;  // the triggers a capsule move left to the next sync
    static constexpr std::size_t kSolidNotes = 64;
    std::uint64_t solidsNoted_ = 0;
    int solidNotes_[kSolidNotes] = {};
    bool QuietSince(const MoveMemo& memo, const Entry& self) const;
    // Kept between steps so a step allocates nothing once the scene has settled.
    std::vector<Exit> exits_, enters_, leaving_;
    std::vector<ContactInfo> newContacts_;
    std::vector<std::pair<std::uint64_t, int>> bodySlots_;  // (body id, solid collider slot)
    std::vector<int> near_, mine_;
    std::vector<Shape> bodyShapes_;
};

}  // namespace physics_detail
