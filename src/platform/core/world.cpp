#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/log.h"

namespace {
std::unique_ptr<World>& WorldSlot() {
    static std::unique_ptr<World> world;
    return world;
}

std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}

std::string Describe(const Component* c) {
    std::string s = c->componentType().name;
    if (c->gameObject()) s += " on '" + c->gameObject()->name + "'";
    return s;
}
}  // namespace

// ---- scene registry ----

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::Find(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, b] : Builders()) out.push_back(n);
    return out;
}

namespace {
std::vector<void (*)()>& SceneSettingResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void SceneSettings::Register(void (*reset)()) {
    auto& all = SceneSettingResets();
    if (std::find(all.begin(), all.end(), reset) == all.end()) all.push_back(reset);
}

void SceneSettings::ResetAll() {
    for (auto reset : SceneSettingResets()) reset();
}

GameObject* Scene::CreateObject(const std::string& objectName, Transform* parent) {
    return World::Get().CreateObject(objectName, parent, this);
}

// ---- world ----

World& World::Get() {
    auto& w = WorldSlot();
    if (!w) w.reset(new World());
    return *w;
}

void World::Reset(const WorldSettings& settings) {
    auto& w = WorldSlot();
    if (w) w->Clear();
    w.reset(new World());
    w->settings_ = settings;
    w->random_.seed(settings.seed);
    w->persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    w->persistent_->persistent_ = true;
    w->templateScene_ = std::make_unique<Scene>("Templates");
    w->templateScene_->templates_ = true;
    Transform::movedHooks[1] = &World::OnTransformMovedForTags;
    Time::deltaTime = 0;
    Time::time = 0;
    Time::timeScale = 1;
    Time::unscaledDeltaTime = 0;
    Time::unscaledTime = 0;
    Time::realtimeSinceStartup = 0;
    Time::frameCount = 0;
}

World::~World() { Clear(); }

void World::Clear() {
    // Tear down without running game hooks: this is the end of the process state.
    for (auto& run : runs_) run->root = Sequence();
    runs_.clear();
    invokes_.clear();
    for (auto& [ptr, obj] : objects_) {
        for (auto& c : obj->components_) c->MarkDestroyed();
        obj->MarkDestroyed();
    }
    tagLists_.clear();
    objects_.clear();
    scenes_.clear();
    active_ = nullptr;
    templates_.clear();
    for (auto& list : hookLists_) list.clear();
    pendingStarts_.clear();
}

void World::SafeCall(Component* c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(Describe(c) + ": " + hook + " failed: " + e.what());
    } catch (...) {
        Log::Error(Describe(c) + ": " + hook + " failed");
    }
}

// ---- objects ----

GameObject* World::CreateObject(const std::string& name, Transform* parent, Scene* scene) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    objects_.emplace(go, std::move(owned));
    if (parent) {
        go->scene_ = parent->gameObject()->scene_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        if (!scene) scene = active_ ? active_ : persistent_.get();
        go->scene_ = scene;
        scene->roots_.push_back(go);
    }
    go->isTemplate_ = go->scene_ == templateScene_.get();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : !go->isTemplate_;
    go->activeInHierarchy_ = parentActive && go->activeSelf_;
    return go;
}

GameObject* World::Template(const std::string& name, const std::function<void(GameObject&)>& build) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    ++suspendLifecycle_;
    GameObject* root = CreateObject(name, nullptr, templateScene_.get());
    build(*root);
    --suspendLifecycle_;
    templates_[name] = root;
    return root;
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectSubtree(child->gameObject(), out);
}

