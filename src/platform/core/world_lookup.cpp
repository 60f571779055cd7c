// Finding objects: the walk over the active objects of the loaded scenes and the tag lookup.
//
// Contract: a walk meets the active scene's objects, then the persistent ones, each root before
// its children, children in their order; destroyed and inactive objects are not met. The nearest
// tagged object is found through per-tag lists filed by cell (kept up to date as objects move or
// change tag), so a lookup looks only near its point, yet answers as the walk would, ties going
// to the one the walk meets first.
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

void World::ForEachActiveObjectUntil(const std::function<bool(GameObject*)>& fn) const {
    std::function<bool(GameObject*)> walk = [&](GameObject* go) {
        if (!go->activeInHierarchy_ || go->destroying_) return false;
        if (fn(go)) return true;
        for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
            if (walk(go->transform_->children_[i]->gameObject())) return true;
        return false;
    };
    for (Scene* s : {active_, persistent_.get()}) {
        if (!s) continue;
        for (std::size_t i = 0; i < s->roots_.size(); ++i)
            if (walk(s->roots_[i])) return;
    }
}

// ---- the tag lookup ----

int World::TagCellOf(float v) {
    const float f = std::floor(v / kTagCell);
    if (!(f > -1.0e6f)) return -1000000;
    if (f > 1.0e6f) return 1000000;
    return static_cast<int>(f);
}

std::uint64_t World::TagCellKey(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

std::uint64_t World::TagCellAt(const Vector3& p) { return TagCellKey(TagCellOf(p.x), TagCellOf(p.z)); }

void World::FileInCell(TagList& list, GameObject* go, std::uint64_t cell, const Vector3& at) {
    TagCell& entries = list.cells[cell];
    go->tagCell_ = cell;
    go->tagCellList_ = &entries;
    go->tagSlot_ = entries.size();
    entries.push_back({go, at});
}

// Order within a cell does not matter: ties are settled by the walk's order.
void World::TakeFromCell(TagList& list, GameObject* go) {
    TagCell* entries = go->tagCellList_;
    go->tagCellList_ = nullptr;
    if (!entries || go->tagSlot_ >= entries->size() || (*entries)[go->tagSlot_].go != go) return;
    if (go->tagSlot_ + 1 != entries->size()) {
        (*entries)[go->tagSlot_] = entries->back();
        (*entries)[go->tagSlot_].go->tagSlot_ = go->tagSlot_;
    }
    entries->pop_back();
    if (entries->empty()) list.cells.erase(go->tagCell_);
}

void World::ListTag(GameObject* go) {
    if (go->tag == "Untagged") return;
    TagList& list = tagLists_[go->tag];
    list.members.push_back(go);
    const Vector3 at = go->transform_->position();
    FileInCell(list, go, TagCellAt(at), at);
    go->tagListed_ = true;
    go->tagMoved_ = false;
    go->listedTag_ = go->tag;
    go->tagList_ = &list;
    go->transform_->Watch();
}

void World::UnlistTag(GameObject* go, bool objectAlive) {
    if (!go->tagListed_) return;
    go->tagListed_ = false;
    if (TagList* list = go->tagList_) {
        auto drop = [go](std::vector<GameObject*>& v) {
            auto at = std::find(v.begin(), v.end(), go);
            if (at != v.end()) v.erase(at);
        };
        drop(list->members);
        if (go->tagMoved_) drop(list->moved);
        TakeFromCell(*list, go);
    }
    go->tagMoved_ = false;
    go->tagList_ = nullptr;
    go->tagCellList_ = nullptr;
    if (objectAlive) go->transform_->Unwatch();
}

void World::OnTagChanged(GameObject* go) {
    if (objects_.find(go) == objects_.end()) return;  // not one of this world's objects
    UnlistTag(go, true);
    ListTag(go);
}

void World::OnTransformMovedForTags(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go || !go->tagListed_ || go->tagMoved_ || !go->tagList_) return;
    go->tagMoved_ = true;
    go->tagList_->moved.push_back(go);
}

