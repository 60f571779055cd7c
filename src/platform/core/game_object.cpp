/*
 * Places objects in the hierarchy, keeps their world poses current and tells World about changes
 * of parent, tag, active and enabled state. A world pose setter converts its value into the
 * parent's space and ends in the local setter. That one stores the value and calls touch, which
 * raises the version, drops the kept poses the change makes stale and then runs the move hooks.
 * Kept poses are worked out again only when next read. Timers and sequences of components are
 * handed on to World.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(Transform)

// ---- Transform ----

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Returns nothing, so a setter can leave with it in one statement and keep its old pose.
void WarnNotFinite(const Transform* t, const char* what) {
    Log::Warning(std::string("ignored a ") + what + " that is not a finite number on '" +
                 (t->gameObject() ? t->gameObject()->name : std::string("?")) + "'");
}
}  // namespace

// Only this transform's own counter rises; version() adds up the ancestors' counters, so
// descendants see the move without being visited.
void Transform::touch(std::uint8_t changed) {
    ++version_;
    DropCaches(changed);  // before the watchers hear of the move: they read the new pose
    if (watchersBelow_ > 0 && (movedHooks[0] || movedHooks[1])) ReportMoved();
}

void Transform::ReportMoved() {
    if (watchers_ > 0)
        for (MovedHook hook : movedHooks)
            if (hook) hook(this);
    // With watchers_ 1 and watchersBelow_ 3, two watchers sit further down and the walk goes on;
    // with 1 and 1 it ends here.
    if (watchersBelow_ == watchers_) return;  // every watcher of the subtree is this one's
    // Goes by index and reads the size anew each turn, because a hook may run code that changes
    // the vector.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->watchersBelow_ > 0) children_[i]->ReportMoved();
}

// Relies on a rule that Keep upholds: a kind kept by a descendant is marked in cachedBelow_ of
// each ancestor. A mark may outlast the kept pose, which costs a needless look but never leaves a
// stale pose. The kCachedInverse bit is outside kCachedAll and survives, since it depends on the
// local rotation alone.
void Transform::DropCachesBelow(std::uint8_t what) {
    cached_ &= static_cast<std::uint8_t>(~what);
    if (!(cachedBelow_ & what)) return;
    for (Transform* child : children_)
        if ((child->cached_ | child->cachedBelow_) & what) child->DropCachesBelow(what);
    cachedBelow_ &= static_cast<std::uint8_t>(~what);
}

// Expects a transform that has no parent, as it does not remove it from an old one's children.
// Dropping the subtree's kept poses first means that the new ancestors need no marks in
// cachedBelow_.
void Transform::AttachTo(Transform* newParent) {
    DropCaches();
    parent_ = newParent;
    if (!newParent) return;
    newParent->children_.push_back(this);
    CountWatchersUp(newParent, watchersBelow_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    DropCaches();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Takes the whole subtree's watchers off the old ancestors, so it must come before parent_ is
    // cleared.
    CountWatchersUp(parent_, -watchersBelow_);
    parent_ = nullptr;
}

void Transform::set_localPosition(const Vector3& p) {
    if (!Finite(p)) return WarnNotFinite(this, "position");
    localPosition_ = p;
    touch(kCachedPosition);
}

void Transform::set_localRotation(const Quaternion& q) {
    if (!Finite(q)) return WarnNotFinite(this, "rotation");
    localRotation_ = glm::normalize(q);
    // touch does not drop this bit, so it is cleared here; otherwise InverseTransformPoint would
    // go on undoing the old turn.
    cached_ &= static_cast<std::uint8_t>(~kCachedInverse);
    touch(kCachedPosition | kCachedRotation);
}

void Transform::set_localScale(const Vector3& s) {
    if (!Finite(s)) return WarnNotFinite(this, "scale");
    localScale_ = s;
    // Positions are dropped too, because a parent's scale stretches its children's offsets.
    touch(kCachedPosition | kCachedScale);
}

Vector3 Transform::ChildPosition() const {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    Keep(kCachedPosition);
    return worldPosition_;
}

Quaternion Transform::ChildRotation() const {
    // Asking the parent for its rotation fills the kept rotation of each ancestor that itself has
    // a parent, so siblings read later stop at their parent.
    worldRotation_ = parent_->rotation() * localRotation_;
    Keep(kCachedRotation);
    return worldRotation_;
}

Vector3 Transform::ChildLossyScale() const {
    // Multiplies axis by axis and ignores turns between the levels: 2 above 3 gives 6.
    worldScale_ = parent_->lossyScale() * localScale_;
    Keep(kCachedScale);
    return worldScale_;
}

// Undoes TransformPoint from the root down, each level in reverse order: take off the position,
// undo the turn, divide by the scale. Under a root at x 10 with scale 2 and no turn, world x 14
// becomes 4 and then 2. An axis with scale 0 gives 0 instead of an infinity or NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = InverseLocalRotation() * (p - localPosition_);
    // A part over 1 is itself, to the bit: most scales are 1 and skip the division.
    auto safeDiv = [](float a, float b) { return b == 1.0f ? a : b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::set_position(const Vector3& p) {
    if (!Finite(p)) return WarnNotFinite(this, "position");
    set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::set_rotation(const Quaternion& q) {
    if (!Finite(q)) return WarnNotFinite(this, "rotation");
    // The world rotation is parent * local, so the parent's inverse goes on the left.
    set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Testing the difference also catches a subtraction that overflows between two finite points.
    if (!Finite(dir)) return WarnNotFinite(this, "look target");
    if (glm::length(dir) < 1e-6f) return;  // looking at its own position changes nothing
    set_rotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // The new turn is multiplied on the right, which makes it act about the transform's own axes;
    // on the left it would act about the parent's.
    set_localRotation(localRotation_ * QuaternionFromEuler(eulerDegrees));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // A root and a first child both give 0.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // The others keep their order: moving c in a, b, c gives c, a, b. Poses do not depend on the
    // order, so touch is not needed.
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

// Takes the first child of the right name at each level and does not go back: with two children
// named "a", "a/b" searches only the first. A part may be empty, as in "a/", and then matches only
// a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so making a transform its own parent is refused too. A cycle
    // would make the walks up the parents endless.
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot make '" + gameObject()->name + "' a child of its own descendant");
            return;
        }
    }
    // Read before detaching, because without a parent these return the local values.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Transform* old = parent_;
    DetachFromParent();
    AttachTo(newParent);
    // Writes the fields directly instead of calling the setters, so the hooks hear of one move,
    // with the finished pose. Otherwise the local values stay and the world pose follows the new
    // parent.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        cached_ &= static_cast<std::uint8_t>(~kCachedInverse);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // World scale 6 under a parent of scale 2 becomes local 3; an axis where the parent has 0
        // becomes 0.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    ++reparents;
    touch(kCachedAll);
    World::Get().OnParentChanged(gameObject(), old);
}

// ---- GameObject ----

ObjectTag& ObjectTag::operator=(std::string value) {
    // Setting the same tag again ends here, so World hears only of real changes, after the new
    // value is stored.
    if (value == value_) return *this;
    value_ = std::move(value);
    World::Get().OnTagChanged(owner_);
    return *this;
}

GameObject::GameObject(std::string objectName) {
    name = std::move(objectName);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    // Stored directly and not through AttachComponent, so the Transform comes first and World gets
    // no attach call for it.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Runs before the component list is destroyed, so all are marked while each of them still
    // exists.
    for (auto& c : components_) c->MarkDestroyed();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Changes only the object's own flag; activeInHierarchy_ is left to World.
    activeSelf_ = value;
    World::Get().OnActiveChanged(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and list entry are set before World is told, so code run from that call can already
    // find the component.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().OnComponentAttached(c);
    return c;
}

Component* GameObject::GetComponentByType(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->life().destroying && type.isInstance(c.get())) return c.get();
    return nullptr;
}

// ---- Component ----

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// Needs an attached component, unlike CompareTag, which answers false without an object.
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // A component not yet attached just stores the flag.
    if (gameObject_) World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !life_.destroying;
}

void Component::Invoke(const std::string& methodName, float delay) {
    World::Get().ScheduleInvoke(this, methodName, delay, 0, false);
}
void Component::InvokeRepeating(const std::string& methodName, float delay, float rate) {
    World::Get().ScheduleInvoke(this, methodName, delay, rate, true);
}
// The name is passed as a pointer so that null can mean that none was given.
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& methodName) { World::Get().CancelInvokes(this, &methodName); }
bool Component::IsInvoking() const { return World::Get().HasInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& methodName) const { return World::Get().HasInvokes(this, &methodName); }
Coroutine Component::StartCoroutine(Sequence sequence) { return World::Get().StartSequence(this, std::move(sequence)); }
void Component::StopCoroutine(const Coroutine& coroutine) { World::Get().StopSequence(coroutine); }
void Component::StopAllCoroutines() { World::Get().StopSequencesOf(this); }

// ---- registry ----

namespace {
// Built on the first call, so types can be added from static initialisers in other files in
// whatever order those run.
std::vector<const ComponentType*>& Types() {
    static std::vector<const ComponentType*> types;
    return types;
}
}  // namespace

// The first type under a name wins and later ones are ignored. Only the pointer is stored, so the
// type must outlive its use here.
void ComponentRegistry::Add(const ComponentType* type) {
    for (const ComponentType* t : Types())
        if (t->name == type->name) return;
    Types().push_back(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const ComponentType* t : Types())
        if (t->name == name) return t;
    return nullptr;
}

// Hands out the live list: a later Add can invalidate iterators into it.
const std::vector<const ComponentType*>& ComponentRegistry::All() { return Types(); }