GameObject* World::Instantiate(GameObject* original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is none");
        return nullptr;
    }
    std::unordered_map<Object*, Object*> remap;
    std::vector<Component*> copies;
    ++suspendLifecycle_;
    std::function<GameObject*(GameObject*, Transform*)> copyTree = [&](GameObject* src, Transform* dstParent) {
        Scene* scene = dstParent ? nullptr : active_;
        GameObject* dst = CreateObject(src->name, dstParent, scene);
        dst->layer = src->layer;
        dst->activeSelf_ = src->activeSelf_;
        dst->transform_->localPosition_ = src->transform_->localPosition_;
        dst->transform_->localRotation_ = src->transform_->localRotation_;
        dst->transform_->localScale_ = src->transform_->localScale_;
        dst->tag = src->tag;  // once placed: the tag lookup files it by its place
        remap[src] = dst;
        remap[src->transform_] = dst->transform_;
        for (std::size_t i = 1; i < src->components_.size(); ++i) {
            Component* sc = src->components_[i].get();
            if (sc->life().destroying) continue;
            Component* cc = sc->CloneComponent();
            if (!cc) {
                Log::Error("Instantiate: " + sc->componentType().name + " cannot be copied");
                continue;
            }
            dst->AttachComponent(std::unique_ptr<Component>(cc));
            remap[sc] = cc;
            copies.push_back(cc);
        }
        for (Transform* child : src->transform_->children_) copyTree(child->gameObject(), dst->transform_);
        return dst;
    };
    GameObject* root = copyTree(original, parent);
    root->name = original->name + "(Clone)";
    if (position) root->transform_->set_position(*position);
    if (rotation) root->transform_->set_rotation(*rotation);
    // References into the copied tree now point at the copy; others stay as they are.
    for (Component* c : copies) {
        Reflector r;
        r.wantMethods = false;
        c->Reflect(r);
        ForEachReference(r, [&](void* field, const FieldOps& ops) {
            Object* target = ops.getRef(field);
            auto it = remap.find(target);
            if (it != remap.end()) ops.setRef(field, it->second);
        });
    }
    --suspendLifecycle_;
    // Recompute the active state now that the tree hangs where it belongs.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    UpdateHierarchy(root, parentActive, false);
    if (!isBuilding() && root->activeInHierarchy_) {
        std::vector<GameObject*> tree;
        CollectSubtree(root, tree);
        std::vector<Component*> batch;
        for (GameObject* go : tree)
            if (go->activeInHierarchy_)
                for (auto& c : go->components_) batch.push_back(c.get());
        for (Component* c : batch) ActivateComponent(c);
    }
    return root;
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), static_cast<double>(Time::time) + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->isTemplate_) {
            Log::Error("cannot destroy the template '" + go->name + "'");
            return;
        }
        if (!go->destroyRequested_ && !go->destroying_) {
            go->destroyRequested_ = true;
            destroyQueue_.push_back(go);
        }
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("cannot destroy the Transform of '" + c->gameObject()->name + "'; destroy the object");
            return;
        }
        if (!c->life_.destroyRequested && !c->life_.destroying) {
            c->life_.destroyRequested = true;
            componentDestroyQueue_.push_back(c);
        }
    }
}

void World::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    if (!go || go->isTemplate_) return;
    go = go->transform_->root()->gameObject();
    if (go->scene_ == persistent_.get()) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    persistent_->roots_.push_back(go);
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* o : tree) o->scene_ = persistent_.get();
}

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

void World::ListTag(GameObject* go) {
    if (go->tag == "Untagged") return;
    TagList& list = tagLists_[go->tag];
    list.members.push_back(go);
    go->tagCell_ = TagCellAt(go->transform_->position());
    list.cells[go->tagCell_].push_back(go);
    go->tagListed_ = true;
    go->listedTag_ = go->tag;
    go->transform_->Watch();
}

void World::UnlistTag(GameObject* go, bool objectAlive) {
    if (!go->tagListed_) return;
    go->tagListed_ = false;
    auto it = tagLists_.find(go->listedTag_);
    if (it != tagLists_.end()) {
        auto drop = [go](std::vector<GameObject*>& v) {
            auto at = std::find(v.begin(), v.end(), go);
            if (at != v.end()) v.erase(at);
        };
        drop(it->second.members);
        if (auto cell = it->second.cells.find(go->tagCell_); cell != it->second.cells.end()) {
            drop(cell->second);
            if (cell->second.empty()) it->second.cells.erase(cell);
        }
    }
    if (objectAlive) go->transform_->Unwatch();
}

void World::OnTagChanged(GameObject* go) {
    if (objects_.find(go) == objects_.end()) return;  // not one of this world's objects
    UnlistTag(go, true);
    ListTag(go);
}

