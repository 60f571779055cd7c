#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_sources.h"

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

namespace {

// How much a polygon's bounds are widened: far more than any rounding of the points on it.
constexpr float kBoundsMargin = 0.05f;

using Bounds = std::array<float, 6>;  // min x, y, z, max x, y, z
constexpr Bounds kEmpty{INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};

void Grow(Bounds& b, const float* v, float margin) {
    for (std::size_t a = 0; a < 3; ++a) {
        b[a] = std::min(b[a], v[a] - margin);
        b[a + 3] = std::max(b[a + 3], v[a] + margin);
    }
}

void Grow(Bounds& b, const Bounds& other) {
    for (std::size_t a = 0; a < 3; ++a) {
        b[a] = std::min(b[a], other[a]);
        b[a + 3] = std::max(b[a + 3], other[a + 3]);
    }
}

// Every point of a polygon, its height detail included, lies within these bounds.
Bounds PolygonBounds(const dtMeshTile* tile, int i, float margin) {
    Bounds b = kEmpty;
    const dtPoly& poly = tile->polys[i];
    for (int j = 0; j < poly.vertCount; ++j) Grow(b, &tile->verts[poly.verts[j] * 3], margin);
    if (poly.getType() == DT_POLYTYPE_GROUND && tile->detailMeshes) {
        const dtPolyDetail& d = tile->detailMeshes[i];
        for (int j = 0; j < d.vertCount; ++j)
            Grow(b, &tile->detailVerts[(d.vertBase + static_cast<unsigned>(j)) * 3], margin);
    }
    return b;
}

// Beyond these the tile arithmetic of a box would leave the numbers Detour works with.
constexpr float kFar = 1e9f;

// The tile along one axis of a point at q, as the mesh locates it.
float TileOf(float q, float origin, float width) { return std::floor((q - origin) / width); }

// The least number (not infinite) for which `holds` is true, for a test that is false up to some
// number and true from there on; infinity when it is never true.
template <class Test>
float LeastWhere(Test holds) {
    // The floats in their order as unsigned integers.
    const auto key = [](float f) {
        const auto u = std::bit_cast<std::uint32_t>(f);
        return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
    };
    const auto value = [](std::uint32_t k) { return std::bit_cast<float>((k & 0x80000000u) ? (k & 0x7fffffffu) : ~k); };
    std::uint32_t lo = key(-FLT_MAX), hi = key(FLT_MAX);
    if (!holds(FLT_MAX)) return INFINITY;
    if (holds(-FLT_MAX)) return -FLT_MAX;
    // holds(value(lo)) is false, holds(value(hi)) true.
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (holds(value(mid))) hi = mid;
        else lo = mid;
    }
    return value(hi);
}

NavMeshData::TileSpan SpanOf(int tile, float origin, float width) {
    NavMeshData::TileSpan s;
    const float at = static_cast<float>(tile);
    s.inTile = LeastWhere([&](float q) { return TileOf(q, origin, width) >= at; });
    s.pastTile = LeastWhere([&](float q) { return TileOf(q, origin, width) >= at + 1; });
    s.inRange = LeastWhere([&](float q) { return TileOf(q, origin, width) > -kFar; });
    s.pastRange = LeastWhere([&](float q) { return TileOf(q, origin, width) >= kFar; });
    return s;
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

std::uint32_t NavMeshData::Number(const dtMeshTile* tile, const dtPoly* poly) const {
    return firstOfTile[static_cast<std::size_t>(tile - tiles)] + static_cast<std::uint32_t>(poly - tile->polys);
}

std::uint32_t NavMeshData::Number(dtPolyRef ref) const {
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh->decodePolyId(ref, salt, tile, poly);
    return firstOfTile[tile] + poly;
}

void NavMeshData::Index() {
    const dtNavMesh* m = mesh;
    tiles = m->getTile(0);
    const int tileSlots = m->getMaxTiles();
    firstOfTile.assign(static_cast<std::size_t>(tileSlots), 0);
    std::uint32_t total = 0;
    tileCount = 0;
    climb = INFINITY;
    for (int t = 0; t < tileSlots; ++t) {
        firstOfTile[static_cast<std::size_t>(t)] = total;
        const dtMeshTile* tile = m->getTile(t);
        if (!tile->header) continue;
        total += static_cast<std::uint32_t>(tile->header->polyCount);
        ++tileCount;
        climb = std::min(climb, tile->header->walkableClimb);
        for (std::size_t a = 0; a < 3; ++a) {
            tileBounds[a] = tile->header->bmin[a];
            tileBounds[a + 3] = tile->header->bmax[a];
        }
    }

    if (!(climb >= 0)) climb = 0;

    // The bounds of each polygon, and the parts of the mesh: polygons joined by links.
    bounds.assign(total, kEmpty);
    std::vector<std::uint32_t> parent(total);
    std::iota(parent.begin(), parent.end(), 0u);
    for (int t = 0; t < tileSlots; ++t) {
        const dtMeshTile* tile = m->getTile(t);
        if (!tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            const std::uint32_t n = Number(tile, &poly);
            bounds[n] = PolygonBounds(tile, i, kBoundsMargin);
            for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                const dtPolyRef other = tile->links[k].ref;
                if (!other || !m->isValidPolyRef(other)) continue;
                parent[Root(parent, n)] = Root(parent, Number(other));
            }
        }
    }

    // Per part: its bounds, wide enough for the rounding of a tile's own search boxes (which
    // reach two cells out) and of its tree's bounds.
    island.assign(total, 0);
    islandBounds.clear();
    std::vector<std::uint32_t> numberOfRoot(total, UINT32_MAX);
    for (int t = 0; t < tileSlots; ++t) {
        const dtMeshTile* tile = m->getTile(t);
        if (!tile->header) continue;
        const float cell = tile->header->bvQuantFactor > 0 ? 1 / tile->header->bvQuantFactor : 1.0f;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const std::uint32_t n = Number(tile, &tile->polys[i]);
            const std::uint32_t root = Root(parent, n);
            if (numberOfRoot[root] == UINT32_MAX) {
                numberOfRoot[root] = static_cast<std::uint32_t>(islandBounds.size());
                islandBounds.push_back(kEmpty);
            }
            island[n] = numberOfRoot[root];
            Grow(islandBounds[island[n]], PolygonBounds(tile, i, 4 * cell + kBoundsMargin));
        }
    }

    // The grid of the tree's leaves, for a mesh of one tile with a tree.
    gridTile = nullptr;
    leaves.clear();
    cellLeaves.clear();
    const dtMeshTile* only = nullptr;
    for (int t = 0; t < tileSlots; ++t)
        if (m->getTile(t)->header) only = m->getTile(t);
    if (tileCount != 1 || !only->bvTree || only->header->bvNodeCount <= 0) return;
    unsigned short reach[2] = {0, 0};  // the highest quantised x and z of a leaf
    for (int k = 0; k < only->header->bvNodeCount; ++k) {
        const dtBVNode& node = only->bvTree[k];
        if (node.i < 0) continue;
        Leaf leaf{};
        std::copy(node.bmin, node.bmin + 3, leaf.bmin);
        std::copy(node.bmax, node.bmax + 3, leaf.bmax);
        leaf.poly = static_cast<unsigned short>(node.i);
        leaf.flags = only->polys[node.i].flags;
        reach[0] = std::max(reach[0], leaf.bmax[0]);
        reach[1] = std::max(reach[1], leaf.bmax[2]);
        leaves.push_back(leaf);
    }
    leafWords = (leaves.size() + 63) / 64;
    if (leafWords > kMostLeafWords) {
        leaves.clear();
        return;
    }
    // Cells of 16 units or more, at most 64 a side.
    cellShift = 4;
    while ((std::max(reach[0], reach[1]) >> cellShift) >= 64) ++cellShift;
    cellsX = (reach[0] >> cellShift) + 1;
    cellsZ = (reach[1] >> cellShift) + 1;
    cellLeaves.assign(static_cast<std::size_t>(cellsX * cellsZ) * leafWords, 0);
    for (std::size_t k = 0; k < leaves.size(); ++k) {
        const Leaf& leaf = leaves[k];
        const int x1 = std::min(leaf.bmax[0] >> cellShift, cellsX - 1);
        const int z1 = std::min(leaf.bmax[2] >> cellShift, cellsZ - 1);
        for (int z = std::min(leaf.bmin[2] >> cellShift, cellsZ - 1); z <= z1; ++z)
            for (int x = std::min(leaf.bmin[0] >> cellShift, cellsX - 1); x <= x1; ++x)
                cellLeaves[static_cast<std::size_t>(z * cellsX + x) * leafWords + k / 64] |= std::uint64_t{1}
                                                                                             << (k % 64);
    }
    const dtNavMeshParams* params = m->getParams();
    if (!(params->tileWidth > 0 && params->tileHeight > 0 && std::isfinite(params->tileWidth) &&
          std::isfinite(params->tileHeight) && std::isfinite(params->orig[0]) && std::isfinite(params->orig[2]))) {
        leaves.clear();
        cellLeaves.clear();
        return;
    }
    gridTile = only;
    spanX = SpanOf(only->header->x, params->orig[0], params->tileWidth);
    spanZ = SpanOf(only->header->y, params->orig[2], params->tileHeight);

    // The polygons' shapes, for the nearest-point search.
    shapes.assign(static_cast<std::size_t>(only->header->polyCount), Shape{});
    shapeTriangles.clear();
    for (int i = 0; i < only->header->polyCount; ++i) {
        const dtPoly& poly = only->polys[i];
        Shape& shape = shapes[static_cast<std::size_t>(i)];
        shape.bounds = bounds[Number(only, &poly)];
        shape.vertCount = poly.vertCount;
        for (int j = 0; j < poly.vertCount; ++j) std::copy_n(&only->verts[poly.verts[j] * 3], 3, &shape.verts[j * 3]);
        if (poly.getType() != DT_POLYTYPE_GROUND || !only->detailMeshes || !only->detailTris) continue;
        const dtPolyDetail& d = only->detailMeshes[i];
        if (d.triCount == 0) continue;
        shape.firstTriangle = static_cast<int>(shapeTriangles.size());
        shape.triangles = d.triCount;
        bool outer = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = &only->detailTris[(d.triBase + static_cast<unsigned>(t)) * 4];
            ShapeTriangle st{};
            for (int k = 0; k < 3; ++k) {
                const float* v = tri[k] < poly.vertCount
                                     ? &only->verts[poly.verts[tri[k]] * 3]
                                     : &only->detailVerts[(d.vertBase + (tri[k] - poly.vertCount)) * 3];
                std::copy_n(v, 3, st.v[k]);
                st.index[k] = tri[k];
            }
            st.edges = tri[3];
            outer = outer || (tri[3] & (DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 |
                                        DT_DETAIL_EDGE_BOUNDARY << 4)) != 0;
            shapeTriangles.push_back(st);
        }
        // A detail without an outline is left to Detour.
        if (!outer) shape.triangles = 0;
        const float y = shapeTriangles[static_cast<std::size_t>(shape.firstTriangle)].v[0][1];
        shape.flat = std::isfinite(y) && !(y == 0 && std::signbit(y));
        for (int t = 0; t < shape.triangles; ++t)
            for (const float* v : shapeTriangles[static_cast<std::size_t>(shape.firstTriangle + t)].v)
                shape.flat = shape.flat && SameBits(v[1], y);
        shape.height = y;
    }
}

