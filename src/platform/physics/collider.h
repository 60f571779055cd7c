#pragma once
// Colliders: the shapes physics knows. A collider sits on an object and takes the object's world
// position, rotation and scale; its own `center` is an offset in the object's local space.
//
// A solid collider blocks character capsules and dynamic bodies and is hit by ray casts. A
// trigger (`isTrigger`) blocks nothing: each fixed step, physics compares which colliders
// overlap it with the step before and, after the step, calls OnTriggerEnter / OnTriggerExit
// (other collider) on the components of both objects, and on those of the object that owns the
// Rigidbody a collider belongs to, when that is another object. Any collider meets a trigger,
// with or without a body, another trigger too; a trigger that rests in the ground hears the
// ground once at the start. Components hear events while their object is active, enabled or not.
// An overlap also ends, with an exit at the next step, when either collider is disabled, its
// object deactivated or destroyed, or it is moved away (a teleport too). A destroyed collider is
// gone by then: its partners get, in its place, a stand-in outside every scene with its name,
// tag, layer, place and settings (inactive, without the other components).
//
// Solid colliders that touch make a contact (OnCollisionEnter on both sides, when they begin to
// touch) when one of them belongs to a dynamic Rigidbody, or to a kinematic one and the other
// moves too (a kinematic body or a CharacterController).
//
// A collider whose size is zero or negative, or whose object has a position, rotation or scale
// that is not finite, is left out of physics with one warning until it is valid again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

class Rigidbody;
class Collider;
class GameObject;
class Transform;

namespace physics_detail {
struct Shape;
struct ShapeFrame;
class PhysicsWorld;

// Where a collider's object puts it: the collider's centre in world space (TransformPoint of its
// `center`), and the object's world rotation and scale, as its transform reads them.
struct Placement {
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};
void Place(const Transform& t, const Vector3& localCenter, Placement& out);
// Whether the shape of `frame`, turned to `rotation` (its scale and settings as they were),
// builds exactly as it was built, so that only the rotation it keeps changes.
bool TurnKeepsShape(const ShapeFrame& frame, const Quaternion& rotation);
}  // namespace physics_detail

// One hit of a ray cast. The pointers are live for the frame of the query only.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // of the collider's object
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    GameObject* gameObject() const;
};

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // points from the other collider toward this one
    float separation = 0;     // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a new contact. Live for the call only.
class Collision {
public:
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // its object
    Transform* transform = nullptr;     // its object's transform
    Rigidbody* rigidbody = nullptr;     // its attached body, if any
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const;
};

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local space

    // The world box around the shape (zero size at the object's position when the shape is invalid).
    Bounds bounds() const;
    // The Rigidbody on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // The point of the shape nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // This collider alone against a ray.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // The world shape; false (with `problem` set) when the collider cannot take part.
    virtual bool BuildShape(physics_detail::Shape& out, std::string* problem) const = 0;
    // The same from the placement physics has just read of this collider, also telling what the
    // shape was built from (`frame`, when the kind can tell: it is then moved without a build
    // while its rotation and scale stay). By default BuildShape, which reads the transform itself.
    virtual bool BuildFramedShape(const physics_detail::Placement& at, physics_detail::Shape& out, std::string* problem,
                                  physics_detail::ShapeFrame* frame) const;
    // The collider's own settings as numbers, so physics sees when game code changes them.
    virtual void ShapeParams(float out[6]) const = 0;

protected:
    template <class V>
    void reflectCollider(V& v) {
        v.field("isTrigger", isTrigger);
        v.field("center", center);
    }

private:
    friend class physics_detail::PhysicsWorld;
    std::uint64_t physicsWorld_ = 0;  // the physics world this collider is registered with
    int physicsSlot_ = -1;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    bool BuildShape(physics_detail::Shape& out, std::string* problem) const override;
    bool BuildFramedShape(const physics_detail::Placement& at, physics_detail::Shape& out, std::string* problem,
                          physics_detail::ShapeFrame* frame) const override;
    void ShapeParams(float out[6]) const override;

    template <class V>
    void reflect(V& v) {
        reflectCollider(v);
        v.field("size", size);
    }
    BRAINROTS_COMPONENT(BoxCollider)
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    bool BuildShape(physics_detail::Shape& out, std::string* problem) const override;
    bool BuildFramedShape(const physics_detail::Placement& at, physics_detail::Shape& out, std::string* problem,
                          physics_detail::ShapeFrame* frame) const override;
    void ShapeParams(float out[6]) const override;

    template <class V>
    void reflect(V& v) {
        reflectCollider(v);
        v.field("radius", radius);
    }
    BRAINROTS_COMPONENT(SphereCollider)
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, the caps included; below 2 x radius it is a sphere
    int direction = 1;    // the local axis it lies along: 0 = x, 1 = y, 2 = z

    bool BuildShape(physics_detail::Shape& out, std::string* problem) const override;
    bool BuildFramedShape(const physics_detail::Placement& at, physics_detail::Shape& out, std::string* problem,
                          physics_detail::ShapeFrame* frame) const override;
    void ShapeParams(float out[6]) const override;

    template <class V>
    void reflect(V& v) {
        reflectCollider(v);
        v.field("radius", radius);
        v.field("height", height);
        v.field("direction", direction);
    }
    BRAINROTS_COMPONENT(CapsuleCollider)
};
