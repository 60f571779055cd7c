#pragma once
// Shared by the navigation files only: the live Detour mesh of a scene and the queries on it.
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"

// One built mesh with its query object. Kept alive by the cache and by the agents placed on it.
struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;
};

namespace nav_detail {

// Serves the current World: installs the scene-load hook once per World and forgets the mesh of
// an earlier World. Every navigation entry point calls it first.
void EnsureInstalled();

// The mesh of the active scene, or none.
std::shared_ptr<NavMeshData> Current();

struct Nearest {
    dtPolyRef ref = 0;  // 0: nothing found
    Vector3 point{0, 0, 0};
};
// The nearest mesh point within the box of these half extents around center.
Nearest FindNearest(const NavMeshData& data, const Vector3& center, const Vector3& halfExtents, int areaMask);

// The corners from the mesh point nearest to `from` (within fromExtents) to the mesh point nearest
// to `to` (within toExtents), or the nearest reachable point when `to` cannot be reached.
NavMeshPathStatus FindPath(const NavMeshData& data, const Vector3& from, const Vector3& fromExtents,
                           const Vector3& to, const Vector3& toExtents, int areaMask,
                           std::vector<Vector3>& corners);

bool IsFinite(const Vector3& v);

}  // namespace nav_detail