NavMeshData::Reach NavMeshData::GridLeaves(const float* center, const float* halfExtents, GridBox& box) const {
    const Reach reach = QuantisedBox(center, halfExtents, box);
    return reach == Reach::Leaves ? GatherLeaves(box) : reach;
}

NavMeshData::Reach NavMeshData::QuantisedBox(const float* center, const float* halfExtents, GridBox& box) const {
    const auto usable = [&](const float* v) {
        return std::fabs(v[0]) < kFar && std::fabs(v[1]) < kFar && std::fabs(v[2]) < kFar;
    };
    if (!gridTile || !usable(center) || !usable(halfExtents)) return Reach::Walk;

    float qmin[3], qmax[3];
    dtVsub(qmin, center, halfExtents);
    dtVadd(qmax, center, halfExtents);
    // The tiles the box touches, as the mesh locates them: whether the corners' tiles lie in the
    // range of numbers, and the grid's tile between them.
    const auto inRange = [](float q, const TileSpan& s) { return q >= s.inRange && q < s.pastRange; };
    if (!(inRange(qmin[0], spanX) && inRange(qmin[2], spanZ) && inRange(qmax[0], spanX) && inRange(qmax[2], spanZ)))
        return Reach::Walk;
    if (qmin[0] >= spanX.pastTile || qmax[0] < spanX.inTile || qmin[2] >= spanZ.pastTile || qmax[2] < spanZ.inTile)
        return Reach::None;

    // The box quantised as the tile's tree is.
    const float* tbmin = gridTile->header->bmin;
    const float* tbmax = gridTile->header->bmax;
    const float qfac = gridTile->header->bvQuantFactor;
    for (std::size_t a = 0; a < 3; ++a) {
        const float lo = dtClamp(qmin[a], tbmin[a], tbmax[a]) - tbmin[a];
        const float hi = dtClamp(qmax[a], tbmin[a], tbmax[a]) - tbmin[a];
        const float scaledLo = qfac * lo;
        const float scaledHi = qfac * hi + 1;
        box.bmin[a] = static_cast<unsigned short>(static_cast<unsigned short>(scaledLo) & 0xfffe);
        box.bmax[a] = static_cast<unsigned short>(static_cast<unsigned short>(scaledHi) | 1);
    }
    return Reach::Leaves;
}

NavMeshData::Reach NavMeshData::GatherLeaves(GridBox& box) const {
    constexpr int kMostCells = 64;
    const int x0 = std::min(box.bmin[0] >> cellShift, cellsX - 1), x1 = std::min(box.bmax[0] >> cellShift, cellsX - 1);
    const int z0 = std::min(box.bmin[2] >> cellShift, cellsZ - 1), z1 = std::min(box.bmax[2] >> cellShift, cellsZ - 1);
    // A box over many cells reaches much of the tile: the tree's walk finds its polygons sooner.
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) return Reach::Walk;
    // The leaves of the cells the box covers, each once (held in registers for the usual small sets).
    const auto gather = [&]<std::size_t kWords>(std::size_t count) {
        const std::size_t words = kWords == kMostLeafWords ? count : kWords;
        std::uint64_t set[kWords] = {};
        for (int z = z0; z <= z1; ++z) {
            const std::uint64_t* cell = &cellLeaves[static_cast<std::size_t>(z * cellsX + x0) * words];
            for (int x = x0; x <= x1; ++x, cell += words)
                for (std::size_t w = 0; w < words; ++w) set[w] |= cell[w];
        }
        std::copy_n(set, words, box.leaves);
    };
    if (leafWords == 1) gather.operator()<1>(1);
    else if (leafWords == 2) gather.operator()<2>(2);
    else gather.operator()<kMostLeafWords>(leafWords);
    return Reach::Leaves;
}

