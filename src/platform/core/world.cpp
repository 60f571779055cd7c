// The world's lifecycle: creating, copying and destroying objects, and the Awake / OnEnable /
// Start / OnDisable / OnDestroy calls that follow from it.
//
// Contract: Awake once (for an inactive object at its first activation), OnEnable and OnDisable on
// every change of active-in-hierarchy or `enabled`, Start once before the first Update, and
// destruction at the end of the frame. Why here, apart from the frame loop: every path that changes
// what is alive (a build, an Instantiate, a SetActive, a destroy) funnels through the same few
// functions, so the hooks cannot drift apart between those paths.
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

std::string World::Describe(const Component* c) {
    std::string s = c->componentType().name;
    if (c->gameObject()) s += " on '" + c->gameObject()->name + "'";
    return s;
}

// ---- world ----

World& World::Get() { return Engine::Get().world(); }

void World::Reset(const WorldSettings& settings) { Engine::Reset(settings); }

// Reseeds as the constructor does, so a configured world draws the same random numbers as one
// built with these settings.
void World::Configure(const WorldSettings& settings) {
    settings_ = settings;
    random_.seed(settings.seed);
    Engine::ResetTime();
}

// The persistent and template scenes are held apart from scenes_, so they exist before any scene
// is loaded and do not go away with the loaded ones.
World::World(const WorldSettings& settings) : settings_(settings) {
    random_.seed(settings.seed);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->persistent_ = true;
    templateScene_ = std::make_unique<Scene>("Templates");
    templateScene_->templates_ = true;
    Transform::movedHooks[1] = &World::OnTransformMovedForTags;
}

World::~World() { Clear(); }

void World::Clear() {
    // Tear down without running game hooks: this is the end of the process state.
    for (auto& run : runs_) run->root = Sequence();
    runs_.clear();
    invokes_.clear();
    // Everything is marked destroyed in a pass of its own, before objects_.clear() frees the first
    // object.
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

void World::LogFailure(const Component* c, const char* hook, const char* what) {
    if (what) Log::Error(Describe(c) + ": " + hook + " failed: " + what);
    else Log::Error(Describe(c) + ": " + hook + " failed");
}

// ---- objects ----

GameObject* World::CreateObject(const std::string& name, Transform* parent, Scene* scene) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    objects_.emplace(go, std::move(owned));
    if (parent) {
        go->scene_ = parent->gameObject()->scene_;
        go->transform_->AttachTo(parent);
    } else {
        if (!scene) scene = active_ ? active_ : persistent_.get();
        go->scene_ = scene;
        scene->roots_.push_back(go);
    }
    go->isTemplate_ = go->scene_ == templateScene_.get();
    // A root counts as having an active parent unless it lies in the template scene, which keeps
    // whole template trees inactive.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : !go->isTemplate_;
    go->activeInHierarchy_ = parentActive && go->activeSelf_;
    return go;
}

GameObject* World::Template(const std::string& name, const std::function<void(GameObject&)>& build) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    // While this count is above zero isBuilding() is true and attached components get no Awake. It
    // is a count rather than a flag so that a build may nest another Template or Instantiate.
    ++suspendLifecycle_;
    GameObject* root = CreateObject(name, nullptr, templateScene_.get());
    build(*root);
    --suspendLifecycle_;
    templates_[name] = root;
    return root;
}

// Parents come before their children. Instantiate relies on this to find a parent's copy already
// made, and DestroyNow walks the list backwards to free children first.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectSubtree(child->gameObject(), out);
}