// Files the tag's moved objects by where they are now (every change of place since was reported,
// so this is the place the last report would have filed).
void World::FileMoved(TagList& list) {
    for (GameObject* go : list.moved) {
        go->tagMoved_ = false;
        const Vector3 at = go->transform_->position();
        const std::uint64_t cell = TagCellAt(at);
        if (cell == go->tagCell_ && go->tagCellList_) {
            (*go->tagCellList_)[go->tagSlot_].at = at;
            continue;
        }
        TakeFromCell(list, go);
        FileInCell(list, go, cell, at);
    }
    list.moved.clear();
}

// What a walk over the active objects of the loaded scenes meets.
bool World::Enumerated(const GameObject* go) const {
    if (!go->activeInHierarchy_ || go->isTemplate_) return false;
    if (go->scene_ != active_ && go->scene_ != persistent_.get()) return false;
    for (const Transform* t = go->transform_; t; t = t->parent_)
        if (t->gameObject()->destroying_) return false;
    return true;
}

// Whether the walk meets `a` before `b`: the active scene first, then roots, then children in
// their order, a parent before its children.
bool World::EnumeratesBefore(const GameObject* a, const GameObject* b) const {
    auto path = [this](const GameObject* go) {
        std::vector<std::size_t> out;
        const Transform* t = go->transform_;
        for (; t->parent_; t = t->parent_) {
            const auto& sib = t->parent_->children_;
            out.push_back(static_cast<std::size_t>(std::find(sib.begin(), sib.end(), t) - sib.begin()));
        }
        const GameObject* root = t->gameObject();
        const auto& roots = root->scene_->roots_;
        out.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin()));
        out.push_back(root->scene_ == active_ ? 0 : 1);
        std::reverse(out.begin(), out.end());
        return out;
    };
    const auto pa = path(a), pb = path(b);
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

GameObject* World::FindNearestTaggedByWalk(const std::string& tag, const Vector3& from, float range) const {
    GameObject* best = nullptr;
    float bestDistance = 0;
    ForEachActiveObject([&](GameObject* go) {
        if (go->tag != tag) return;
        const float d = Distance(from, go->transform_->position());
        if (d <= range && (!best || d < bestDistance)) {
            best = go;
            bestDistance = d;
        }
    });
    return best;
}

GameObject* World::FindNearestTagged(const std::string& tag, const Vector3& from, float range) {
    GameObject* best = nullptr;
    float bestDistance = 0;
    // A range that is not a number finds nothing (every comparison with it is false).
    auto consider = [&](GameObject* go, const Vector3& at) {
        const float d = Distance(from, at);
        if (!(d <= range)) return;
        if (!Enumerated(go)) return;  // listed under this tag: it has it
        if (!best || d < bestDistance || (d == bestDistance && EnumeratesBefore(go, best))) {
            best = go;
            bestDistance = d;
        }
    };
    if (tag == "Untagged") return FindNearestTaggedByWalk(tag, from, range);  // most objects: not looked up
    auto it = tagLists_.find(tag);
    if (it == tagLists_.end() || !(range >= 0)) return nullptr;
    TagList& list = it->second;
    FileMoved(list);
    const int x0 = TagCellOf(from.x - range), x1 = TagCellOf(from.x + range);
    const int z0 = TagCellOf(from.z - range), z1 = TagCellOf(from.z + range);
    const double cells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(z1) - z0 + 1);
    if (!std::isfinite(from.x) || !std::isfinite(from.z) || !std::isfinite(range) ||
        cells >= static_cast<double>(list.members.size())) {
        for (std::size_t i = 0; i < list.members.size(); ++i)
            consider(list.members[i], list.members[i]->transform_->position());
        return best;
    }
    const float reach = range * 1.001f + 1e-3f;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto cell = list.cells.find(TagCellKey(x, z));
            if (cell == list.cells.end()) continue;
            for (const TagCellEntry& e : cell->second) {
                // Farther along an axis than the range (with a margin for rounding) is out of it.
                if (std::fabs(e.at.x - from.x) > reach || std::fabs(e.at.z - from.z) > reach) continue;
                consider(e.go, e.at);
            }
        }
    return best;
}

void World::ForEachActiveObject(const std::function<void(GameObject*)>& fn) const {
    ForEachActiveObjectUntil([&](GameObject* go) {
        fn(go);
        return false;
    });
}

// ---- free functions ----

GameObject* FindGameObjectWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Get().ForEachActiveObjectUntil([&](GameObject* go) {
        if (go->CompareTag(tag)) found = go;
        return found != nullptr;
    });
    return found;
}