void World::OnTransformMovedForTags(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go || !go->tagListed_) return;
    const std::uint64_t cell = TagCellAt(t->position());
    if (cell == go->tagCell_) return;
    auto it = Get().tagLists_.find(go->listedTag_);
    if (it == Get().tagLists_.end()) return;
    auto& cells = it->second.cells;
    if (auto old = cells.find(go->tagCell_); old != cells.end()) {
        auto& v = old->second;
        if (auto at = std::find(v.begin(), v.end(), go); at != v.end()) v.erase(at);
        if (v.empty()) cells.erase(old);
    }
    go->tagCell_ = cell;
    cells[cell].push_back(go);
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
    auto consider = [&](GameObject* go) {
        if (!Enumerated(go)) return;  // listed under this tag: it has it
        const float d = Distance(from, go->transform_->position());
        if (!(d <= range)) return;
        if (!best || d < bestDistance || (d == bestDistance && EnumeratesBefore(go, best))) {
            best = go;
            bestDistance = d;
        }
    };
    if (tag == "Untagged") return FindNearestTaggedByWalk(tag, from, range);  // most objects: not looked up
    auto it = tagLists_.find(tag);
    if (it == tagLists_.end() || !(range >= 0)) return nullptr;
    const TagList& list = it->second;
    const int x0 = TagCellOf(from.x - range), x1 = TagCellOf(from.x + range);
    const int z0 = TagCellOf(from.z - range), z1 = TagCellOf(from.z + range);
    const double cells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(z1) - z0 + 1);
    if (!std::isfinite(from.x) || !std::isfinite(from.z) || !std::isfinite(range) ||
        cells >= static_cast<double>(list.members.size())) {
        for (std::size_t i = 0; i < list.members.size(); ++i) consider(list.members[i]);
        return best;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto cell = list.cells.find(TagCellKey(x, z));
            if (cell == list.cells.end()) continue;
            for (std::size_t i = 0; i < cell->second.size(); ++i) consider(cell->second[i]);
        }
    return best;
}

void World::ForEachActiveObject(const std::function<void(GameObject*)>& fn) const {
    ForEachActiveObjectUntil([&](GameObject* go) {
        fn(go);
        return false;
    });
}

// ---- lifecycle ----

void World::AddBehaviour(Component* c) {
    const unsigned hooks = c->componentType().frameHooks;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (!(hooks & (1u << h)) || c->life_.hookSlots[h] >= 0) continue;
        c->life_.hookSlots[h] = static_cast<int>(hookLists_[h].size());
        hookLists_[h].push_back({c, c->life_.started});
    }
}

void World::RemoveBehaviour(Component* c) {
    for (int h = 0; h < kFrameHookCount; ++h) {
        const int slot = c->life_.hookSlots[h];
        if (slot < 0) continue;
        hookLists_[h][static_cast<std::size_t>(slot)] = {nullptr, false};
        c->life_.hookSlots[h] = -1;
        hookListsDirty_ = true;
    }
}

void World::CompactHookLists() {
    if (!hookListsDirty_) return;
    for (int h = 0; h < kFrameHookCount; ++h) {
        auto& list = hookLists_[h];
        std::erase_if(list, [](const HookEntry& e) { return e.component == nullptr; });
        for (std::size_t i = 0; i < list.size(); ++i) list[i].component->life_.hookSlots[h] = static_cast<int>(i);
    }
    hookListsDirty_ = false;
}

// One per-frame hook over its list. Those enabled during the loop wait for the next one (they
// have not started yet anyway); an exception is logged with the component, never fatal.
template <void (Component::*Hook)()>
void World::RunFrameHook(FrameHook hook, const char* name) {
    auto& list = hookLists_[hook];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].started) continue;  // holes are never started
        Component* c = list[i].component;
        try {
            (c->*Hook)();
        } catch (const std::exception& e) {
            Log::Error(Describe(c) + ": " + name + " failed: " + e.what());
        } catch (...) {
            Log::Error(Describe(c) + ": " + name + " failed");
        }
    }
}

void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || !go->activeInHierarchy_ || c->life_.destroying) return;
    if (!c->life_.awoken) {
        c->life_.awoken = true;
        SafeCall(c, "Awake", [c] { c->Awake(); });
    }
    if (c->enabled_ && go->activeInHierarchy_ && !c->life_.enableCalled && !c->life_.destroying) {
        c->life_.enableCalled = true;
        AddBehaviour(c);
        SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->life_.started && !c->life_.startQueued) {
            c->life_.startQueued = true;
            pendingStarts_.push_back(c);
        }
    }
}

