// Broad phase: the uniform grid over world space, and the candidate lists drawn from it.
//
// Every valid entry sits in the cells its box touches, or in the oversize list that every lookup
// tests; the grid keeps a copy of its box and trigger flag by slot, so a lookup reads the entries
// only of the colliders it meets, and for each collider the others in its cells, so the lookups
// around a collider (its trigger and contact candidates) skip the cells while nobody enters or
// leaves them. Candidates gives each live, valid entry whose box meets the asked box once, sorted by
// instance id, so everything decided from it comes out in the same order on every run and under
// every start order. Why a grid: the levels are many small colliders spread over flat ground;
// 4 m cells keep a lookup to a few cells, and a collider that moves within its cells costs a copy
// of its box.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace physics_detail {

CellTable::Bucket& CellTable::At(std::uint64_t key) {
    if ((used_ + 1) * 2 > buckets_.size()) {
        // Grow to keep the table at most half full (the items stay where they are).
        std::vector<Bucket> old = std::move(buckets_);
        const std::size_t size = std::max<std::size_t>(64, old.size() * 2);
        buckets_.assign(size, Bucket{});
        mask_ = size - 1;
        shift_ = 64u - static_cast<unsigned>(std::countr_zero(size));
        for (const Bucket& b : old) {
            if (b.key == kNone) continue;
            std::size_t j = Home(b.key);
            while (buckets_[j].key != kNone) j = (j + 1) & mask_;
            buckets_[j] = b;
        }
    }
    std::size_t i = Home(key);
    for (; buckets_[i].key != kNone; i = (i + 1) & mask_)
        if (buckets_[i].key == key) return buckets_[i];
    buckets_[i].key = key;
    ++used_;
    return buckets_[i];
}

void CellTable::Add(std::uint64_t key, int slot) {
    Bucket& b = At(key);
    if (b.count == b.capacity) {
        // Into a block twice the size at the pool's end: the blocks a cell left add up to less
        // than the one it holds, so at most half the pool lies unused.
        const std::uint32_t capacity = std::max<std::uint32_t>(4, b.capacity * 2);
        const std::size_t begin = items_.size();
        items_.resize(begin + capacity);
        std::copy_n(items_.begin() + b.begin, b.count, items_.begin() + static_cast<std::ptrdiff_t>(begin));
        b.begin = static_cast<std::uint32_t>(begin);
        b.capacity = capacity;
    }
    items_[b.begin + b.count] = slot;
    ++b.count;
}

void CellTable::Remove(std::uint64_t key, int slot) {
    const std::size_t i = IndexOf(key);
    if (i == kMissing) return;
    Bucket& b = buckets_[i];
    int* at = items_.data() + b.begin;
    for (std::uint32_t k = 0; k < b.count; ++k)
        if (at[k] == slot) {
            at[k] = at[b.count - 1];
            --b.count;
            return;
        }
}

int Grid::CellOf(float v) {
    // floor(v / kCell) held to +-1e6 (NaN to the low end). The cell is a power of two, so the
    // product is the quotient exactly; inside the range, truncation stepped down is the floor.
    const float x = v * (1.0f / kCell);
    if (x > -1.0e6f && x < 1.0e6f) {
        const int i = static_cast<int>(x);
        return x < static_cast<float>(i) ? i - 1 : i;
    }
    return x >= 1.0e6f ? 1000000 : -1000000;
}

void Grid::CellRange(const Bounds& box, int lo[3], int hi[3]) {
    const Vector3 mn = box.min(), mx = box.max();
    for (int i = 0; i < 3; ++i) {
        lo[i] = CellOf(mn[i]);
        hi[i] = CellOf(mx[i]);
    }
}

