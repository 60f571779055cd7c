#pragma once
// The navigation mesh of the loaded scene and the queries on it.
//
// A scene builder marks its geometry with NavWalkable (floors) and NavObstacle (what blocks)
// boxes (nav_sources.h). When the scene has been built, the engine builds a Recast/Detour mesh
// from the marked boxes of its active objects, for one kind of agent (buildSettings below). The
// mesh is kept in memory by scene name together with a fingerprint of the marked boxes: loading
// the same scene again with the same geometry reuses it without a build; changed geometry under
// the same name is built anew. Boxes added or moved after the load change nothing until the next
// load. A scene without any NavWalkable has no mesh: every query then finds nothing.
//
// The game's own scenes are baked when the game is built (the bake_navmesh step writes one file
// per scene into bakedFolder, with the fingerprint of the geometry it was built from). A load
// whose geometry has that fingerprint reads the file instead of building; a scene changed since
// (or a damaged file) is built at the load as above.
//
// Areas: every polygon is of area 0 ("Walkable"); an area mask selects areas by bit, so any mask
// with bit 0 (AllAreas among them) finds it and a mask without bit 0 finds nothing.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/math.h"

#ifndef BRAINROTS_BAKED_NAV_DIR
#define BRAINROTS_BAKED_NAV_DIR ""
#endif

class dtNavMesh;

struct NavMeshHit {
    // Where the nearest mesh point lies and how far from the source it is; infinite when none.
    Vector3 position{std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    // The straight-line corners from the start to the end, both included.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// The agent the meshes are built for. Changing a value makes the next load build anew.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // walls and obstacles are kept this far from the mesh
    float agentHeight = 2.0f;  // least free height above a walkable floor
    float agentClimb = 0.4f;   // highest step walked up or down
    float agentSlope = 45.0f;  // steepest walkable floor, degrees
    float cellSize = 0.2f;     // horizontal resolution; raised for large levels (at most 2048 cells a side)
    float cellHeight = 0.1f;   // vertical resolution
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    static inline NavMeshBuildSettings buildSettings;

    // The nearest mesh point within maxDistance of source (straight-line distance). A source or
    // distance that is not a number, or a negative distance, logs a warning and finds nothing.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);

    // A path between the mesh points nearest to source and target. True only for a complete path;
    // when the target lies on a part of the mesh the source cannot reach, the corners lead to the
    // nearest reachable point and the status is PathPartial; nothing found: PathInvalid.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    // Whether the active scene has a mesh.
    static bool available();

    // Meshes built by this process (reuses from memory do not count).
    static int buildCount();
    // Forgets every kept mesh, so the next load builds or reads its baked file (tests).
    static void ClearCache();

    // Where baked meshes are read from; empty: none are read.
    static inline std::string bakedFolder = BRAINROTS_BAKED_NAV_DIR;
    // Meshes read from baked files by this process.
    static int bakedLoadCount();
    // The baked file of a scene in `folder`.
    static std::string BakedFile(const std::string& folder, const std::string& sceneName);
    // Writes the active scene's mesh with the fingerprint of its geometry to `file`; false (with
    // the reason logged) when the scene has no mesh or the file cannot be written.
    static bool WriteBaked(const std::string& file);

    // The Detour mesh of the active scene, or nullptr: for tools and comparisons, not game code.
    static const dtNavMesh* detourMesh();
};
