#pragma once
// GameObject and Transform. An object has a name, a tag, a layer, an active flag and an ordered
// list of components, the first of which is always its Transform. Objects form a hierarchy
// through their transforms; a child is active in the hierarchy only while every ancestor is.
#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Scene;
struct TagCellEntry;
struct TagList;

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Moves this transform to the first place among its parent's children (drawn beneath them).
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct children by name, or "a/b/c"
    Transform* root();

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(QuaternionFromEuler(e)); }

    // The world pose. Most transforms are roots (the pose is the local one): that case is read
    // here, without a call. A child keeps what it last worked out until it or an ancestor moves.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        return (cached_ & kCachedPosition) ? worldPosition_ : ChildPosition();
    }
    void set_position(const Vector3& p);
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        return (cached_ & kCachedRotation) ? worldRotation_ : ChildRotation();
    }
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void set_eulerAngles(const Vector3& e) { set_rotation(QuaternionFromEuler(e)); }
    Vector3 lossyScale() const {
        if (!parent_) return localScale_;
        return (cached_ & kCachedScale) ? worldScale_ : ChildLossyScale();
    }

    Vector3 forward() const { return rotation() * Axes::forward; }
    Vector3 right() const { return rotation() * Axes::right; }
    Vector3 up() const { return rotation() * Axes::up; }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Axes::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Axes::up) { LookAt(target.position(), worldUp); }
    void Translate(const Vector3& delta) { set_position(position() + delta); }
    void Rotate(const Vector3& eulerDegrees);  // about the local axes

    Vector3 TransformPoint(const Vector3& local) const {
        // Up the parents, each turning, scaling and placing the point in its own parent's space.
        // (Here, so a caller takes the point as it is worked out rather than through a call.)
        Vector3 p = local;
        for (const Transform* t = this; t; t = t->parent_)
            p = t->OnlyPlaces(p) ? p + t->localPosition_ : t->localRotation_ * (t->localScale_ * p) + t->localPosition_;
        return p;
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    // Increases whenever this transform or an ancestor moves; physics uses it to see teleports.
    std::uint64_t version() const {
        std::uint64_t v = 0;
        for (const Transform* t = this; t; t = t->parent_) v += t->version_;
        return v;
    }

    // Watchers of moves (physics, the tag lookup): each counts itself on the transforms it
    // follows. A move, turn, scale or new parent of a transform reports every transform with a
    // watcher in its subtree (itself included) to every installed hook, at once, parents before
    // children, children in their order.
    using MovedHook = void (*)(Transform*);
    static constexpr int kMovedHooks = 2;
    static inline MovedHook movedHooks[kMovedHooks] = {nullptr, nullptr};
    void Watch() {
        ++watchers_;
        CountWatchersUp(this, 1);
    }
    // Counts every change of parent anywhere (physics then looks for bodies above its colliders anew).
    static inline std::uint64_t reparents = 0;
    void Unwatch() {
        if (watchers_ == 0) return;
        --watchers_;
        CountWatchersUp(this, -1);
    }
    // Whether this transform or one below it has a watcher (a move of it reports something).
    bool watchedInSubtree() const { return watchersBelow_ > 0; }

    template <class V>
    void reflect(V& v) {
        v.field("localPosition", localPosition_);
        v.field("localRotation", localRotation_);
        v.field("localScale", localScale_);
    }
    BRAINROTS_COMPONENT(Transform)

private:
    friend class GameObject;
    friend class World;
    // A change of this transform: `changed` are the kinds of world pose it changes here and below
    // (a move changes only positions; a turn positions and rotations; a scale positions and scales).
    void touch(std::uint8_t changed);
    void ReportMoved();
    // The world pose of a transform with a parent, worked out (the parent's, then its own) and
    // kept.
    Vector3 ChildPosition() const;
    Quaternion ChildRotation() const;
    Vector3 ChildLossyScale() const;
    // The kept world poses: `cached_` says which of this one's are kept; `cachedBelow_` says
    // which kinds are kept somewhere beneath it (in its children's subtrees), so a change drops
    // the kept poses below it that it changes without walking the parts of the tree that keep
    // none, nor its children when only it keeps one.
    static constexpr std::uint8_t kCachedPosition = 1, kCachedRotation = 2, kCachedScale = 4;
    static constexpr std::uint8_t kCachedAll = kCachedPosition | kCachedRotation | kCachedScale;
    // Its own local rotation's inverse is kept too (a bit of `cached_` of its own, dropped only
    // when the local rotation is written): moves in world space below it undo its turn with it.
    static constexpr std::uint8_t kCachedInverse = 8;
    const Quaternion& InverseLocalRotation() const {
        if (!(cached_ & kCachedInverse)) {
            inverseLocalRotation_ = glm::inverse(localRotation_);
            cached_ |= kCachedInverse;
        }
        return inverseLocalRotation_;
    }
    void Keep(std::uint8_t what) const {
        cached_ |= what;
        for (const Transform* t = parent_; t && (t->cachedBelow_ & what) != what; t = t->parent_)
            t->cachedBelow_ |= what;
    }
    void DropCaches(std::uint8_t what = kCachedAll) {
        if ((cached_ | cachedBelow_) & what) DropCachesBelow(what);
    }
    void DropCachesBelow(std::uint8_t what);
    // The one way into and out of a parent's children, so the watcher counts above stay right.
    void AttachTo(Transform* newParent);
    void DetachFromParent();
    // Whether this transform, which neither turns nor scales (to the bit), places the finite
    // point `p` in its parent's space as its sum with the local position, to the bit: the
    // turn and the scale leave every number of the point as it is but a minus zero, which may
    // come out a zero, and the sum gives the same unless the place there is a minus zero too.
    bool OnlyPlaces(const Vector3& p) const {
        constexpr std::uint32_t kOne = 0x3f800000u, kMinusZero = 0x80000000u, kExponent = 0x7f800000u;
        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
        if ((bits(localRotation_.x) | bits(localRotation_.y) | bits(localRotation_.z)) != 0 ||
            bits(localRotation_.w) != kOne || bits(localScale_.x) != kOne || bits(localScale_.y) != kOne ||
            bits(localScale_.z) != kOne)
            return false;
        for (int i = 0; i < 3; ++i)
            if ((bits(p[i]) & kExponent) == kExponent || (bits(p[i]) | bits(localPosition_[i])) == kMinusZero)
                return false;
        return true;
    }
    static void CountWatchersUp(Transform* from, int delta) {
        for (Transform* t = from; t; t = t->parent_) t->watchersBelow_ += delta;
    }
    Transform* parent_ = nullptr;
    int watchers_ = 0;
    // The watchers of this transform and of all its descendants: a move reports nothing below a
    // transform whose subtree has none, so the walk stops there.
    int watchersBelow_ = 0;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable Quaternion inverseLocalRotation_{1, 0, 0, 0};
    mutable std::uint8_t cached_ = 0;
    mutable std::uint8_t cachedBelow_ = 0;
};