template <class Visit>
void NavMeshData::ForEachPolygon(const GridBox& box, unsigned short include, unsigned short exclude,
                                 Visit&& visit) const {
    // In the tree's order, which is the leaves' order.
    for (std::size_t w = 0; w < leafWords; ++w)
        for (std::uint64_t bits = box.leaves[w]; bits; bits &= bits - 1) {
            const Leaf& leaf = leaves[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            if (box.bmin[0] > leaf.bmax[0] || box.bmax[0] < leaf.bmin[0] || box.bmin[1] > leaf.bmax[1] ||
                box.bmax[1] < leaf.bmin[1] || box.bmin[2] > leaf.bmax[2] || box.bmax[2] < leaf.bmin[2])
                continue;
            // The filter's own test (Detour keeps it inside its library).
            if ((leaf.flags & include) == 0 || (leaf.flags & exclude) != 0) continue;
            visit(leaf.poly);
        }
}

template <bool kLeafNumbers>
int NavMeshData::Reached(const GridBox& box, unsigned short include, std::uint16_t* out) const {
    // Without a branch per leaf: each is written, and counted when the box reaches it and the
    // filter lets it through (whether it does is seldom foreseeable).
    int count = 0;
    for (std::size_t w = 0; w < leafWords; ++w)
        for (std::uint64_t bits = box.leaves[w]; bits; bits &= bits - 1) {
            const std::size_t k = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            const Leaf& leaf = leaves[k];
            const bool reached = (box.bmin[0] <= leaf.bmax[0]) & (box.bmax[0] >= leaf.bmin[0]) &
                                 (box.bmin[1] <= leaf.bmax[1]) & (box.bmax[1] >= leaf.bmin[1]) &
                                 (box.bmin[2] <= leaf.bmax[2]) & (box.bmax[2] >= leaf.bmin[2]) &
                                 ((leaf.flags & include) != 0);
            out[count] = kLeafNumbers ? static_cast<std::uint16_t>(k) : leaf.poly;
            count += reached;
        }
    return count;
}

int NavMeshData::Polygons(const GridBox& box, unsigned short include, std::uint16_t* out) const {
    return Reached<false>(box, include, out);
}

int NavMeshData::ReachedLeaves(const GridBox& box, unsigned short include, std::uint16_t* out) const {
    return Reached<true>(box, include, out);
}

dtStatus NavMeshData::QueryPolygons(const float* center, const float* halfExtents, const dtQueryFilter& filter,
                                    dtPolyQuery& query) const {
    GridBox box;
    switch (GridLeaves(center, halfExtents, box)) {
        case Reach::None: return DT_SUCCESS;
        case Reach::Walk: return this->query->queryPolygons(center, halfExtents, &filter, &query);
        case Reach::Leaves: break;
    }
    constexpr int kBatch = 32;
    dtPolyRef refs[kBatch];
    dtPoly* polys[kBatch];
    int n = 0;
    const dtPolyRef base = mesh->getPolyRefBase(gridTile);
    ForEachPolygon(box, filter.getIncludeFlags(), filter.getExcludeFlags(), [&](int poly) {
        refs[n] = base | static_cast<dtPolyRef>(poly);
        polys[n] = &gridTile->polys[poly];
        if (++n == kBatch) {
            query.process(gridTile, polys, refs, n);
            n = 0;
        }
    });
    if (n > 0) query.process(gridTile, polys, refs, n);
    return DT_SUCCESS;
}

namespace {

constexpr unsigned short kWalkableFlag = 1;  // the flag of area 0
constexpr int kQueryNodes = 32768;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 1024;
constexpr int kMaxCellsPerSide = 2048;
constexpr float kFarthestSample = 10000.0f;

// What navigation keeps for the current World.
struct WorldState {
    std::shared_ptr<NavMeshData> current;
    std::uint64_t fingerprint = 0;  // of the geometry the current mesh was made from
    bool warnedSample = false;
    bool warnedPath = false;
    bool inUse = false;  // something of navigation was made since the engine's reset
};

WorldState& State() {
    static WorldState state;
    return state;
}

struct CacheEntry {
    std::uint64_t fingerprint = 0;
    std::shared_ptr<NavMeshData> data;  // none when the marked boxes gave no mesh
};

std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

int builds = 0;
int bakedLoads = 0;

// ---- the marked geometry ----

struct Box {
    std::array<Vector3, 8> corners;  // index bits: 1 = +x, 2 = +y, 4 = +z
    bool walkable = false;
};

struct Sources {
    std::vector<Box> boxes;  // walkable ones first, then obstacles
    std::vector<std::string> warnings;
    int walkables = 0;
    std::uint64_t fingerprint = 1469598103934665603ull;
};

void Mix(std::uint64_t& h, const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

bool Positive(const Vector3& v) { return v.x > 0 && v.y > 0 && v.z > 0 && nav_detail::IsFinite(v); }

template <class T>
void Collect(GameObject* go, Sources& out, std::vector<Box>& into, bool walkable) {
    for (T* c : go->GetComponents<T>()) {
        if (!c->enabled()) continue;
        const std::string where = std::string(T::kTypeName) + " on '" + go->name + "'";
        if (!Positive(c->size) || !nav_detail::IsFinite(c->center)) {
            out.warnings.push_back(where + ": the box needs a positive size and a centre of numbers; it is skipped");
            continue;
        }
        Box b;
        b.walkable = walkable;
        bool finite = true;
        for (int i = 0; i < 8; ++i) {
            const Vector3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            b.corners[static_cast<std::size_t>(i)] = go->transform()->TransformPoint(c->center + c->size * sign);
            finite = finite && nav_detail::IsFinite(b.corners[static_cast<std::size_t>(i)]);
        }
        if (!finite) {
            out.warnings.push_back(where +
                                   ": the object's position, rotation or scale is not a number; the box is skipped");
            continue;
        }
        into.push_back(b);
    }
}

void Walk(GameObject* go, Sources& out, std::vector<Box>& walkables, std::vector<Box>& obstacles) {
    if (!go->activeInHierarchy()) return;
    Collect<NavWalkable>(go, out, walkables, true);
    Collect<NavObstacle>(go, out, obstacles, false);
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), out, walkables, obstacles);
}

Sources Gather(const Scene& scene) {
    Sources out;
    std::vector<Box> walkables, obstacles;
    for (GameObject* root : scene.rootObjects()) Walk(root, out, walkables, obstacles);
    out.walkables = static_cast<int>(walkables.size());
    out.boxes = std::move(walkables);
    out.boxes.insert(out.boxes.end(), obstacles.begin(), obstacles.end());
    const NavMeshBuildSettings& s = NavMesh::buildSettings;
    Mix(out.fingerprint, &s, sizeof s);
    for (const Box& b : out.boxes) {
        Mix(out.fingerprint, &b.walkable, sizeof b.walkable);
        Mix(out.fingerprint, b.corners.data(), sizeof b.corners);
    }
    return out;
}

// ---- building ----

// The six faces as corner indices in cyclic order.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

struct Triangles {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

void AddBox(const Box& b, float walkableCos, Triangles& t) {
    Vector3 middle{0, 0, 0};
    for (const Vector3& c : b.corners) middle += c * 0.125f;
    const int base = static_cast<int>(t.verts.size() / 3);
    for (const Vector3& c : b.corners) t.verts.insert(t.verts.end(), {c.x, c.y, c.z});
    for (const auto& face : kFaces) {
        Vector3 faceMiddle{0, 0, 0};
        for (int i : face) faceMiddle += b.corners[static_cast<std::size_t>(i)] * 0.25f;
        const Vector3 outward = faceMiddle - middle;
        const float len = glm::length(outward);
        const bool flatTop = len > 0 && outward.y / len >= walkableCos;
        const unsigned char area = b.walkable && flatTop ? RC_WALKABLE_AREA : RC_NULL_AREA;
        for (int k = 1; k <= 2; ++k) {
            int i0 = face[0], i1 = face[k], i2 = face[k + 1];
            const Vector3 n = glm::cross(
                b.corners[static_cast<std::size_t>(i1)] - b.corners[static_cast<std::size_t>(i0)],
                b.corners[static_cast<std::size_t>(i2)] - b.corners[static_cast<std::size_t>(i0)]);
            if (glm::dot(n, outward) < 0) std::swap(i1, i2);
            t.tris.insert(t.tris.end(), {base + i0, base + i1, base + i2});
            t.areas.push_back(area);
        }
    }
}

// The footprint of a box seen from above: the convex hull of its corners in x and z.
std::vector<float> Footprint(const Box& b) {
    std::vector<Vector2> p;
    for (const Vector3& c : b.corners) p.push_back({c.x, c.z});
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& c) { return a.x < c.x || (a.x == c.x && a.y < c.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& c) {
        return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x);
    };
    std::vector<Vector2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<float> out;
    for (const Vector2& h : hull) out.insert(out.end(), {h.x, 0.0f, h.y});
    return out;
}

struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// A mesh of one tile from Detour data (which it then owns, or frees), with its query object.
std::shared_ptr<NavMeshData> FromDetourData(unsigned char* bytes, int size, int polygons);

// Builds the mesh of the marked boxes; none (with the reason logged) when nothing walkable is left.
std::shared_ptr<NavMeshData> Build(const std::string& sceneName, const Sources& src) {
    const NavMeshBuildSettings& s = NavMesh::buildSettings;
    const std::string what = "navigation mesh for scene '" + sceneName + "'";
    const bool settingsOk = s.agentRadius >= 0 && s.agentHeight > 0 && s.agentClimb >= 0 && s.agentSlope > 0 &&
                            s.agentSlope < 90 && s.cellSize > 0 && s.cellHeight > 0 && std::isfinite(s.agentRadius) &&
                            std::isfinite(s.agentHeight) && std::isfinite(s.agentClimb) && std::isfinite(s.cellSize) &&
                            std::isfinite(s.cellHeight);
    if (!settingsOk) {
        Log::Error(what + ": the build settings need positive numbers (and a slope below 90 degrees); no mesh");
        return nullptr;
    }

    Triangles walk, block;
    const float walkableCos = std::cos(glm::radians(s.agentSlope));
    float bmin[3] = {INFINITY, INFINITY, INFINITY};
    float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Box& b : src.boxes) {
        AddBox(b, walkableCos, b.walkable ? walk : block);
        for (const Vector3& c : b.corners) {
            if (b.walkable) {
                bmin[0] = std::min(bmin[0], c.x);
                bmin[2] = std::min(bmin[2], c.z);
                bmax[0] = std::max(bmax[0], c.x);
                bmax[2] = std::max(bmax[2], c.z);
            }
            bmin[1] = std::min(bmin[1], c.y);
            bmax[1] = std::max(bmax[1], c.y);
        }
    }
    bmax[1] += s.agentHeight;

    rcConfig cfg{};
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    cfg.cs = std::max(s.cellSize, extent / static_cast<float>(kMaxCellsPerSide));
    cfg.ch = std::max(s.cellHeight, (bmax[1] - bmin[1]) / 8000.0f);
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    std::copy(bmin, bmin + 3, cfg.bmin);
    std::copy(bmax, bmax + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastParts r;
    auto fail = [&](const char* step) {
        Log::Error(what + ": " + step + " failed; no mesh");
        return nullptr;
    };
    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field");
    // Floors first: an obstacle rasterised over a floor then keeps its own (blocked) top.
    for (const Triangles* t : {&walk, &block}) {
        if (t->tris.empty()) continue;
        if (!rcRasterizeTriangles(&ctx, t->verts.data(), static_cast<int>(t->verts.size() / 3), t->tris.data(),
                                  t->areas.data(), static_cast<int>(t->areas.size()), *r.solid, cfg.walkableClimb))
            return fail("rasterising");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.compact = rcAllocCompactHeightfield();
    if (!r.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact))
        return fail("the compact height field");
    // Whatever an obstacle stands on or fills is blocked, then everything is kept a radius away.
    for (const Box& b : src.boxes) {
        if (b.walkable) continue;
        std::vector<float> hull = Footprint(b);
        if (hull.size() < 9) continue;
        float lo = INFINITY, hi = -INFINITY;
        for (const Vector3& c : b.corners) {
            lo = std::min(lo, c.y);
            hi = std::max(hi, c.y);
        }
        rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), lo - s.agentClimb, hi, RC_NULL_AREA,
                             *r.compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact)) return fail("eroding");
    if (!rcBuildDistanceField(&ctx, *r.compact)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");
    r.contours = rcAllocContourSet();
    if (!r.contours || !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
        return fail("the contours");
    r.polys = rcAllocPolyMesh();
    if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys)) return fail("the polygons");
    r.detail = rcAllocPolyMeshDetail();
    if (!r.detail ||
        !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail))
        return fail("the height detail");
    if (r.polys->npolys == 0) {
        Log::Warning(what + ": nothing walkable is left (floors too small, too steep or covered); no mesh");
        return nullptr;
    }
    for (int i = 0; i < r.polys->npolys; ++i) {
        const bool walkable = r.polys->areas[i] == RC_WALKABLE_AREA;
        r.polys->areas[i] = 0;
        r.polys->flags[i] = walkable ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = r.polys->verts;
    p.vertCount = r.polys->nverts;
    p.polys = r.polys->polys;
    p.polyAreas = r.polys->areas;
    p.polyFlags = r.polys->flags;
    p.polyCount = r.polys->npolys;
    p.nvp = r.polys->nvp;
    p.detailMeshes = r.detail->meshes;
    p.detailVerts = r.detail->verts;
    p.detailVertsCount = r.detail->nverts;
    p.detailTris = r.detail->tris;
    p.detailTriCount = r.detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    std::copy(r.polys->bmin, r.polys->bmin + 3, p.bmin);
    std::copy(r.polys->bmax, r.polys->bmax + 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &bytes, &size)) return fail("the Detour data (too many vertices?)");

    std::shared_ptr<NavMeshData> data = FromDetourData(bytes, size, r.polys->npolys);
    if (!data) return fail("the Detour mesh");
    return data;
}