void Grid::Gather(int slot, Near& n) {
    n.known = true;
    n.count = 0;
    if (++gathering_ == 0) {
        std::fill(gathered_.begin(), gathered_.end(), 0u);
        gathering_ = 1;
    }
    gathered_[static_cast<std::size_t>(slot)] = gathering_;
    auto add = [&](int s) {
        std::uint32_t& g = gathered_[static_cast<std::size_t>(s)];
        if (g == gathering_) return;
        g = gathering_;
        if (n.count < Near::kSlots) n.slots[n.count] = s;
        ++n.count;
    };
    for (int s : oversize_) add(s);
    const Place& p = places_[static_cast<std::size_t>(slot)];
    for (int x = p.lo[0]; x <= p.hi[0] && n.count <= Near::kSlots; ++x)
        for (int y = p.lo[1]; y <= p.hi[1] && n.count <= Near::kSlots; ++y)
            for (int z = p.lo[2]; z <= p.hi[2] && n.count <= Near::kSlots; ++z)
                for (int s : cells_.Find(Key(x, y, z))) add(s);
}

namespace {

void EdgesOf(const int lo[3], const int hi[3], float edges[3][4]) {
    for (int i = 0; i < 3; ++i) {
        edges[i][0] = static_cast<float>(lo[i]);
        edges[i][1] = static_cast<float>(lo[i] + 1);
        edges[i][2] = static_cast<float>(hi[i]);
        edges[i][3] = static_cast<float>(hi[i] + 1);
    }
}

// Each corner's quotient (the one CellOf takes) in [cell, cell + 1): CellOf gives that cell (the
// floor, or the clamp at +-1e6, which is what a cell out there holds). NaN says no. All twelve
// comparisons are made, so the answer costs no branch on each.
bool WithinEdges(const Bounds& box, const float edges[3][4]) {
    const Vector3 mn = box.min(), mx = box.max();
    int within = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = mn[i] * (1.0f / Grid::kCell), b = mx[i] * (1.0f / Grid::kCell);
        within &= int{a >= edges[i][0]} & int{a < edges[i][1]} & int{b >= edges[i][2]} & int{b < edges[i][3]};
    }
    return within != 0;
}

}  // namespace

void Grid::Insert(int slot, const Entry& e) {
    Place& p = PlaceOf(slot);
    CellRange(e.box, p.lo, p.hi);
    EdgesOf(p.lo, p.hi, p.edges);
    const long count = static_cast<long>(p.hi[0] - p.lo[0] + 1) * (p.hi[1] - p.lo[1] + 1) * (p.hi[2] - p.lo[2] + 1);
    p.inGrid = true;
    SetItem(slot, e);
    if (count > kMaxCells || count <= 0) {
        p.oversize = true;
        oversize_.push_back(slot);
        AllUnknown();
        return;
    }
    p.oversize = false;
    nears_[static_cast<std::size_t>(slot)].known = false;
    for (int x = p.lo[0]; x <= p.hi[0]; ++x)
        for (int y = p.lo[1]; y <= p.hi[1]; ++y)
            for (int z = p.lo[2]; z <= p.hi[2]; ++z) {
                const std::uint64_t key = Key(x, y, z);
                Unknown(key);
                cells_.Add(key, slot);
            }
    for (int i = 0; i < 3; ++i) {
        if (!any_ || p.lo[i] < usedLo_[i]) usedLo_[i] = p.lo[i];
        if (!any_ || p.hi[i] > usedHi_[i]) usedHi_[i] = p.hi[i];
    }
    any_ = true;
}

void Grid::Remove(int slot) {
    if (static_cast<std::size_t>(slot) >= places_.size()) return;
    Place& p = places_[static_cast<std::size_t>(slot)];
    if (!p.inGrid) return;
    p.inGrid = false;
    if (p.oversize) {
        oversize_.erase(std::remove(oversize_.begin(), oversize_.end(), slot), oversize_.end());
        AllUnknown();
        return;
    }
    for (int x = p.lo[0]; x <= p.hi[0]; ++x)
        for (int y = p.lo[1]; y <= p.hi[1]; ++y)
            for (int z = p.lo[2]; z <= p.hi[2]; ++z) {
                const std::uint64_t key = Key(x, y, z);
                Unknown(key);
                cells_.Remove(key, slot);
            }
}

