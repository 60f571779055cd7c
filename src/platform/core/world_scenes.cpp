// Scene loading: the registry of scene builders, per-scene settings, and the load itself.
//
// Contract: a requested load takes effect at the start of the next frame; the old scene is
// unloaded (its objects but those marked to survive loads destroyed in one pass), the per-scene
// settings go back to their defaults, the new scene is built with the lifecycle held, and then
// its objects are awoken and enabled in the host's start order. Why a build holds the lifecycle:
// a builder sets fields and wires references in any order, and no hook may see a half-built scene.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace {
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
}  // namespace

// ---- scene registry ----

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::Find(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneRegistry::Unregister(const std::string& name) { Builders().erase(name); }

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
    for (const EngineModule& m : Engine::Modules())
        if (m.sceneBuilt) m.sceneBuilt(*scene);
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