// An object's tag: read and compared as a string; setting it tells the engine (which keeps a
// lookup of tagged objects by place).
class ObjectTag {
public:
    explicit ObjectTag(GameObject* owner) : owner_(owner) {}
    ObjectTag(const ObjectTag&) = delete;
    ObjectTag& operator=(const ObjectTag& other) { return *this = other.value_; }
    ObjectTag& operator=(std::string value);

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const ObjectTag& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const ObjectTag& a, const char* b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const ObjectTag& t) { return os << t.value_; }

private:
    GameObject* owner_;
    std::string value_ = "Untagged";
};

class GameObject final : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    ObjectTag tag{this};
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }

    // Adds a component. Outside a scene build, an active object runs its Awake and OnEnable here.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        T* c = new T(std::forward<Args>(args)...);
        AttachComponent(std::unique_ptr<Component>(c));
        return c;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life().destroying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life().destroying) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponentByType(const ComponentType& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins a scene
    bool isTemplate_ = false;
    bool destroyRequested_ = false;  // Destroy was called: still found until the frame ends
    bool destroying_ = false;        // being torn down now
    double destroyAt_ = -1;
    Scene* scene_ = nullptr;
    // In the engine's tag lookup: under which tag and in which cell.
    bool tagListed_ = false;
    bool tagMoved_ = false;  // moved since it was filed: in its list's moved ones
    std::string listedTag_;
    TagList* tagList_ = nullptr;
    std::uint64_t tagCell_ = 0;
    std::vector<TagCellEntry>* tagCellList_ = nullptr;  // the cell it is filed in, and where
    std::size_t tagSlot_ = 0;
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// ---- Component's templated lookups ----

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
