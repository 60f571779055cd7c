#pragma once
// Physics: the queries game code asks of the scene's colliders, and the settings of the step.
//
// The step runs once per fixed step of the engine (after FixedUpdate), deterministically: moving
// bodies, then trigger overlaps and contacts, then their events, delivered after the step, one at
// a time, never from inside another event. Queries see every collider as it stands: moving ones
// (bodies, character capsules, anything seen to move) at once, and one moved by game code for the
// first time from its next frame, or at once after SyncTransforms.
//
// A broadphase grid keeps queries and the step cheap with thousands of colliders.
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/ray.h"
#include "platform/physics/rigidbody.h"

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct Physics {
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Settings of the run.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;  // what UseGlobal means

    // The first hit along the ray within maxDistance, on the layers of `layerMask`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets within maxDistance, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the sphere, in the order they were created.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether colliders on these two layers meet at all (blocking, triggers, contacts).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The mask of layers that `layer` meets.
    static int CollisionMaskOf(int layer);

    // Takes in every collider moved by game code now, for the queries that follow.
    static void SyncTransforms();
    // Runs one step of `step` seconds now (tests and tools; the engine runs it every fixed step).
    static void Simulate(float step);
};