bool Grid::SameCells(const Bounds& box, const int lo[3], const int hi[3]) {
    float edges[3][4];
    EdgesOf(lo, hi, edges);
    return WithinEdges(box, edges);
}

void Grid::Update(int slot, const Entry& e) {
    Place& p = PlaceOf(slot);
    if (!p.inGrid) return Insert(slot, e);
    bool same = !p.oversize && WithinEdges(e.box, p.edges);
    if (!same && !p.oversize) {
        int lo[3], hi[3];
        CellRange(e.box, lo, hi);
        same = lo[0] == p.lo[0] && lo[1] == p.lo[1] && lo[2] == p.lo[2] && hi[0] == p.hi[0] && hi[1] == p.hi[1] &&
               hi[2] == p.hi[2];
    }
    if (!same) {
        Remove(slot);
        Insert(slot, e);
        return;
    }
    // In the same cells: only the box changes.
    SetItem(slot, e);
}

void Grid::Clear() {
    cells_.Clear();
    oversize_.clear();
    places_.clear();
    items_.clear();
    nears_.clear();
    gathered_.clear();
    gathering_ = 0;
    visit_ = 0;
    any_ = false;
}

void PhysicsWorld::UnsortedCandidates(const Bounds& box, std::vector<int>& out) {
    out.clear();
    int lo[3], hi[3];
    Grid::CellRange(box, lo, hi);
    grid_.NewVisit();
    grid_.ForEachNewIn(lo, hi, Corners(box), [&](int s, const GridItem&) {
        const Entry& o = entries_[s];
        if (o.live && o.valid) out.push_back(s);
    });
}

void PhysicsWorld::SolidCandidatesNear(int slot, const Bounds& box, std::vector<int>& out) {
    out.clear();
    int lo[3], hi[3];
    Grid::CellRange(box, lo, hi);
    const Corners corners(box);
    auto take = [&](int s, const GridItem& it) {
        if (it.trigger) return;
        const Entry& o = entries_[s];
        if (o.live && o.valid) out.push_back(s);
    };
    grid_.NewVisit();
    grid_.Mark(slot);
    // Mostly the cells of the entry's own box, whose colliders the grid keeps at hand.
    if (grid_.InCells(slot, lo, hi)) grid_.ForEachNewNear(slot, corners, take);
    else grid_.ForEachNewIn(lo, hi, corners, take);
}

void PhysicsWorld::Candidates(const Bounds& box, std::vector<int>& out) {
    UnsortedCandidates(box, out);
    // Usually a handful: an insertion sort on the ids (ids are unique, so any sort gives this order).
    if (out.size() > 24) {
        std::sort(out.begin(), out.end(), [&](int x, int y) { return entries_[x].id < entries_[y].id; });
        return;
    }
    for (std::size_t i = 1; i < out.size(); ++i) {
        const int s = out[i];
        const std::uint64_t id = entries_[s].id;
        std::size_t j = i;
        for (; j > 0 && entries_[out[j - 1]].id > id; --j) out[j] = out[j - 1];
        out[j] = s;
    }
}

void PhysicsWorld::TriggerCandidatesOf(int slot, std::vector<int>& out) {
    const Entry& e = entries_[slot];
    out.clear();
    // The entry itself and its partners count as met already, so they are passed over.
    grid_.NewVisit();
    grid_.Mark(slot);
    for (const PairSet::Link& l : triggers_.Of(slot)) grid_.Mark(l.other);
    const bool trigger = e.trigger;
    grid_.ForEachNewNear(slot, Corners(e.box), [&](int s, const GridItem& it) {
        if (!trigger && !it.trigger) return;
        const Entry& o = entries_[s];
        if (o.live && o.valid) out.push_back(s);
    });
}

}  // namespace physics_detail
