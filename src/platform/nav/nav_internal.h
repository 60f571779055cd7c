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
#include "platform/nav/nav_nearby.h"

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

    // The polygons a box of these half extents around center reaches, handed to `query` as
    // dtNavMeshQuery::queryPolygons hands them (the same polygons, filter and order): on a mesh
    // of one tile, found through a grid over the tile's tree instead of a walk of the tree.
    dtStatus QueryPolygons(const float* center, const float* halfExtents, const dtQueryFilter& filter,
                           dtPolyQuery& query) const;

    // The leaves of the grid a box reaches: none, some (in `leaves`, with the box quantised as
    // the tile's tree is), or too many to say (or a box the grid cannot take): then Detour's own
    // walk of the tree answers.
    static constexpr std::size_t kMostLeafWords = 16;
    enum class Reach { None, Leaves, Walk };
    struct GridBox {
        unsigned short bmin[3], bmax[3];
        std::uint64_t leaves[kMostLeafWords];
    };
    Reach GridLeaves(const float* center, const float* halfExtents, GridBox& box) const;
    // Its two halves: the box quantised (box.bmin, box.bmax) with what that tells (Leaves: the
    // leaves are still to gather); then the leaves of the cells those bounds cover (Walk: too many).
    Reach QuantisedBox(const float* center, const float* halfExtents, GridBox& box) const;
    Reach GatherLeaves(GridBox& box) const;
    // Calls visit(poly) for each polygon (its number in the grid's tile) the box reaches and a
    // filter of these flags lets through, in the order of the tile's tree (defined where used).
    template <class Visit>
    void ForEachPolygon(const GridBox& box, unsigned short include, unsigned short exclude, Visit&& visit) const;
    // The same polygons, in the same order, written to `out` (room for every leaf); returns how many.
    int Polygons(const GridBox& box, unsigned short include, std::uint16_t* out) const;
    // The same, as the leaves' numbers in `leaves`.
    int ReachedLeaves(const GridBox& box, unsigned short include, std::uint16_t* out) const;
    template <bool kLeafNumbers>
    int Reached(const GridBox& box, unsigned short include, std::uint16_t* out) const;

    // The grid: the tile's tree leaves (in the tree's order) and, per cell of the tile's
    // quantised x and z, the set of leaves reaching into it (one bit a leaf); empty when the mesh
    // has more tiles, no tree or too many polygons for sets this small.
    struct Leaf {
        unsigned short bmin[3];
        unsigned short bmax[3];
        unsigned short poly;   // its polygon in the tile
        unsigned short flags;  // that polygon's flags (which nothing changes once the mesh is made)
    };
    const dtMeshTile* gridTile = nullptr;
    std::vector<Leaf> leaves;
    std::vector<std::uint64_t> cellLeaves;  // per cell, leafWords words
    std::size_t leafWords = 0;
    int cellShift = 0;  // a cell is 1 << cellShift quantised units a side
    int cellsX = 0, cellsZ = 0;
    // Where the mesh's tile arithmetic (the tile of a box corner: the floor of its distance from
    // the mesh's origin over the tile's width) changes its answer for the grid's tile, per axis
    // (x, z), as the least coordinates from which the corner lies in the tile or beyond it, and
    // from which it lies out of or back in the range of numbers the arithmetic stays in.
    struct TileSpan {
        float inTile = 0, pastTile = 0;
        float inRange = 0, pastRange = 0;
    };
    TileSpan spanX, spanZ;
    // Per polygon of the grid's tile (in the tile's order), what the nearest-point search reads:
    // its bounds, its corners and its height detail as triangles of points, copied from the tile.
    // A polygon without detail triangles (or not of the ground) has none: Detour measures it.
    struct ShapeTriangle {
        float v[3][3];
        unsigned char index[3];  // the corners' numbers in the polygon's detail
        unsigned char edges;     // the detail's edge flags
    };
    // A flat polygon (every point of its detail at the same height, not -0) has that height
    // wherever a point lies over it: each of Detour's ways of working it out adds nothing to it.
    struct Shape {
        std::array<float, 6> bounds;
        float verts[DT_VERTS_PER_POLYGON * 3];
        int vertCount = 0;
        int firstTriangle = 0, triangles = 0;
        bool flat = false;
        float height = 0;
    };
    std::vector<Shape> shapes;
    std::vector<ShapeTriangle> shapeTriangles;

    // The number of a polygon of `tile` (a tile of this mesh) for `island` and `bounds`.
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
// The same, to compare with without taking a share of it.
const NavMeshData* CurrentMesh();

struct Nearest {
    dtPolyRef ref = 0;  // 0: nothing found
    Vector3 point{0, 0, 0};
};
// The nearest mesh point within the box of these half extents around center, written to `out`
// (as the caller's own fields, which it reads at once), or returned.
void FindNearest(const NavMeshData& data, Vector3 center, Vector3 halfExtents, int areaMask, Nearest& out);

// The same answer as above, its polygons taken from (and kept in) `nearby` when it can.
void FindNearest(const NavMeshData& data, Vector3 center, Vector3 halfExtents, int areaMask, Nearest& out,
                 NearbyPolygons& nearby);
inline Nearest FindNearest(const NavMeshData& data, Vector3 center, Vector3 halfExtents, int areaMask) {
    Nearest n;
    FindNearest(data, center, halfExtents, areaMask, n);
    return n;
}

// The point of a polygon of the grid's tile (its number there) nearest to p, as Detour's
// closestPointOnPoly finds it, and whether p lies over it: the measure the search above works
// from, worked out from the polygon's shape.
bool ClosestOnPolygon(const NavMeshData& data, int poly, const float* p, float* closest);

// The corners from the mesh point nearest to `from` (within fromExtents) to the mesh point nearest
// to `to` (within toExtents), or the nearest reachable point when `to` cannot be reached. With
// completeOnly the caller wants a complete path or nothing: a target on another part of the mesh
// then gives PathPartial without corners and without a search.
// A caller that already knows the start's nearest point (FindNearest of from, fromExtents and
// areaMask on this mesh) passes it as knownStart, and gets it back in startOut when not null.
NavMeshPathStatus FindPath(const NavMeshData& data, const Vector3& from, const Vector3& fromExtents, const Vector3& to,
                           const Vector3& toExtents, int areaMask, std::vector<Vector3>& corners,
                           bool completeOnly = false, const Nearest* knownStart = nullptr, Nearest* startOut = nullptr);

bool IsFinite(const Vector3& v);

}  // namespace nav_detail