void World::DeactivateComponent(Component* c) {
    if (!c->life_.enableCalled) return;
    c->life_.enableCalled = false;
    RemoveBehaviour(c);
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::UpdateHierarchy(GameObject* go, bool parentActive, bool runHooks) {
    const bool now = parentActive && go->activeSelf_ && !go->isTemplate_;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        if (runHooks) {
            for (std::size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (now) {
                    ActivateComponent(c);
                } else {
                    DeactivateComponent(c);
                    StopSequencesOf(c);
                }
            }
        }
    }
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
        UpdateHierarchy(go->transform_->children_[i]->gameObject(), go->activeInHierarchy_, runHooks);
}

void World::OnActiveChanged(GameObject* go) {
    Transform* p = go->transform_->parent_;
    const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : !go->isTemplate_;
    UpdateHierarchy(go, parentActive, !isBuilding());
}

void World::OnParentChanged(GameObject* go, Transform* oldParent) {
    Transform* p = go->transform_->parent_;
    Scene* oldScene = go->scene_;
    if (!oldParent) {
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    Scene* newScene = p ? p->gameObject()->scene_ : (oldScene && !oldScene->templates_ ? oldScene : active_);
    if (!p) newScene->roots_.push_back(go);
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* o : tree) {
        o->scene_ = newScene;
        o->isTemplate_ = newScene == templateScene_.get();
    }
    OnActiveChanged(go);
}

void World::OnComponentAttached(Component* c) {
    if (isBuilding()) return;
    ActivateComponent(c);
}

void World::OnEnabledChanged(Component* c) {
    if (isBuilding() || !c->gameObject_->activeInHierarchy_ || !c->life_.awoken) return;
    if (c->enabled_) ActivateComponent(c);
    else DeactivateComponent(c);
}

void World::ApplyStartOrder(std::vector<Component*>& batch) {
    switch (settings_.startOrder) {
        case StartOrder::Forward: break;
        case StartOrder::Reverse: std::reverse(batch.begin(), batch.end()); break;
        case StartOrder::Shuffle:
            for (std::size_t i = batch.size(); i > 1; --i) {
                std::size_t j = random_() % i;
                std::swap(batch[i - 1], batch[j]);
            }
            break;
    }
    std::stable_sort(batch.begin(), batch.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
}

void World::RunAwakeBatch(std::vector<Component*> batch) {
    ApplyStartOrder(batch);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
        if (Component* c = r.get()) ActivateComponent(c);
}

void World::RunPendingStarts() {
    for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        // A component destroyed since it was queued reads as none here.
        std::vector<Component*> live;
        for (auto& r : batch)
            if (Component* c = r.get(); c && c->life_.startQueued) {
                c->life_.startQueued = false;
                live.push_back(c);
            }
        // The queue already follows the host's order (the order of OnEnable); only the
        // declared early starters move ahead.
        std::stable_sort(live.begin(), live.end(),
                         [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
        std::vector<Ref<Component>> refs(live.begin(), live.end());
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c || c->life_.started || c->life_.destroyRequested || c->gameObject_->destroyRequested_ ||
                !c->isActiveAndEnabled())
                continue;
            c->life_.started = true;
            for (int h = 0; h < kFrameHookCount; ++h)
                if (const int slot = c->life_.hookSlots[h]; slot >= 0) hookLists_[h][static_cast<std::size_t>(slot)].started = true;
            SafeCall(c, "Start", [c] { c->Start(); });
        }
    }
}

// ---- scenes ----

bool World::RequestLoadScene(const std::string& name) {
    if (!SceneRegistry::Find(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void World::Unload(Scene* scene) {
    if (!scene) return;
    // Every root goes, none taken out of the list one by one: the destroyed ones stay listed (and
    // skipped by every walk) until all are gone.
    std::vector<GameObject*> roots = scene->roots_;
    for (GameObject* go : roots) DestroyNow(go, false);
    std::erase_if(scene->roots_, [](GameObject* go) { return go->destroying_; });
    unloaded_.clear();
    if (active_ == scene) active_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }),
                  scenes_.end());
}

