#pragma once
// The engine's world: the loaded scenes, every live object, the frame loop and its schedules.
// It belongs to the engine context (platform/engine/engine.h), which also owns the engine's
// modules; World::Get() and World::Reset() reach the context's world and its one reset.
//
// One frame, in order (the modules named as the context's list orders them: physics, ui, input,
// navigation, ad network, tweens, then the ones with nothing to do in a frame):
//   a requested scene load (old scene unloaded, new one built, the modules told of it: navigation
//   makes its mesh; then its objects awoken and enabled) -> pending Starts ->
//   fixed steps (FixedUpdate, then the modules' fixed steps: physics and its trigger events) ->
//   pending Starts -> queued main-thread events -> Update -> due delayed calls -> due sequences ->
//   LateUpdate -> the modules' frame ends: ui (the Escape key's press is forgotten), input (edges
//   end), ad network (the simulated services' clock moves; what fell due is queued), tweens
//   (advance) -> destroys.
// So nothing between two frames sees a loaded scene that has not started, and an object
// destroyed in a frame is still found and readable until that frame's end.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mersenne_twister.h"

enum class StartOrder { Forward, Reverse, Shuffle };

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    const std::string name;

    // Creates an object in this scene (under `parent` when given).
    GameObject* CreateObject(const std::string& objectName, Transform* parent = nullptr);
    GameObject* CreateObject(const std::string& objectName, GameObject* parent) {
        return CreateObject(objectName, parent ? parent->transform() : nullptr);
    }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    std::vector<GameObject*> roots_;
    bool persistent_ = false;  // the scene of objects that survive loads
    bool templates_ = false;   // the holder of templates: never active, never enumerated
};

using SceneBuilder = std::function<void(Scene&)>;

// Settings that belong to a scene rather than to the run (the sky, the ambient light): their
// module registers a reset once, and every scene load starts from it, so each scene's builder
// sets its own and nothing one scene left behind carries into the next.
class SceneSettings {
public:
    static void Register(void (*reset)());
    static void ResetAll();
};

class SceneRegistry {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static const SceneBuilder* Find(const std::string& name);
    static std::vector<std::string> Names();
    static void Unregister(const std::string& name);
};

#define BRAINROTS_REGISTER_SCENE(Name, Function)                                             \
    namespace {                                                                              \
    const bool registeredScene_##Function = (SceneRegistry::Register(Name, Function), true); \
    }

struct Time {
    static inline float deltaTime = 0;  // scaled; the fixed step inside FixedUpdate
    static inline float time = 0;       // scaled seconds since start
    static inline float timeScale = 1;
    static inline float unscaledDeltaTime = 0;
    static inline float unscaledTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
};

struct SequenceRun {
    std::uint64_t id = 0;
    Ref<Component> owner;
    GameObject* ownerObject = nullptr;  // only compared, never dereferenced after death
    Sequence root;
    std::coroutine_handle<> leaf;
    SequenceWait wait;
    bool finished = false;
    bool failed = false;
    bool stopRequested = false;
    bool running = false;
};

// A tagged object in its cell of the tag lookup, with its position as last reported (every move
// of a listed object, or of a parent, is reported), so that a lookup reads no object far from
// its point.
struct TagCellEntry {
    GameObject* go;
    Vector3 at;
};

// The tag lookup's list of one tag: its objects, filed by cell. An object that moves is only
// noted (`moved`); the next lookup of the tag files it anew by its place then, so that moves
// between two lookups cost nothing but the note.
struct TagList {
    std::vector<GameObject*> members;
    std::unordered_map<std::uint64_t, std::vector<TagCellEntry>> cells;
    std::vector<GameObject*> moved;
};

struct WorldSettings {
    StartOrder startOrder = StartOrder::Forward;
    std::uint32_t seed = 1;
    std::string firstScene;
    int maxFixedStepsPerFrame = 8;
};

class World {
public:
    // The engine context's world.
    static World& Get();
    // The engine's one reset (Engine::Reset): the world and every engine module start over.
    static void Reset(const WorldSettings& settings = {});

    const WorldSettings& settings() const { return settings_; }
    // Nothing has happened since the reset: no object made, no scene requested, no frame run.
    bool fresh() const { return objects_.empty() && !pendingScene_ && frameIndex_ == 0; }
    // New settings for a fresh world (a host's boot), as if the reset had been given them.
    void Configure(const WorldSettings& settings);