// ---- baked meshes ----

// A baked file: this header, then the Detour data of the mesh's one tile.
constexpr char kBakedMagic[8] = {'B', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kBakedVersion = 1;
struct BakedHeader {
    char magic[8];
    std::uint32_t version;
    std::int32_t polygons;
    std::uint64_t fingerprint;
    std::uint64_t size;
};

std::shared_ptr<NavMeshData> FromDetourData(unsigned char* bytes, int size, int polygons) {
    auto data = std::make_shared<NavMeshData>();
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
        dtFree(bytes);  // a mesh that failed to take the tile does not own it
        return nullptr;
    }
    data->query = dtAllocNavMeshQuery();
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, kQueryNodes))) return nullptr;
    data->polygons = polygons;
    data->Index();
    return data;
}

// The baked mesh of a scene when its file holds one for this fingerprint; none otherwise (a
// missing file silently, a damaged one or one for other geometry with a note).
std::shared_ptr<NavMeshData> ReadBaked(const std::string& sceneName, std::uint64_t fingerprint) {
    if (NavMesh::bakedFolder.empty()) return nullptr;
    const std::string file = NavMesh::BakedFile(NavMesh::bakedFolder, sceneName);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    BakedHeader h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    const bool headerOk = in && std::memcmp(h.magic, kBakedMagic, sizeof kBakedMagic) == 0 &&
                          h.version == kBakedVersion && h.size > 0 && h.size < (1ull << 30) && h.polygons > 0;
    if (!headerOk) {
        Log::Warning("the baked navigation mesh '" + file + "' is damaged; the mesh is built instead");
        return nullptr;
    }
    if (h.fingerprint != fingerprint) {
        Log::Info("the baked navigation mesh of scene '" + sceneName +
                  "' was made from other geometry; the mesh is built instead");
        return nullptr;
    }
    const int size = static_cast<int>(h.size);
    auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!bytes) return nullptr;
    in.read(reinterpret_cast<char*>(bytes), size);
    if (!in || in.peek() != std::char_traits<char>::eof()) {
        dtFree(bytes);
        Log::Warning("the baked navigation mesh '" + file + "' is damaged; the mesh is built instead");
        return nullptr;
    }
    std::shared_ptr<NavMeshData> data = FromDetourData(bytes, size, h.polygons);
    if (!data) Log::Warning("the baked navigation mesh '" + file + "' is damaged; the mesh is built instead");
    return data;
}

