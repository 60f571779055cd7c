#pragma once
// Component: the one base class of behaviours. The engine calls the hooks below at the moments
// the scenes' lifecycle defines:
//   Awake        once, when the component first finds its object active in the hierarchy (for a
//                scene being loaded: after the whole scene was built; for Instantiate: inside it);
//   OnEnable     each time it becomes enabled while its object is active in the hierarchy;
//   Start        once, before its first Update, after every object of its scene was created;
//   FixedUpdate  each fixed step of 0.02 s of scaled time;   Update, LateUpdate  each frame;
//   OnDisable    each time it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy    when it or its object is destroyed (end of frame) or its scene unloaded, if it
//                was ever awoken. Until the frame's end a destroyed component is still found
//                (GetComponent, FindObjectsOfType) and readable; a component destroyed before
//                its first Start is never started.
// Delayed calls by name (Invoke) outlive deactivation and end with the component; sequences
// (StartCoroutine) end when the object is deactivated or destroyed.
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

class GameObject;
class Transform;
class Collider;
class Collision;
struct ComponentType;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // a copy belongs to no object until the engine adds it
    ~Component() override = default;

    // Components are kept side by side by size (component_pool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    // A class aligned beyond the pool's places takes the ordinary heap.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    GameObject* gameObject() const { return gameObject_; }
    inline Transform* transform() const;  // defined with GameObject (game_object.h)

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled, with its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Delayed calls of this component's listed methods, in scaled seconds.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

    // Timed sequences owned by this component.
    Coroutine StartCoroutine(Sequence sequence);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Where a rule of play needs it: lower numbers run their Awake, OnEnable and Start before
    // higher ones of the same batch, whatever the host's start order. Default 0.
    virtual int ExecutionOrder() const { return 0; }

    // Supplied by BRAINROTS_COMPONENT.
    virtual const ComponentType& componentType() const = 0;
    virtual Component* CloneComponent() const = 0;
    virtual void Reflect(Reflector& r) = 0;

    // Lifecycle state, kept by the engine.
    struct LifeState {
        bool awoken = false;
        bool started = false;
        bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
        bool startQueued = false;
        bool destroyRequested = false;  // Destroy was called: still found and readable until the frame ends
        bool destroying = false;        // being torn down now (end of frame, scene unload)
        // Index in the engine's list of each per-frame hook while enabled (-1: not listed).
        int hookSlots[3] = {-1, -1, -1};
    };
    LifeState& life() { return life_; }
    const LifeState& life() const { return life_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    LifeState life_;
};

// The per-frame hooks, each with its own list of enabled components in the engine.
enum FrameHook : int { kFixedUpdateHook = 0, kUpdateHook = 1, kLateUpdateHook = 2, kFrameHookCount = 3 };
constexpr unsigned kEveryFrameHook = 0b111u;

// Which per-frame hooks a class overrides, seen from the type of its member: a class that declares
// none of its own inherits Component's, whose pointer type names Component. An override that
// cannot be named here (not public) counts as overridden.
template <class T>
constexpr unsigned FrameHooksOf() {
    unsigned hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        hooks |= 1u << kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        hooks |= 1u << kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        hooks |= 1u << kLateUpdateHook;
    return hooks;
}

// The registry entry of a component class.
struct ComponentType {
    std::string name;
    Component* (*create)() = nullptr;
    bool (*isInstance)(const Component*) = nullptr;
    // The class's static fields (the published instance among them) for scenario paths.
    void (*reflectStatics)(Reflector&) = nullptr;
    // The published `instance`/`Instance`, if the class has one.
    Component* (*publishedInstance)() = nullptr;
    // The per-frame hooks the class overrides (bits by FrameHook); the others are never called.
    unsigned frameHooks = kEveryFrameHook;
    // The class's table of fields and methods, gathered once: from `sample` (an instance of the
    // class) when given, else from a throwaway instance that never joins a scene. Null for a
    // class of statics only.
    const TypeReflection& (*reflection)(Component* sample) = nullptr;
    std::size_t size = 0;  // bytes of an instance
};

