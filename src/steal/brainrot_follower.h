#pragma once
// Roaming brainrots of the steal scene. A BrainrotFollower is hostile: it keeps walking to random
// points around the player on the navigation mesh and hurts the player on contact. A Brainlet is
// a simple stealable object: stealing it raises the alarm, and it is gone a moment later.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"

class BrainrotFollower : public Component {
public:
    Ref<Transform> player;  // without it the follower stands still
    float followRadius = 5;
    float minDistance = 2;
    float moveDelay = 2;
    Ref<NavMeshAgent> agent;
    float timer = 0;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;

    // The destination counts as reached: no path pending, within the stopping distance, and no
    // path or standing still.
    bool ReachedDestination() const;
    // A point near the player for the next walk; false when no mesh point lies near.
    bool PointNearPlayer(Vector3& out) const;

    template <class V>
    void reflect(V& v) {
        v.field("player", player);
        v.field("followRadius", followRadius);
        v.field("minDistance", minDistance);
        v.field("moveDelay", moveDelay);
        v.field("agent", agent);
        v.field("timer", timer);
    }
    BRAINROTS_COMPONENT(BrainrotFollower)
};

class Brainlet : public Component {
public:
    float stealTime = 2;
    bool isStolen = false;

    // Bound only in the scene data; the player argument is not read.
    void Steal(Transform* player);
    void OnStealComplete();

    template <class V>
    void reflect(V& v) {
        v.field("stealTime", stealTime);
        v.field("isStolen", isStolen);
        v.method("Steal", &Brainlet::Steal);
        v.method("OnStealComplete", &Brainlet::OnStealComplete);
    }
    BRAINROTS_COMPONENT(Brainlet)
};