void OnSceneBuilt(Scene& scene) {
    WorldState& st = State();
    st.current.reset();
    Sources src = Gather(scene);
    st.fingerprint = src.fingerprint;
    if (src.walkables == 0) {
        for (const std::string& w : src.warnings) Log::Warning(w);
        return;
    }
    auto it = Cache().find(scene.name);
    if (it != Cache().end() && it->second.fingerprint == src.fingerprint) {
        st.current = it->second.data;
        return;
    }
    for (const std::string& w : src.warnings) Log::Warning(w);
    std::shared_ptr<NavMeshData> data = ReadBaked(scene.name, src.fingerprint);
    if (data) {
        ++bakedLoads;
    } else {
        ++builds;
        data = Build(scene.name, src);
        if (data)
            Log::Info("navigation mesh built for scene '" + scene.name + "': " + std::to_string(data->polygons) +
                      " polygons");
    }
    Cache()[scene.name] = CacheEntry{src.fingerprint, data};
    st.current = data;
}

// The polygon flags an area mask lets through (the flag of an area is the bit of its number).
unsigned short MaskFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(MaskFlags(areaMask));
    f.setExcludeFlags(0);
    return f;
}

// The filter of an area mask: the one of every area is made once, others in `storage`.
const dtQueryFilter& FilterFor(int areaMask, std::optional<dtQueryFilter>& storage) {
    static const dtQueryFilter all = MakeFilter(NavMesh::AllAreas);
    if (areaMask == NavMesh::AllAreas) return all;
    storage = MakeFilter(areaMask);
    return *storage;
}

// The squared distance from p to the bounds' box, by axis.
inline void BoxDistance(const Bounds& b, const float* p, float& dx, float& dy, float& dz) {
    dx = std::max(std::max(b[0] - p[0], p[0] - b[3]), 0.0f);
    dy = std::max(std::max(b[1] - p[1], p[1] - b[4]), 0.0f);
    dz = std::max(std::max(b[2] - p[2], p[2] - b[5]), 0.0f);
}

// The squared distance from p to the bounds' box: no point of a polygon within them that p does
// not lie over is nearer.
inline float BoxDistanceSqr(const Bounds& b, const float* p) {
    float dx, dy, dz;
    BoxDistance(b, p, dx, dy, dz);
    return dx * dx + dy * dy + dz * dz;
}

// No polygon within these bounds lies nearer than this, by the nearest-point measure: a point
// beside the bounds is at least as far as their box; a point over or under them counts as on a
// polygon when within climbing height of it.
inline float LeastMeasure(const Bounds& b, const float* p, float climb) {
    float dx, dy, dz;
    BoxDistance(b, p, dx, dy, dz);
    if (dx > 0 || dz > 0) return dx * dx + dy * dy + dz * dz;
    const float above = dy - climb;
    return above > 0 ? above * above : 0.0f;
}

// The nearest polygon to a point as Detour's findNearestPoly finds it (the same polygons in the
// same order, the same measure, the first of equals kept), with a polygon whose footprint lies
// farther than the nearest so far skipped: none of its points can be nearer.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const NavMeshData& data, const float* center, float climb) : data_(data), climb_(climb) {
        dtVcopy(center_, center);
    }

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        // Nothing is nearer than a polygon the point stands on.
        for (int i = 0; i < count && nearestDistanceSqr_ > 0; ++i) Consider(tile, polys[i], refs[i]);
    }

    // Takes the polygon when it is nearer than the nearest so far.
    void Consider(const dtMeshTile* tile, const dtPoly* poly, dtPolyRef ref) {
        if (LeastMeasure(data_.bounds[data_.Number(tile, poly)], center_, climb_) > nearestDistanceSqr_) return;
        float closest[3];
        float diff[3];
        bool overPoly = false;
        data_.query->closestPointOnPoly(ref, center_, closest, &overPoly);
        // A point right over a polygon and within climbing height of it counts as on it.
        dtVsub(diff, center_, closest);
        float d;
        if (overPoly) {
            d = dtAbs(diff[1]) - tile->header->walkableClimb;
            d = d > 0 ? d * d : 0;
        } else {
            d = dtVlenSqr(diff);
        }
        if (!(d < nearestDistanceSqr_)) return;
        dtVcopy(nearestPoint_, closest);
        nearestDistanceSqr_ = d;
        nearestRef_ = ref;
    }

    dtPolyRef nearestRef() const { return nearestRef_; }
    const float* nearestPoint() const { return nearestPoint_; }

private:
    const NavMeshData& data_;
    float climb_;  // the least climbing height of the tiles
    float center_[3];
    float nearestPoint_[3] = {0, 0, 0};
    float nearestDistanceSqr_ = FLT_MAX;
    dtPolyRef nearestRef_ = 0;
};

