// Broad phase: the uniform grid over world space, and the candidate lists drawn from it.
//
// Every valid entry sits in the cells its box touches, or in the oversize list that every lookup
// tests. Candidates gives each live, valid entry whose box meets the asked box once, sorted by
// instance id, so everything decided from it comes out in the same order on every run and under
// every start order. Why a grid: the levels are many small colliders spread over flat ground;
// 4 m cells keep a lookup to a few cells, and a collider that moves within its cells costs nothing.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace physics_detail {

std::vector<int>& CellTable::At(std::uint64_t key) {
    if ((used_ + 1) * 2 > keys_.size()) {
        // Grow to keep the table at most half full.
        std::vector<std::uint64_t> oldKeys = std::move(keys_);
        std::vector<std::vector<int>> oldCells = std::move(cells_);
        const std::size_t size = std::max<std::size_t>(64, oldKeys.size() * 2);
        keys_.assign(size, kNone);
        cells_.clear();
        cells_.resize(size);
        mask_ = size - 1;
        shift_ = 64u - static_cast<unsigned>(std::countr_zero(size));
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] == kNone) continue;
            std::size_t j = Home(oldKeys[i]);
            while (keys_[j] != kNone) j = (j + 1) & mask_;
            keys_[j] = oldKeys[i];
            cells_[j] = std::move(oldCells[i]);
        }
    }
    std::size_t i = Home(key);
    for (; keys_[i] != kNone; i = (i + 1) & mask_)
        if (keys_[i] == key) return cells_[i];
    keys_[i] = key;
    ++used_;
    return cells_[i];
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
            for (int z = e.lo[2]; z <= e.hi[2]; ++z) cells_.At(Key(x, y, z)).push_back(slot);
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
                std::vector<int>* cell = cells_.Find(Key(x, y, z));
                if (!cell) continue;
                std::vector<int>& v = *cell;
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (v[i] == slot) {
                        v[i] = v.back();
                        v.pop_back();
                        break;
                    }
            }
}

bool Grid::SameCells(const Bounds& box, const int lo[3], const int hi[3]) {
    // Each corner's quotient (the one CellOf takes) in [cell, cell + 1): CellOf gives that cell
    // (the floor, or the clamp at +-1e6, which is what a cell out there holds). NaN says no.
    const Vector3 mn = box.min(), mx = box.max();
    for (int i = 0; i < 3; ++i) {
        const float a = mn[i] * (1.0f / kCell), b = mx[i] * (1.0f / kCell);
        if (!(a >= static_cast<float>(lo[i]) && a < static_cast<float>(lo[i] + 1) && b >= static_cast<float>(hi[i]) &&
              b < static_cast<float>(hi[i] + 1)))
            return false;
    }
    return true;
}

void Grid::Update(int slot, Entry& e) {
    if (!e.inGrid) return Insert(slot, e);
    if (!e.oversize && SameCells(e.box, e.lo, e.hi)) return;
    int lo[3], hi[3];
    CellRange(e.box, lo, hi);
    if (!e.oversize && lo[0] == e.lo[0] && lo[1] == e.lo[1] && lo[2] == e.lo[2] && hi[0] == e.hi[0] &&
        hi[1] == e.hi[1] && hi[2] == e.hi[2])
        return;
    Remove(slot, e);
    Insert(slot, e);
}

void Grid::Clear() {
    cells_.Clear();
    oversize_.clear();
    any_ = false;
}

void PhysicsWorld::UnsortedCandidates(const Bounds& box, std::vector<int>& out) {
    NewStamp();
    out.clear();
    grid_.ForEachIn(box, [&](int s) {
        Entry& o = entries_[s];
        if (o.stamp == stamp_) return;
        o.stamp = stamp_;
        if (o.live && o.valid && o.box.Intersects(box)) out.push_back(s);
    });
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
    Entry& e = entries_[slot];
    NewStamp();
    out.clear();
    // The entry itself and its partners count as seen already, so they are passed over.
    e.stamp = stamp_;
    for (const PairSet::Link& l : triggers_.Of(slot)) entries_[l.other].stamp = stamp_;
    const bool trigger = e.trigger;
    grid_.ForEachInCells(e.lo, e.hi, [&](int s) {
        Entry& o = entries_[s];
        if (o.stamp == stamp_) return;
        o.stamp = stamp_;
        if ((trigger || o.trigger) && o.live && o.valid && o.box.Intersects(e.box)) out.push_back(s);
    });
}

}  // namespace physics_detail