// Works in phases: copy the tree with the lifecycle suspended, redirect references inside it,
// settle the active state, then run the hooks. No Awake can therefore see a half-copied tree or a
// reference that still points into the original.
GameObject* World::Instantiate(GameObject* original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is none");
        return nullptr;
    }
    // From each copied object, transform and component to its copy.
    std::unordered_map<Object*, Object*> remap;
    std::vector<Component*> copies;
    ++suspendLifecycle_;
    // The tree to copy, in order, taken before anything is made: a copy hung inside the
    // original's own tree is not copied again. Each copy hangs under its source parent's copy.
    std::vector<GameObject*> sources;
    CollectSubtree(original, sources);
    for (GameObject* src : sources) {
        // The original's own parent is outside the copied tree and not in the map, so the root
        // takes the requested parent instead.
        Transform* dstParent = src == original ? parent : static_cast<Transform*>(remap.at(src->transform_->parent_));
        Scene* scene = dstParent ? nullptr : active_;
        GameObject* dst = CreateObject(src->name, dstParent, scene);
        dst->layer = src->layer;
        // Written directly, without hooks. The active state CreateObject worked out did not know
        // this value; UpdateHierarchy corrects it once the tree is complete.
        dst->activeSelf_ = src->activeSelf_;
        dst->transform_->localPosition_ = src->transform_->localPosition_;
        dst->transform_->localRotation_ = src->transform_->localRotation_;
        dst->transform_->localScale_ = src->transform_->localScale_;
        // Its pose is the copied one now.
        dst->transform_->DropCaches();
        dst->transform_->cached_ &= static_cast<std::uint8_t>(~Transform::kCachedInverse);
        dst->tag = src->tag;  // once placed: the tag lookup files it by its place
        remap[src] = dst;
        remap[src->transform_] = dst->transform_;
        // Starts at 1 because the Transform came with the new object, and its pose was copied
        // above.
        for (std::size_t i = 1; i < src->components_.size(); ++i) {
            Component* sc = src->components_[i].get();
            // A component being destroyed is left out, so references to it are not redirected.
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
    }
    auto* root = static_cast<GameObject*>(remap.at(original));
    root->name = original->name + "(Clone)";
    // Applied after the parent is set. A null argument keeps the copied local value, so under a
    // new parent the copy has the original's local offset, not its place in the world.
    if (position) root->transform_->set_position(*position);
    if (rotation) root->transform_->set_rotation(*rotation);
    // References into the copied tree now point at the copy; others stay as they are.
    const auto remapField = [&](void* field, const FieldOps& ops) {
        // A reference to something outside the tree, or to none, has no entry and is left alone.
        auto it = remap.find(ops.getRef(field));
        if (it != remap.end()) ops.setRef(field, it->second);
    };
    for (Component* c : copies) ForEachField(*c, [&](const FieldView& f) { ForEachReference(f, remapField); });
    --suspendLifecycle_;
    // Recompute the active state now that the tree hangs where it belongs.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    // Hooks are off here because UpdateHierarchy calls them only on a change, and CreateObject may
    // already have marked the copies active. The batch below reaches every component of the active
    // objects either way.
    UpdateHierarchy(root, parentActive, false);
    if (!isBuilding() && root->activeInHierarchy_) {
        std::vector<GameObject*> tree;
        CollectSubtree(root, tree);
        // Gathered before the first hook runs, so components that an Awake adds are not in it;
        // those are activated as they are attached.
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
    // At time 2 a delay of 1.5 is stored as 3.5, and the first ProcessDestroys at or after that
    // time destroys the target. Zero and negative delays go straight to the queue.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), static_cast<double>(Time::time) + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->isTemplate_) {
            Log::Error("cannot destroy the template '" + go->name + "'");
            return;
        }
        // The flag puts an object in the queue once, however often it is destroyed before the
        // queue is processed.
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
    // The whole tree moves, whichever member was passed, because scenes list only roots and a
    // child shares its root's scene.
    go = go->transform_->root()->gameObject();
    if (go->scene_ == persistent_.get()) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    persistent_->roots_.push_back(go);
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* o : tree) o->scene_ = persistent_.get();
}

void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || !go->activeInHierarchy_ || c->life_.destroying) return;
    // Set before the call, so that an Awake which leads back here, for example by enabling its own
    // component, does not run twice.
    if (!c->life_.awoken) {
        c->life_.awoken = true;
        SafeCall(c, "Awake", [c] { c->Awake(); });
    }
    // All conditions are read again because Awake may have disabled the component or deactivated
    // its object.
    if (c->enabled_ && go->activeInHierarchy_ && !c->life_.enableCalled && !c->life_.destroying) {
        c->life_.enableCalled = true;
        AddBehaviour(c);
        SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        // Re-enabling a component that has started, or is still waiting to, does not queue a
        // second Start.
        if (!c->life_.started && !c->life_.startQueued) {
            c->life_.startQueued = true;
            pendingStarts_.push_back(c);
        }
    }
}

// enableCalled pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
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
            // Walked by index, since a hook may add components and a growing vector would
            // invalidate iterators.
            for (std::size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (now) {
                    ActivateComponent(c);
                } else {
                    DeactivateComponent(c);
                    // Sequences end when the object goes inactive; disabling just the component,
                    // through OnEnabledChanged, leaves them running.
                    StopSequencesOf(c);
                }
            }
        }
    }
    // Children are given the state as it is now, not the value computed above, because a hook may
    // have changed it meanwhile.
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
        UpdateHierarchy(go->transform_->children_[i]->gameObject(), go->activeInHierarchy_, runHooks);
}

void World::OnActiveChanged(GameObject* go) {
    Transform* p = go->transform_->parent_;
    const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : !go->isTemplate_;
    UpdateHierarchy(go, parentActive, !isBuilding());
}