// ---- Detour's measures of one polygon, from its shape ----
// The same steps on the same numbers as Detour's closestPointOnPoly and getPolyHeight (and the
// same arithmetic as its dtPointInPolygon, dtClosestHeightPointTriangle and dtDistancePtSegSqr2D,
// written out here to be inlined), so the same bits; without finding the polygon again by its
// reference nor copying its corners each time.

using Shape = NavMeshData::Shape;
using ShapeTriangle = NavMeshData::ShapeTriangle;

// Whether p lies inside the polygon across (x and z), by the crossings of a line along x.
inline bool Inside(const float* p, const float* verts, int count) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > p[2]) != (vj[2] > p[2])) && (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
    }
    return inside;
}

// The triangle's height at p when p lies over it.
inline bool HeightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h) {
    constexpr float kEps = 1e-6f;
    const float v0[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float v1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v2[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    // Barycentric coordinates, scaled.
    float denom = v0[0] * v1[2] - v0[2] * v1[0];
    if (std::fabs(denom) < kEps) return false;
    float u = v1[2] * v2[0] - v1[0] * v2[2];
    float v = v0[0] * v2[2] - v0[2] * v2[0];
    if (denom < 0) {
        denom = -denom;
        u = -u;
        v = -v;
    }
    if (u >= 0.0f && v >= 0.0f && (u + v) <= denom) {
        h = a[1] + (v0[1] * u + v1[1] * v) / denom;
        return true;
    }
    return false;
}

// The squared distance across from p to the segment from a to b, and how far along it the
// nearest point lies.
inline float SegmentDistanceSqr(const float* p, const float* a, const float* b, float& t) {
    const float abx = b[0] - a[0];
    const float abz = b[2] - a[2];
    float dx = p[0] - a[0];
    float dz = p[2] - a[2];
    const float d = abx * abx + abz * abz;
    t = abx * dx + abz * dz;
    if (d > 0) t /= d;
    if (t < 0) t = 0;
    else if (t > 1) t = 1;
    dx = a[0] + t * abx - p[0];
    dz = a[2] + t * abz - p[2];
    return dx * dx + dz * dz;
}

// The point of the polygon's detail edges nearest to p across: on the edge from `from` to `to`,
// at `t` of the way. All inner and outer edges, or the outer ones only.
template <bool outerOnly>
void NearestOnEdges(const ShapeTriangle* tris, int count, const float* p, const float*& from, const float*& to,
                    float& t) {
    constexpr unsigned kAnyOuter = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 |
                                   DT_DETAIL_EDGE_BOUNDARY << 4;
    float nearest = FLT_MAX;
    t = 0;
    for (int i = 0; i < count; ++i) {
        const ShapeTriangle& tri = tris[i];
        if (outerOnly && (tri.edges & kAnyOuter) == 0) continue;
        for (int k = 0, j = 2; k < 3; j = k++) {
            // An inner edge is seen from both its triangles: once is enough.
            if ((dtGetDetailTriEdgeFlags(tri.edges, j) & DT_DETAIL_EDGE_BOUNDARY) == 0 &&
                (outerOnly || tri.index[j] < tri.index[k]))
                continue;
            float along = 0;
            const float d = SegmentDistanceSqr(p, tri.v[j], tri.v[k], along);
            if (d < nearest) {
                nearest = d;
                t = along;
                from = tri.v[j];
                to = tri.v[k];
            }
        }
    }
}

// Whether p lies over the polygon (across), and then the height of its surface there.
inline bool HeightOver(const Shape& shape, const ShapeTriangle* tris, const float* p, float& height) {
    if (!Inside(p, shape.verts, shape.vertCount)) return false;
    if (shape.flat) {
        height = shape.height;
        return true;
    }
    for (int i = 0; i < shape.triangles; ++i)
        if (HeightOnTriangle(p, tris[i].v[0], tris[i].v[1], tris[i].v[2], height)) return true;
    // Over none of the triangles by a rounding (a thin one): the height of the nearest edge point.
    const float* from = nullptr;
    const float* to = nullptr;
    float t = 0;
    NearestOnEdges<false>(tris, shape.triangles, p, from, to, t);
    height = from[1] + (to[1] - from[1]) * t;
    return true;
}

// The point of the polygon's outline nearest to p, for a p not over it.
void NearestOnOutline(const ShapeTriangle* tris, int count, const float* p, float* closest) {
    const float* from = nullptr;
    const float* to = nullptr;
    float t = 0;
    NearestOnEdges<true>(tris, count, p, from, to, t);
    dtVlerp(closest, from, to, t);
}

// Whether p lies within the polygon's bounds across: a point beyond them is over none of it.
inline bool Across(const Shape& s, const float* p) {
    return !(s.bounds[0] > p[0] || p[0] > s.bounds[3] || s.bounds[2] > p[2] || p[2] > s.bounds[5]);
}

// The nearest polygon among those of the grid's tile the box reaches, as NearestPolygon finds it
// (the same polygons in the same order, the same measure, the first of equals kept). First the
// polygons the point lies over are measured: the nearest of them bounds the answer. Then all in
// order, each skipped whose bounds lie farther than that or than the nearest so far (a polygon the
// point is not over is measured straight: at least as far as its bounds' box), the others measured.
void NearestOf(const NavMeshData& data, const std::uint16_t* polys, int count, const float* c, nav_detail::Nearest& n) {
    if (count == 0) return;

    const dtMeshTile* tile = data.gridTile;
    const float climb = tile->header->walkableClimb;
    const ShapeTriangle* triangles = data.shapeTriangles.data();
    const auto overMeasure = [&](float h) {
        const float d = std::fabs(c[1] - h) - climb;
        return d > 0 ? d * d : 0.0f;
    };
    // The first few polygons the point lies over: their places in `polys` and heights. The
    // others are measured again below.
    constexpr int kKept = 8;
    struct Over {
        int at;
        float height;
    };
    Over over[kKept];
    int overs = 0;
    float bound = FLT_MAX;
    for (int i = 0; i < count; ++i) {
        const Shape& s = data.shapes[polys[i]];
        if (s.triangles == 0 || !Across(s, c)) continue;
        float h = 0;
        if (!HeightOver(s, triangles + s.firstTriangle, c, h)) continue;
        if (overs < kKept) over[overs++] = {i, h};
        bound = std::min(bound, overMeasure(h));
    }

    float nearest = FLT_MAX;
    float point[3] = {0, 0, 0};
    int at = -1;
    int nextOver = 0;
    for (int i = 0; i < count && nearest > 0; ++i) {
        const Shape& s = data.shapes[polys[i]];
        float d;
        float closest[3];
        if (nextOver < overs && over[nextOver].at == i) {
            d = overMeasure(over[nextOver].height);
            closest[0] = c[0];
            closest[1] = over[nextOver].height;
            closest[2] = c[2];
            ++nextOver;
        } else if (s.triangles == 0) {
            // Measured by Detour itself, skipped as NearestPolygon skips.
            const float least = LeastMeasure(s.bounds, c, data.climb);
            if (least > nearest || least > bound) continue;
            const dtPolyRef ref = data.mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(polys[i]);
            bool overPoly = false;
            data.query->closestPointOnPoly(ref, c, closest, &overPoly);
            float diff[3];
            dtVsub(diff, c, closest);
            d = overPoly ? overMeasure(closest[1]) : dtVlenSqr(diff);
        } else {
            float h = 0;
            if (overs == kKept && Across(s, c) && HeightOver(s, triangles + s.firstTriangle, c, h)) {
                // Over it, and not kept above.
                d = overMeasure(h);
                closest[0] = c[0];
                closest[1] = h;
                closest[2] = c[2];
            } else {
                // Not over it: at least as far as its bounds' box.
                const float least = BoxDistanceSqr(s.bounds, c);
                if (least > nearest || least > bound) continue;
                NearestOnOutline(triangles + s.firstTriangle, s.triangles, c, closest);
                float diff[3];
                dtVsub(diff, c, closest);
                d = dtVlenSqr(diff);
            }
        }
        if (!(d < nearest)) continue;
        nearest = d;
        dtVcopy(point, closest);
        at = i;
    }
    if (at < 0) return;
    n.ref = data.mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(polys[at]);
    n.point = {point[0], point[1], point[2]};
}

void NearestInGrid(const NavMeshData& data, const NavMeshData::GridBox& box, unsigned short include, const float* c,
                   nav_detail::Nearest& n) {
    std::uint16_t polys[NavMeshData::kMostLeafWords * 64];
    NearestOf(data, polys, data.Polygons(box, include, polys), c, n);
}

// Whether any polygon in the box lies on the given part of the mesh.
class AnyOnIsland final : public dtPolyQuery {
public:
    AnyOnIsland(const NavMeshData& data, std::uint32_t island) : data_(data), island_(island) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* /*refs*/, int count) override {
        for (int i = 0; i < count && !found; ++i)
            if (data_.island[data_.Number(tile, polys[i])] == island_) found = true;
    }

    bool found = false;

private:
    const NavMeshData& data_;
    std::uint32_t island_;
};

// Whether any polygon in the box, of those the area mask lets through, lies on the given part of
// the mesh.
bool ReachesIsland(const NavMeshData& data, const float* c, const float* e, int areaMask, std::uint32_t island) {
    NavMeshData::GridBox box;
    switch (data.GridLeaves(c, e, box)) {
        case NavMeshData::Reach::None: return false;
        case NavMeshData::Reach::Leaves: {
            const std::uint32_t first = data.Number(data.gridTile, data.gridTile->polys);
            bool found = false;
            data.ForEachPolygon(box, MaskFlags(areaMask), 0, [&](int poly) {
                found = found || data.island[first + static_cast<std::uint32_t>(poly)] == island;
            });
            return found;
        }
        case NavMeshData::Reach::Walk: break;
    }
    std::optional<dtQueryFilter> storage;
    AnyOnIsland near(data, island);
    return !dtStatusFailed(data.query->queryPolygons(c, e, &FilterFor(areaMask, storage), &near)) && near.found;
}

}  // namespace

