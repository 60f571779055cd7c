#pragma once
// NavMeshAgent: moves its object over the scene's navigation mesh.
//
// Placement. An enabled agent stands on the mesh point nearest to its object (searched within
// max(2 × radius, 1) sideways and `height` up and down); found, its object is put on that point
// and isOnNavMesh is true; not found, the agent is off the mesh, stands still and refuses
// destinations until it is warped or its object is moved near the mesh. An object moved by other
// code (a teleport) is placed again at the next call or Update, and an agent that had a path plans
// it anew from there. Disabling the agent clears its path; its object keeps its position.
//
// Paths are computed at once: SetDestination returns with the path (or none) in place, so
// pathPending is always false. The destination is the mesh point nearest to the target (searched
// within 10 units); a target on a part of the mesh the agent cannot reach leaves it without a
// path (hasPath false, remainingDistance 0) and SetDestination returns false.
//
// Movement, in Update with the scaled frame time: along the path's corners, the speed rising by
// `acceleration` per second up to `speed` and, with autoBraking, falling so that the agent comes
// to rest at stoppingDistance from the end; within stoppingDistance it stands (velocity zero) and
// keeps its path. isStopped holds it at once (velocity zero) and clearing it walks on. With
// updateRotation the object turns, about the vertical, toward its motion at angularSpeed degrees
// per second. The path never leaves the mesh, so turning never makes it cut a corner.
//
// With updatePosition off the agent never moves its object: it keeps a position of its own
// (nextPosition), placed again on the mesh point nearest to its object whenever the object moves,
// and walks that one along its path. This suits an agent that only plans, such as a guide line
// drawn from a player whom something else moves.
//
// A target, warp position or setting that is not a number logs one warning per agent and is
// ignored.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"

#include "platform/nav/nav_nearby.h"

struct NavMeshData;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second per second
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;
    bool updateRotation = true;
    bool updatePosition = true;
    bool isStopped = false;
    int areaMask = NavMesh::AllAreas;

    // Plans a path to the mesh point nearest to target; false (and no path) when none is found,
    // when the agent is disabled or off the mesh, or for a target that is not a number (ignored).
    bool SetDestination(const Vector3& target);
    // The end of the current path; the agent's own position (nextPosition) when it has none.
    Vector3 destination() const;
    void set_destination(const Vector3& target) { SetDestination(target); }

    // The corners still ahead, starting at the agent's own position; empty without a path.
    const NavMeshPath& path() const { return motion_.path; }
    bool hasPath() const { return !motion_.path.corners.empty(); }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return motion_.path.status; }
    // Along the corners still ahead; 0 without a path.
    float remainingDistance() const { return motion_.remaining; }
    Vector3 velocity() const { return motion_.velocity; }
    // The agent's own position on the mesh (its object's, unless updatePosition is off).
    Vector3 nextPosition() const { return motion_.position; }
    bool isOnNavMesh() const;

    void ResetPath();
    // Puts the agent on the mesh point nearest to position (the placement search above) and clears
    // its path. False, with nothing changed, when there is no mesh near or the agent is disabled.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("speed", speed);
        v.field("acceleration", acceleration);
        v.field("angularSpeed", angularSpeed);
        v.field("stoppingDistance", stoppingDistance);
        v.field("radius", radius);
        v.field("height", height);
        v.field("autoBraking", autoBraking);
        v.field("updateRotation", updateRotation);
        v.field("updatePosition", updatePosition);
        v.field("isStopped", isStopped);
        v.field("areaMask", areaMask);
        v.field("remainingDistance", motion_.remaining);
        v.field("velocity", motion_.velocity);
        v.field("isOnNavMesh", motion_.placed);
        v.method("ResetPath", &NavMeshAgent::ResetPath);
    }
    BRAINROTS_COMPONENT(NavMeshAgent)

private:
    // The last turn worked out (Turn): from `have`, toward `heading`, by at most maxTurn degrees,
    // to `turned`, and that normalised again (as a root object keeps it).
    struct TurnMemo {
        bool known = false;
        Vector3 heading{0, 0, 0};
        Quaternion have{1, 0, 0, 0};
        float maxTurn = 0;
        Quaternion turned{1, 0, 0, 0};
        Quaternion kept{1, 0, 0, 0};
    };

    // What the agent is doing now. A copy (Instantiate) starts afresh: it is placed when enabled.
    struct Motion {
        Motion() = default;
        Motion(const Motion&) : Motion() {}
        Motion& operator=(const Motion&) = delete;

        std::shared_ptr<NavMeshData> mesh;  // the mesh it was placed on
        NavMeshPath path;
        bool placed = false;
        Vector3 position{0, 0, 0};     // where it stands on the mesh
        Vector3 lastWritten{0, 0, 0};  // its object's position as the agent last left or saw it
        Vector3 target{0, 0, 0};       // what SetDestination was given, for replanning
        float remaining = 0;
        float pace = 0;  // current speed along the path
        // The mesh point nearest to where the last plan started, found with these reach and
        // areas on `mesh`: a plan from the same place (an agent standing still) starts there again.
        bool startKnown = false;
        Vector3 startAt{0, 0, 0};
        Vector3 startReach{0, 0, 0};
        int startMask = 0;
        std::uint32_t startRef = 0;
        Vector3 startPoint{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        TurnMemo turn;
        // The polygons near its last step onto the surface (Advance), for the next ones.
        nav_detail::NearbyPolygons ground;
        std::uint32_t warned = 0;
    };

    void Sync();
    void SetMesh(std::shared_ptr<NavMeshData> mesh);
    bool Place(const Vector3& at);
    bool Plan(const Vector3& target);
    void ClearPath();
    void Advance(float dt);
    void Turn(const Vector3& motion, float dt);
    void Put(const Vector3& position);
    void WarnOnce(std::uint32_t kind, const std::string& text);

    Motion motion_;
};
