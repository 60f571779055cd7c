#pragma once
// Shared by the navigation files only: the live Detour mesh of a scene and the queries on it.
#include <array>
#include <cstdint>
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

    // Worked out once from the tiles (Index), to answer the frequent queries with less work.
    // Per polygon, numbered tile by tile: the part of the mesh it belongs to (polygons joined by
    // links, whichever way they may be walked) and its bounds (min x, y, z, max x, y, z), a
    // little widened.
    std::vector<std::uint32_t> island;
    std::vector<std::array<float, 6>> bounds;
    std::vector<std::uint32_t> firstOfTile;  // the number of each tile's first polygon
    const dtMeshTile* tiles = nullptr;       // the mesh's tiles (tile 0 first)
    // Per part of the mesh: the bounds of its polygons, widened.
    std::vector<std::array<float, 6>> islandBounds;
    int tileCount = 0;
    std::array<float, 6> tileBounds{};  // the bounds of the last tile (the only one, when tileCount is 1)
    float climb = 0;                    // the least climbing height of the tiles
    void Index();
    // The number of a polygon of `tile` (a tile of this mesh) for the two lists above.
    std::uint32_t Number(const dtMeshTile* tile, const dtPoly* poly) const;
    std::uint32_t Number(dtPolyRef ref) const;
};

class Scene;

namespace nav_detail {

// Navigation serves the world once something of it is made there (a marked box, a query): from
// then on every scene built is looked at for its mesh. Every navigation entry point calls it first.
void MarkInUse();
// The engine's: a reset forgets the mesh and the use; a scene built while in use gets its mesh.
void Reset();
void SceneBuilt(Scene& scene);

// The mesh of the active scene, or none.
std::shared_ptr<NavMeshData> Current();

struct Nearest {
    dtPolyRef ref = 0;  // 0: nothing found
    Vector3 point{0, 0, 0};
};
// The nearest mesh point within the box of these half extents around center.
Nearest FindNearest(const NavMeshData& data, const Vector3& center, const Vector3& halfExtents, int areaMask);

// The corners from the mesh point nearest to `from` (within fromExtents) to the mesh point nearest
// to `to` (within toExtents), or the nearest reachable point when `to` cannot be reached. With
// completeOnly the caller wants a complete path or nothing: a target on another part of the mesh
// then gives PathPartial without corners and without a search.
NavMeshPathStatus FindPath(const NavMeshData& data, const Vector3& from, const Vector3& fromExtents, const Vector3& to,
                           const Vector3& toExtents, int areaMask, std::vector<Vector3>& corners,
                           bool completeOnly = false);

bool IsFinite(const Vector3& v);

}  // namespace nav_detail