class ComponentRegistry {
public:
    static void Add(const ComponentType* type);
    static const ComponentType* Find(std::string_view name);
    static const std::vector<const ComponentType*>& All();
};

template <class T>
concept HasStaticReflect = requires(Reflector& r) {
    T::reflectStatic(r);
};
template <class T>
concept HasLowerInstance = requires {
    T::instance.get();
};
template <class T>
concept HasUpperInstance = requires {
    T::Instance.get();
};

template <class T>
const TypeReflection& ComponentReflection(Component* sample) {
    constexpr bool probeable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
    if constexpr (!probeable) {
        if (!sample) return TypeReflection::Empty();
    }
    static const TypeReflection table = [sample] {
        if constexpr (probeable) {
            if (!sample) {
                const std::unique_ptr<T> probe(new T());
                return TypeReflection::Build(*probe, static_cast<Component*>(probe.get()));
            }
        }
        T& s = static_cast<T&>(*sample);
        return TypeReflection::Build(s, static_cast<Component*>(&s));
    }();
    return table;
}

template <class T>
const ComponentType& ComponentTypeOf(const char* name) {
    static const ComponentType type = [name] {
        ComponentType t;
        t.name = name;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.create = []() -> Component* { return new T(); };
        t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        t.frameHooks = FrameHooksOf<T>();
        t.reflection = &ComponentReflection<T>;
        t.size = sizeof(T);
        if constexpr (HasStaticReflect<T>) t.reflectStatics = [](Reflector& r) { T::reflectStatic(r); };
        if constexpr (HasLowerInstance<T>) t.publishedInstance = []() -> Component* { return T::instance.get(); };
        else if constexpr (HasUpperInstance<T>) t.publishedInstance = []() -> Component* { return T::Instance.get(); };
        return t;
    }();
    return type;
}

// The table of a component's class; its fields are found from the component's address.
inline const TypeReflection& ReflectionOf(Component& c) { return c.componentType().reflection(&c); }

// Calls fn(const FieldView&) for each field of the component, in declaration order.
template <class F>
void ForEachField(Component& c, F&& fn) {
    ForEachFieldOf(
        ReflectionOf(c), &c, [&](Reflector& r) { c.Reflect(r); }, fn);
}
inline std::optional<FieldView> FindField(Component& c, std::string_view name) {
    return FindFieldOf(ReflectionOf(c), &c, name, [&](Reflector& r) { c.Reflect(r); });
}

// In the class body of every component, after its reflect(). The members it declares are defined
// out of line by BRAINROTS_REGISTER_COMPONENT in the class's .cpp file, so a component header needs
// only declarations of its fields' types: reflect(), the copy and the registry entry are compiled
// once, where the fields' types are complete.
#define BRAINROTS_COMPONENT(Class)                                               \
public:                                                                          \
    static constexpr const char* kTypeName = #Class;                             \
    static const ComponentType& StaticType();                                    \
    const ComponentType& componentType() const override { return StaticType(); } \
    Component* CloneComponent() const override;                                  \
    void Reflect(Reflector& r) override;

// Defines what BRAINROTS_COMPONENT declares, without registering the class by name: for a class
// local to one file (a test's stand-in), placed after the class in the class's own namespace.
#define BRAINROTS_DEFINE_COMPONENT(Class)                                               \
    const ComponentType& Class::StaticType() { return ComponentTypeOf<Class>(#Class); } \
    Component* Class::CloneComponent() const {                                          \
        if constexpr (std::is_copy_constructible_v<Class>) return new Class(*this);     \
        else return nullptr;                                                            \
    }                                                                                   \
    void Class::Reflect(Reflector& r) { reflect(r); }

// In the class's .cpp file, once: defines the class's reflection and registers it by name.
#define BRAINROTS_REGISTER_COMPONENT(Class)                                               \
    BRAINROTS_DEFINE_COMPONENT(Class)                                                     \
    namespace {                                                                           \
    const bool registered_##Class = (ComponentRegistry::Add(&Class::StaticType()), true); \
    }