    // ---- scenes ----
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    // The holder of templates (never active; for checks over what the builders made).
    Scene* templateScene() const { return templateScene_.get(); }
    // Requests a load at the start of the next frame; an unknown name logs an error and keeps the
    // scene. False for an unknown name.
    bool RequestLoadScene(const std::string& name);
    bool loadPending() const { return pendingScene_.has_value(); }
    // Builds a scene now (the host's first scene, tests). The previous scene is unloaded.
    bool LoadSceneNow(const std::string& name);
    // Builds a scene from a function (tests), as LoadSceneNow does.
    void LoadSceneFrom(const std::string& name, const SceneBuilder& builder);
    bool isBuilding() const { return suspendLifecycle_ > 0; }

    // ---- objects ----
    GameObject* CreateObject(const std::string& name, Transform* parent, Scene* scene);
    // A template root: never active in a scene, never found; cloned by Instantiate. Cached by
    // name for the whole run, so every scene load reuses it.
    GameObject* Template(const std::string& name, const std::function<void(GameObject&)>& build);
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr);
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(Object* target);

    // Active objects of the loaded scenes in enumeration order (active scene, then persistent).
    void ForEachActiveObject(const std::function<void(GameObject*)>& fn) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveObjectUntil([&](GameObject* go) {
            found = go->GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActiveObject([&](GameObject* go) {
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        });
        return out;
    }
    void ForEachActiveObjectUntil(const std::function<bool(GameObject*)>& fn) const;

    // The nearest active object tagged `tag` whose position is at most `range` away from `from`;
    // of equal distances the first in enumeration order; none when nothing qualifies. Looks only
    // at the objects of that tag near `from`.
    GameObject* FindNearestTagged(const std::string& tag, const Vector3& from, float range);
    // The same found by a walk over every active object (for "Untagged", which is not looked up).
    GameObject* FindNearestTaggedByWalk(const std::string& tag, const Vector3& from, float range) const;

    // ---- the frame ----
    void Frame(float unscaledDelta);
    // Frames finished in this process, over every World; read by watchdogs on other threads.
    static std::atomic<std::uint64_t>& FinishedFrames();
    std::uint64_t frameIndex() const { return frameIndex_; }
    // Runs `fn` on the main thread at the next frame's event step (never inside the caller).
    void Post(std::function<void()> fn);
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationQuit();

    // ---- delayed calls and sequences (through Component) ----
    void ScheduleInvoke(Component* c, const std::string& method, float delay, float rate, bool repeating);
    void CancelInvokes(Component* c, const std::string* method);
    bool HasInvokes(const Component* c, const std::string* method) const;
    Coroutine StartSequence(Component* owner, Sequence sequence);
    void StopSequence(const Coroutine& c);
    void StopSequencesOf(const Component* owner);
    bool IsSequenceRunning(std::uint64_t id) const;
    SequenceRun* currentRun() const { return currentRun_; }

    // ---- lifecycle plumbing (GameObject and Component call these) ----
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnEnabledChanged(Component* c);
    void OnParentChanged(GameObject* go, Transform* oldParent);
    void OnTagChanged(GameObject* go);

    // Calls into game code: an exception is logged with the component and the hook, never fatal.
    template <class F>
    static void SafeCall(Component* c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(c, hook, e.what());
        } catch (...) {
            LogFailure(c, hook, nullptr);
        }
    }

    MersenneTwister& random() { return random_; }

    ~World();