bool World::LoadSceneNow(const std::string& name) {
    const SceneBuilder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    SceneBuilder copy = *builder;
    LoadSceneFrom(name, copy);
    return true;
}

void World::LoadSceneFrom(const std::string& name, const SceneBuilder& builder) {
    Unload(active_);
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    active_ = scene;
    SceneSettings::ResetAll();  // the new scene's builder sets its own
    ++suspendLifecycle_;
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("building scene '" + name + "' failed: " + e.what());
    }
    --suspendLifecycle_;
    for (auto& hook : sceneBuiltHooks_) hook(*scene);
    // The new scene's objects, and those it marked to survive loads during the build.
    std::vector<GameObject*> tree;
    for (GameObject* root : scene->roots_) CollectSubtree(root, tree);
    for (GameObject* root : persistent_->roots_) CollectSubtree(root, tree);
    std::vector<Component*> batch;
    for (GameObject* go : tree)
        if (go->activeInHierarchy_)
            for (auto& c : go->components_)
                if (!c->life_.awoken) batch.push_back(c.get());
    RunAwakeBatch(std::move(batch));
}

// ---- destruction ----

// A component queued for a Start that will never come: its entry in the queue reads as none once
// it is freed (and is skipped until then).
void World::ForgetPendingStart(Component* c) { c->life_.startQueued = false; }

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    c->life_.destroying = true;
    DeactivateComponent(c);
    if (c->life_.awoken) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    StopSequencesOf(c);
    CancelInvokes(c, nullptr);
    RemoveBehaviour(c);
    ForgetPendingStart(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            c->MarkDestroyed();
            comps.erase(it);
            break;
        }
    }
}

void World::DestroyNow(GameObject* go, bool detach) {
    if (objects_.find(go) == objects_.end()) return;
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    std::vector<Ref<GameObject>> treeRefs(tree.begin(), tree.end());
    for (GameObject* o : tree) o->destroying_ = true;
    // OnDisable for everything that was enabled, then OnDestroy for everything that was awoken.
    for (auto& r : treeRefs)
        if (GameObject* o = r.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
    for (auto& r : treeRefs)
        if (GameObject* o = r.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->life_.destroying = true;
                if (c->life_.awoken) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
                StopSequencesOf(c);
            }
    // Detach the subtree from the hierarchy.
    if (Transform* p = go->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
        go->transform_->parent_ = nullptr;
    } else if (go->scene_ && detach) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            RemoveBehaviour(c.get());
            ForgetPendingStart(c.get());
            c->MarkDestroyed();
        }
        UnlistTag(o, false);
        o->MarkDestroyed();
        auto node = objects_.extract(o);
        if (!detach && !node.empty()) unloaded_.push_back(std::move(node.mapped()));
    }
}

void World::ProcessDestroys() {
    // Delayed destroys whose time has come.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->target) {
            it = delayedDestroys_.erase(it);
        } else if (Time::time >= it->at) {
            Object* t = it->target.get();
            it = delayedDestroys_.erase(it);
            Destroy(t, 0);
        } else {
            ++it;
        }
    }
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(go);
    }
}

// ---- delayed calls ----

std::shared_ptr<const MethodInfo> World::FindInvokeMethod(Component* c, const std::string& method) {
    auto key = std::make_pair(&c->componentType(), method);
    auto it = invokeMethods_.find(key);
    if (it != invokeMethods_.end()) return it->second;
    Reflector r;
    c->Reflect(r);
    std::shared_ptr<const MethodInfo> found;
    if (const MethodInfo* m = r.findMethod(method)) found = std::make_shared<const MethodInfo>(*m);
    invokeMethods_.emplace(std::move(key), found);
    return found;
}

void World::ScheduleInvoke(Component* c, const std::string& method, float delay, float rate, bool repeating) {
    std::shared_ptr<const MethodInfo> call = FindInvokeMethod(c, method);
    if (!call) {
        Log::Error("Trying to Invoke method: " + c->componentType().name + "." + method + " couldn't be called.");
        return;
    }
    if (repeating && !(rate > 0)) {
        Log::Error("InvokeRepeating of " + c->componentType().name + "." + method +
                   " needs a repeat rate above 0; it runs once and does not repeat");
        repeating = false;
    }
    invokes_.push_back({Ref<Component>(c), method, std::move(call),
                        static_cast<double>(Time::time) + std::max(0.0f, delay), rate, repeating, ++invokeCounter_});
}