// ---- shared with the agent ----

namespace nav_detail {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void MarkInUse() { State().inUse = true; }

void Reset() { State() = WorldState{}; }

// A world without any navigation is not walked for marked boxes at each load.
void SceneBuilt(Scene& scene) {
    if (State().inUse) OnSceneBuilt(scene);
}

std::shared_ptr<NavMeshData> Current() {
    MarkInUse();
    return State().current;
}

const NavMeshData* CurrentMesh() {
    MarkInUse();
    return State().current.get();
}

void FindNearest(const NavMeshData& data, Vector3 center, Vector3 halfExtents, int areaMask, Nearest& n) {
    n = Nearest{};
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    NavMeshData::GridBox box;
    switch (data.GridLeaves(c, e, box)) {
        case NavMeshData::Reach::None: return;
        case NavMeshData::Reach::Leaves: return NearestInGrid(data, box, MaskFlags(areaMask), c, n);
        case NavMeshData::Reach::Walk: break;
    }
    std::optional<dtQueryFilter> storage;
    const dtQueryFilter& filter = FilterFor(areaMask, storage);
    NearestPolygon query(data, c, data.climb);
    if (dtStatusFailed(data.QueryPolygons(c, e, filter, query))) return;
    n.ref = query.nearestRef();
    if (n.ref) n.point = {query.nearestPoint()[0], query.nearestPoint()[1], query.nearestPoint()[2]};
}

void FindNearest(const NavMeshData& data, Vector3 center, Vector3 halfExtents, int areaMask, Nearest& n,
                 NearbyPolygons& nearby) {
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    NavMeshData::GridBox box;
    if (data.QuantisedBox(c, e, box) != NavMeshData::Reach::Leaves)
        return FindNearest(data, center, halfExtents, areaMask, n);
    const unsigned short include = MaskFlags(areaMask);
    const auto inside = [&](const unsigned short* bmin, const unsigned short* bmax) {
        return bmin[0] <= box.bmin[0] && box.bmax[0] <= bmax[0] && bmin[1] <= box.bmin[1] && box.bmax[1] <= bmax[1] &&
               bmin[2] <= box.bmin[2] && box.bmax[2] <= bmax[2];
    };
    if (!(nearby.data == &data && nearby.include == include && inside(nearby.bmin, nearby.bmax))) {
        // Kept afresh: the polygons of a box a few quantised units wider than this one.
        constexpr unsigned kWider = 4;
        NavMeshData::GridBox wide;
        for (std::size_t a = 0; a < 3; ++a) {
            wide.bmin[a] = static_cast<unsigned short>(box.bmin[a] - std::min<unsigned>(box.bmin[a], kWider));
            wide.bmax[a] = static_cast<unsigned short>(box.bmax[a] + std::min<unsigned>(0xffffu - box.bmax[a], kWider));
        }
        nearby.data = nullptr;
        if (data.GatherLeaves(wide) != NavMeshData::Reach::Leaves)
            return FindNearest(data, center, halfExtents, areaMask, n);
        std::uint16_t reached[NavMeshData::kMostLeafWords * 64];
        const int count = data.ReachedLeaves(wide, include, reached);
        nearby.data = &data;
        nearby.include = include;
        std::copy_n(wide.bmin, 3, nearby.bmin);
        std::copy_n(wide.bmax, 3, nearby.bmax);
        nearby.all = count <= NearbyPolygons::kMost;
        nearby.count = nearby.all ? count : 0;
        for (int i = 0; i < nearby.count; ++i) {
            const NavMeshData::Leaf& leaf = data.leaves[reached[i]];
            NearbyPolygons::Leaf& kept = nearby.leaves[i];
            std::copy_n(leaf.bmin, 3, kept.bmin);
            std::copy_n(leaf.bmax, 3, kept.bmax);
            kept.poly = leaf.poly;
        }
    }
    n = Nearest{};
    if (!nearby.all) {
        if (data.GatherLeaves(box) != NavMeshData::Reach::Leaves)
            return FindNearest(data, center, halfExtents, areaMask, n);
        return NearestInGrid(data, box, include, c, n);
    }
    std::uint16_t polys[NearbyPolygons::kMost];
    int count = 0;
    for (int i = 0; i < nearby.count; ++i) {
        const NearbyPolygons::Leaf& leaf = nearby.leaves[i];
        polys[count] = leaf.poly;
        count += (box.bmin[0] <= leaf.bmax[0]) & (box.bmax[0] >= leaf.bmin[0]) & (box.bmin[1] <= leaf.bmax[1]) &
                 (box.bmax[1] >= leaf.bmin[1]) & (box.bmin[2] <= leaf.bmax[2]) & (box.bmax[2] >= leaf.bmin[2]);
    }
    NearestOf(data, polys, count, c, n);
}

bool ClosestOnPolygon(const NavMeshData& data, int poly, const float* p, float* closest) {
    const NavMeshData::Shape& s = data.shapes[static_cast<std::size_t>(poly)];
    if (s.triangles == 0) {
        bool over = false;
        data.query->closestPointOnPoly(data.mesh->getPolyRefBase(data.gridTile) | static_cast<dtPolyRef>(poly), p,
                                       closest, &over);
        return over;
    }
    const NavMeshData::ShapeTriangle* tris = &data.shapeTriangles[static_cast<std::size_t>(s.firstTriangle)];
    float h = 0;
    if (Across(s, p) && HeightOver(s, tris, p, h)) {
        closest[0] = p[0];
        closest[1] = h;
        closest[2] = p[2];
        return true;
    }
    NearestOnOutline(tris, s.triangles, p, closest);
    return false;
}

NavMeshPathStatus FindPath(const NavMeshData& data, const Vector3& from, const Vector3& fromExtents, const Vector3& to,
                           const Vector3& toExtents, int areaMask, std::vector<Vector3>& corners, bool completeOnly,
                           const Nearest* knownStart, Nearest* startOut) {
    // Main thread only: the buffers are reused by every query.
    static std::array<dtPolyRef, kMaxPathPolygons> polys;
    static std::array<float, kMaxCorners * 3> straight;
    corners.clear();
    const Nearest start = knownStart ? *knownStart : FindNearest(data, from, fromExtents, areaMask);
    if (startOut) *startOut = start;
    // No complete path leaves the start's part of the mesh: a caller that wants nothing else is
    // answered without a search when nothing of that part lies near the target, or when the
    // target's nearest point lies on another part.
    const std::uint32_t island = start.ref ? data.island[data.Number(start.ref)] : 0;
    if (completeOnly && start.ref) {
        if (data.tileCount == 1 && IsFinite(to) && IsFinite(toExtents)) {
            // The box as the tile's search sees it (held inside the tile), against the part's bounds.
            const std::array<float, 6>& t = data.tileBounds;
            const std::array<float, 6>& b = data.islandBounds[island];
            const float low[3] = {to.x - toExtents.x, to.y - toExtents.y, to.z - toExtents.z};
            const float high[3] = {to.x + toExtents.x, to.y + toExtents.y, to.z + toExtents.z};
            bool apart = false;
            for (std::size_t a = 0; a < 3; ++a)
                if (dtClamp(low[a], t[a], t[a + 3]) > b[a + 3] || dtClamp(high[a], t[a], t[a + 3]) < b[a]) apart = true;
            if (apart) return NavMeshPathStatus::PathPartial;
        }
        const float c[3] = {to.x, to.y, to.z};
        const float e[3] = {toExtents.x, toExtents.y, toExtents.z};
        if (!ReachesIsland(data, c, e, areaMask, island)) return NavMeshPathStatus::PathPartial;
    }
    const Nearest end = start.ref || !completeOnly ? FindNearest(data, to, toExtents, areaMask) : Nearest{};
    if (!start.ref || !end.ref) return NavMeshPathStatus::PathInvalid;
    if (completeOnly && data.island[data.Number(end.ref)] != island) return NavMeshPathStatus::PathPartial;
    std::optional<dtQueryFilter> storage;
    const dtQueryFilter& filter = FilterFor(areaMask, storage);
    int count = 0;
    const dtStatus status = data.query->findPath(start.ref, end.ref, &start.point.x, &end.point.x, &filter,
                                                 polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::PathInvalid;
    const bool complete = polys[static_cast<std::size_t>(count - 1)] == end.ref;
    Vector3 goal = end.point;
    if (!complete) {
        float p[3];
        if (dtStatusFailed(
                data.query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &end.point.x, p, nullptr)))
            return NavMeshPathStatus::PathInvalid;
        goal = {p[0], p[1], p[2]};
    }
    int n = 0;
    if (dtStatusFailed(data.query->findStraightPath(&start.point.x, &goal.x, polys.data(), count, straight.data(),
                                                    nullptr, nullptr, &n, kMaxCorners)) ||
        n == 0)
        return NavMeshPathStatus::PathInvalid;
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float* v = &straight[static_cast<std::size_t>(i) * 3];
        corners.push_back({v[0], v[1], v[2]});
    }
    return complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

}  // namespace nav_detail