private:
    friend class Engine;
    explicit World(const WorldSettings& settings);
    static std::string Describe(const Component* c);  // "Type on 'object'", for error lines
    static void LogFailure(const Component* c, const char* hook, const char* what);
    void Clear();
    void Unload(Scene* scene);
    void RunAwakeBatch(std::vector<Component*> batch);
    void ApplyStartOrder(std::vector<Component*>& batch);
    void RunPendingStarts();
    void ActivateComponent(Component* c);    // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component* c);  // OnDisable if it was enabled
    void ForgetPendingStart(Component* c);
    void UpdateHierarchy(GameObject* go, bool parentActive, bool runHooks);
    void ProcessDestroys();
    // `detach` false: the caller takes the object out of its parent or scene (a whole unload).
    void DestroyNow(GameObject* go, bool detach = true);
    void DestroyComponentNow(Component* c);
    void RunInvokes();
    void CallDue(std::vector<std::size_t>& due);
    void RunSequences();
    void ResumeRun(SequenceRun* run);
    void CleanupRuns();
    void AddBehaviour(Component* c);
    void RemoveBehaviour(Component* c);
    template <void (Component::*Hook)()>
    void RunFrameHook(FrameHook hook, const char* name);
    void CompactHookLists();
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    bool WaitSatisfied(const SequenceRun& run) const;
    using TagCell = std::vector<TagCellEntry>;
    static void FileInCell(TagList& list, GameObject* go, std::uint64_t cell, const Vector3& at);
    static void TakeFromCell(TagList& list, GameObject* go);
    static void FileMoved(TagList& list);
    static constexpr float kTagCell = 16.0f;
    static int TagCellOf(float v);
    static std::uint64_t TagCellKey(int x, int z);
    static std::uint64_t TagCellAt(const Vector3& p);
    void ListTag(GameObject* go);
    void UnlistTag(GameObject* go, bool objectAlive);
    static void OnTransformMovedForTags(Transform* t);
    bool Enumerated(const GameObject* go) const;
    bool EnumeratesBefore(const GameObject* a, const GameObject* b) const;

    WorldSettings settings_;
    MersenneTwister random_{1};
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    // The roots destroyed by an unload, freed when it ends (until then the scene lists them).
    std::vector<std::unique_ptr<GameObject>> unloaded_;
    // The tag lookup: every tagged object (but "Untagged") of the world, by tag (the lists stay
    // where they are for the world's life: objects point at theirs).
    std::unordered_map<std::string, TagList> tagLists_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templateScene_;
    std::map<std::string, GameObject*> templates_;
    int suspendLifecycle_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<Ref<Component>> pendingStarts_;  // a destroyed one reads as none
    // The enabled components of each per-frame hook that their class overrides, in the order they
    // were enabled; a disabled one leaves a hole until the frame's end.
    struct HookEntry {
        Component* component;  // none: a hole
        bool started;          // its Start ran (read here, so the loop touches only the called)
    };
    std::vector<HookEntry> hookLists_[kFrameHookCount];
    bool hookListsDirty_ = false;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct InvokeEntry {
        Ref<Component> target;
        std::string method;
        const MethodInfo* call;  // the method in its class's table, found when scheduled
        double due;
        float rate;
        bool repeating;
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
    // A due call copied out for its frame (a call may schedule or cancel others).
    struct InvokeCall {
        Ref<Component> target;
        const MethodInfo* m;
        std::uint64_t order;
    };
    std::vector<std::size_t> invokeDue_;  // the frame's lists, kept for the next frame
    std::vector<InvokeCall> invokeCalls_;
    std::uint64_t invokeCounter_ = 0;
    std::vector<std::unique_ptr<SequenceRun>> runs_;
    std::uint64_t runCounter_ = 0;
    std::vector<std::uint64_t> sequenceIds_;  // the frame's list of runs, kept for the next frame
    SequenceRun* currentRun_ = nullptr;
    std::vector<std::function<void()>> posted_;
    float fixedAccumulator_ = 0;
    double realTime_ = 0;
    std::uint64_t frameIndex_ = 0;
};

// ---- what game code calls ----

GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = World::Get().Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    // The copy's component at the same place in the tree.
    auto originals = original->gameObject()->template GetComponents<T>();
    auto copies = copy->template GetComponents<T>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == original) return copies[i];
    return nullptr;
}
void Destroy(Object* target, float delay = 0);
inline void Destroy(const Ref<GameObject>& target, float delay = 0) { Destroy(target.get(), delay); }
void DontDestroyOnLoad(Object* target);

template <class T>
T* FindObjectOfType() {
    return World::Get().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Get().FindObjectsOfType<T>();
}
// The first active object with this tag, in enumeration order, or nullptr.
GameObject* FindGameObjectWithTag(const std::string& tag);

struct SceneManager {
    static void LoadScene(const std::string& name) { World::Get().RequestLoadScene(name); }
    static std::string ActiveSceneName() {
        Scene* s = World::Get().activeScene();
        return s ? s->name : std::string();
    }
};