void World::CancelInvokes(Component* c, const std::string* method) {
    for (auto& e : invokes_)
        if (e.target.get() == c && (!method || e.method == *method)) e.cancelled = true;
}

bool World::HasInvokes(const Component* c, const std::string* method) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.target.get() == c && (!method || e.method == *method)) return true;
    return false;
}

void World::RunInvokes() {
    const double now = Time::time;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].order < invokes_[b].order;
    });
    // Copy out what to call: a call may schedule or cancel others.
    struct Call { Ref<Component> target; std::string method; std::shared_ptr<const MethodInfo> m; std::uint64_t order; };
    std::vector<Call> calls;
    for (std::size_t i : due) {
        InvokeEntry& e = invokes_[i];
        calls.push_back({e.target, e.method, e.call, e.order});
        if (e.repeating) e.due += e.rate;  // at most one call per entry per frame
        else e.cancelled = true;
    }
    for (auto& call : calls) {
        Component* c = call.target.get();
        if (!c) continue;
        // Cancelled by an earlier call of this frame?
        bool live = false;
        for (auto& e : invokes_)
            if (e.order == call.order) live = !e.cancelled || !e.repeating;
        if (!live) continue;
        const MethodInfo* m = call.m.get();
        if (!m) continue;
        SafeCall(c, call.method.c_str(), [&] {
            std::string err;
            if (!m->invoke(c, {}, &err))
                Log::Error("Trying to Invoke method: " + c->componentType().name + "." + call.method +
                           " couldn't be called: " + err);
        });
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.target; }),
                   invokes_.end());
}

// ---- sequences ----

Coroutine World::StartSequence(Component* owner, Sequence sequence) {
    if (!owner || !owner->gameObject_) return {};
    if (!owner->gameObject_->activeInHierarchy_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + owner->gameObject_->name +
                   "' is inactive!");
        return {};
    }
    if (sequence.done()) return {};
    auto run = std::make_unique<SequenceRun>();
    run->id = ++runCounter_;
    run->owner = owner;
    run->ownerObject = owner->gameObject_;
    run->root = std::move(sequence);
    run->root.handle().promise().run = run.get();
    run->leaf = run->root.handle();
    SequenceRun* raw = run.get();
    runs_.push_back(std::move(run));
    ResumeRun(raw);
    Coroutine handle(raw->id);
    CleanupRuns();
    return handle;
}

void World::ResumeRun(SequenceRun* run) {
    SequenceRun* previous = currentRun_;
    currentRun_ = run;
    run->running = true;
    run->leaf.resume();
    run->running = false;
    currentRun_ = previous;
}

void World::StopSequence(const Coroutine& c) {
    for (auto& run : runs_)
        if (run->id == c.id()) run->stopRequested = true;
    CleanupRuns();
}

void World::StopSequencesOf(const Component* owner) {
    bool any = false;
    for (auto& run : runs_)
        if (run->owner.get() == owner || (!run->owner && run->ownerObject == owner->gameObject())) {
            run->stopRequested = true;
            any = true;
        }
    if (any) CleanupRuns();
}

bool World::IsSequenceRunning(std::uint64_t id) const {
    for (auto& run : runs_)
        if (run->id == id) return !run->finished && !run->stopRequested;
    return false;
}

void World::CleanupRuns() {
    // A run that is executing right now is destroyed after it suspends, never from inside itself.
    for (std::size_t i = 0; i < runs_.size();) {
        SequenceRun* run = runs_[i].get();
        if ((run->finished || run->stopRequested || !run->owner) && !run->running) {
            std::unique_ptr<SequenceRun> dead = std::move(runs_[i]);
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
            dead->root = Sequence();
        } else {
            ++i;
        }
    }
}