// ---- NavMesh ----

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    const NavMeshData* data = nav_detail::CurrentMesh();
    if (!nav_detail::IsFinite(source) || !(maxDistance >= 0)) {
        if (!State().warnedSample) {
            State().warnedSample = true;
            Log::Warning(
                "NavMesh.SamplePosition: the position and the distance must be numbers, the distance not "
                "negative; nothing found");
        }
        return false;
    }
    if (!data) return false;
    const float reach = std::min(maxDistance, kFarthestSample);
    const nav_detail::Nearest n = nav_detail::FindNearest(*data, source, {reach, reach, reach}, areaMask);
    if (!n.ref) return false;
    const float d = glm::length(n.point - source);
    if (!(d <= maxDistance)) return false;
    hit.position = n.point;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    std::shared_ptr<NavMeshData> data = nav_detail::Current();
    if (!nav_detail::IsFinite(source) || !nav_detail::IsFinite(target)) {
        if (!State().warnedPath) {
            State().warnedPath = true;
            Log::Warning("NavMesh.CalculatePath: the positions must be numbers; no path");
        }
        return false;
    }
    if (!data) return false;
    path.status = nav_detail::FindPath(*data, source, {1, 2, 1}, target, {10, 10, 10}, areaMask, path.corners);
    if (path.status == NavMeshPathStatus::PathInvalid) path.corners.clear();
    return path.status == NavMeshPathStatus::PathComplete;
}

bool NavMesh::available() { return nav_detail::Current() != nullptr; }

int NavMesh::buildCount() { return builds; }

void NavMesh::ClearCache() { Cache().clear(); }

int NavMesh::bakedLoadCount() { return bakedLoads; }

std::string NavMesh::BakedFile(const std::string& folder, const std::string& sceneName) {
    std::string name;
    for (char c : sceneName) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return folder + "/" + name + ".navmesh";
}

bool NavMesh::WriteBaked(const std::string& file) {
    std::shared_ptr<NavMeshData> data = nav_detail::Current();
    const dtMeshTile* tile = data ? static_cast<const dtNavMesh*>(data->mesh)->getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) {
        Log::Error("no navigation mesh to write to '" + file + "'");
        return false;
    }
    BakedHeader h{};
    std::memcpy(h.magic, kBakedMagic, sizeof kBakedMagic);
    h.version = kBakedVersion;
    h.polygons = data->polygons;
    h.fingerprint = State().fingerprint;
    h.size = static_cast<std::uint64_t>(tile->dataSize);
    // Written beside and then moved over the old one, so a reader never sees half a file.
    const std::string temp = file + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
        if (!out) {
            Log::Error("could not write the navigation mesh to '" + temp + "'");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("could not write the navigation mesh to '" + file + "': " + ec.message());
        return false;
    }
    return true;
}

const dtNavMesh* NavMesh::detourMesh() {
    std::shared_ptr<NavMeshData> data = nav_detail::Current();
    return data ? data->mesh : nullptr;
}