// Called with the new parent already in place. An object without an old parent was a root and must
// leave its scene's list first.
void World::OnParentChanged(GameObject* go, Transform* oldParent) {
    Transform* p = go->transform_->parent_;
    Scene* oldScene = go->scene_;
    if (!oldParent) {
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // An object taken off its parent stays in its scene, except that one coming out of the
    // template scene goes to the active scene.
    Scene* newScene = p ? p->gameObject()->scene_ : (oldScene && !oldScene->templates_ ? oldScene : active_);
    if (!p) newScene->roots_.push_back(go);
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    // Must come before OnActiveChanged, which reads isTemplate_ to decide whether the object may
    // be active.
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
    // A component that has not been awoken needs nothing here: its activation reads enabled_ when
    // it comes.
    if (isBuilding() || !c->gameObject_->activeInHierarchy_ || !c->life_.awoken) return;
    if (c->enabled_) ActivateComponent(c);
    else DeactivateComponent(c);
}

void World::ApplyStartOrder(std::vector<Component*>& batch) {
    switch (settings_.startOrder) {
        case StartOrder::Forward: break;
        case StartOrder::Reverse: std::reverse(batch.begin(), batch.end()); break;
        case StartOrder::Shuffle:
            // Swaps each place, from the last down, with a random one at or before it: for three
            // components, i = 3 picks j from 0 to 2 and i = 2 from 0 to 1. The draws come from the
            // world's generator, so the seed decides the order.
            for (std::size_t i = batch.size(); i > 1; --i) {
                std::size_t j = random_() % i;
                std::swap(batch[i - 1], batch[j]);
            }
            break;
    }
    // Lower execution orders go first; being stable, the sort keeps the order chosen above among
    // equals.
    std::stable_sort(batch.begin(), batch.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
}

void World::RunAwakeBatch(std::vector<Component*> batch) {
    ApplyStartOrder(batch);
    // Held as Refs because an Awake may destroy a component further down the batch.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
        if (Component* c = r.get()) ActivateComponent(c);
}

void World::RunPendingStarts() {
    // A Start may enable or create further components, whose Starts then run in the next round of
    // the same call. After 16 rounds the remainder stays queued for the next call, so a chain that
    // never ends cannot hang the frame.
    for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        // A component destroyed since it was queued reads as none here.
        std::vector<Component*> live;
        for (auto& r : batch)
            if (Component* c = r.get(); c && c->life_.startQueued) {
                // Cleared even if the component is skipped below. One disabled before its Start is
                // dropped here and queued again by its next OnEnable.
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
            // Copies the flag into each hook list the component is in, since the frame loop reads
            // it there; a negative slot means it is not in that list.
            for (int h = 0; h < kFrameHookCount; ++h)
                if (const int slot = c->life_.hookSlots[h]; slot >= 0)
                    hookLists_[h][static_cast<std::size_t>(slot)].started = true;
            SafeCall(c, "Start", [c] { c->Start(); });
        }
    }
}

// ---- destruction ----

// A component queued for a Start that will never come: its entry in the queue reads as none once
// it is freed (and is skipped until then).
void World::ForgetPendingStart(Component* c) { c->life_.startQueued = false; }

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // Set before any hook, so that ActivateComponent refuses the component even if its OnDisable
    // or OnDestroy tries to enable it.
    c->life_.destroying = true;
    DeactivateComponent(c);
    // A component that never had its Awake gets no OnDestroy either.
    if (c->life_.awoken) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    StopSequencesOf(c);
    CancelInvokes(c, nullptr);
    RemoveBehaviour(c);
    ForgetPendingStart(c);
    // Searched for only after the hooks, which may have changed the list. Erasing frees the
    // component, so `c` must not be used afterwards.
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
    // Looks the pointer up without reading through it, so an object already removed is simply
    // ignored.
    if (objects_.find(go) == objects_.end()) return;
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    std::vector<Ref<GameObject>> treeRefs(tree.begin(), tree.end());
    // The whole tree is marked before the first hook, so hooks in one object already find the
    // others being destroyed.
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
    if (go->transform_->parent_) {
        go->transform_->DetachFromParent();
    } else if (go->scene_ && detach) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // Backwards, so children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            RemoveBehaviour(c.get());
            ForgetPendingStart(c.get());
            c->MarkDestroyed();
        }
        UnlistTag(o, false);
        o->MarkDestroyed();
        // Takes ownership out of the map. With `detach` the object is freed at the end of this
        // pass of the loop; otherwise it moves to unloaded_, because the scene's root list still
        // points at it.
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
            // Read before the erase, which invalidates `it`. The Destroy below only queues the
            // target, and the rounds that follow remove it in this same call.
            Object* t = it->target.get();
            it = delayedDestroys_.erase(it);
            Destroy(t, 0);
        } else {
            ++it;
        }
    }
    // An OnDestroy may destroy more, which the next round handles; what is left after 16 rounds
    // waits for the next call.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // The queue is moved out first, so that hooks can add to the member while this batch is
        // walked. Components go before objects, so one queued along with its object is removed on
        // its own first.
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

// ---- free functions ----

GameObject* Instantiate(GameObject* original, Transform* parent) { return World::Get().Instantiate(original, parent); }
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return World::Get().Instantiate(original, parent, &position, &rotation);
}
void Destroy(Object* target, float delay) { World::Get().Destroy(target, delay); }
void DontDestroyOnLoad(Object* target) { World::Get().DontDestroyOnLoad(target); }