bool World::WaitSatisfied(const SequenceRun& run) const {
    const SequenceWait& w = run.wait;
    if (frameIndex_ <= w.frameSet) return false;  // never in the frame the wait began
    switch (w.kind) {
        case SequenceWait::Kind::NextFrame: return true;
        case SequenceWait::Kind::ScaledTime: return Time::time >= w.until;
        case SequenceWait::Kind::RealTime: return Time::realtimeSinceStartup >= w.until;
        case SequenceWait::Kind::Until: return w.predicate && w.predicate();
        case SequenceWait::Kind::OtherSequence: {
            // Waiting in a ring (a waits for b, b for a) never ends; each frame checks once.
            return !IsSequenceRunning(w.other);
        }
    }
    return true;
}

void World::RunSequences() {
    std::vector<std::uint64_t> ids;
    for (auto& run : runs_) ids.push_back(run->id);
    for (std::uint64_t id : ids) {
        // Runs stay in the order they started (ids rise), whatever ends in between.
        auto at = std::lower_bound(runs_.begin(), runs_.end(), id,
                                   [](const std::unique_ptr<SequenceRun>& r, std::uint64_t v) { return r->id < v; });
        SequenceRun* run = at != runs_.end() && (*at)->id == id ? at->get() : nullptr;
        if (!run || run->finished || run->stopRequested || !run->owner) continue;
        bool ready = false;
        Component* owner = run->owner.get();
        SafeCall(owner, "a sequence's wait", [&] { ready = WaitSatisfied(*run); });
        if (ready) ResumeRun(run);
    }
    CleanupRuns();
}

// ---- the frame ----

void World::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void World::BroadcastApplicationFocus(bool hasFocus) {
    std::vector<Ref<Component>> targets;
    ForEachActiveObject([&](GameObject* go) {
        for (auto& c : go->components_)
            if (c->enabled_) targets.emplace_back(c.get());
    });
    for (auto& r : targets)
        if (Component* c = r.get()) SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastApplicationQuit() {
    std::vector<Ref<Component>> targets;
    ForEachActiveObject([&](GameObject* go) {
        for (auto& c : go->components_) targets.emplace_back(c.get());
    });
    for (auto& r : targets)
        if (Component* c = r.get()) SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::Frame(float unscaledDelta) {
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
    ++frameIndex_;
    ++Time::frameCount;
    const float scale = std::max(0.0f, std::isfinite(Time::timeScale) ? Time::timeScale : 1.0f);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    realTime_ += unscaledDelta;
    Time::realtimeSinceStartup = static_cast<float>(realTime_);
    const float frameDelta = std::min(unscaledDelta, Time::maximumDeltaTime) * scale;
    Time::time += frameDelta;

    // A load requested during the last frame (or between frames) happens here, so the new scene
    // is created, enabled and started before its first Update, all within this frame.
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(name);
    }
    RunPendingStarts();

    // Fixed steps of scaled time; what the cap leaves over is dropped, so a slow frame never
    // snowballs into ever more steps.
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::deltaTime = Time::fixedDeltaTime;
        RunFrameHook<&Component::FixedUpdate>(kFixedUpdateHook, "FixedUpdate");
        for (auto& [name, hook] : fixedHooks_)
            if (hook) hook();
    }
    if (steps == settings_.maxFixedStepsPerFrame) fixedAccumulator_ = 0;
    Time::deltaTime = frameDelta;

    RunPendingStarts();

    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("a queued event failed: ") + e.what());
        }
    }

    RunFrameHook<&Component::Update>(kUpdateHook, "Update");
    RunInvokes();
    RunSequences();
    RunFrameHook<&Component::LateUpdate>(kLateUpdateHook, "LateUpdate");
    for (auto& [name, hook] : frameEndHooks_)
        if (hook) hook();

    ProcessDestroys();
    CompactHookLists();
    FinishedFrames().fetch_add(1, std::memory_order_relaxed);
}

std::atomic<std::uint64_t>& World::FinishedFrames() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// ---- free functions ----

GameObject* Instantiate(GameObject* original, Transform* parent) { return World::Get().Instantiate(original, parent); }
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return World::Get().Instantiate(original, parent, &position, &rotation);
}
GameObject* FindGameObjectWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Get().ForEachActiveObjectUntil([&](GameObject* go) {
        if (go->CompareTag(tag)) found = go;
        return found != nullptr;
    });
    return found;
}

void Destroy(Object* target, float delay) { World::Get().Destroy(target, delay); }
void DontDestroyOnLoad(Object* target) { World::Get().DontDestroyOnLoad(target); }
