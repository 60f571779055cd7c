#pragma once
// What a caller of the nearest-point search that searches again and again near the same place
// (an agent's steps onto the surface) keeps between its searches.
#include <cstdint>

struct NavMeshData;

namespace nav_detail {

// The polygons (their boxes in the tile's quantised units, in the order of the tile's tree) that a
// quantised box somewhat larger than the last search reaches through a filter. A search whose own
// quantised box lies inside that one takes its polygons from here, as the grid would give them,
// without reading the grid.
struct NearbyPolygons {
    static constexpr int kMost = 8;
    struct Leaf {
        unsigned short bmin[3], bmax[3];
        std::uint16_t poly;
    };
    const NavMeshData* data = nullptr;  // none: nothing kept
    unsigned short include = 0;
    bool all = false;  // whether `leaves` holds every one (false: too many to keep)
    unsigned short bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int count = 0;
    Leaf leaves[kMost];
};

}  // namespace nav_detail
