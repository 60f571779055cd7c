// The navigation queries answer as Detour's own do, on the meshes of the game's scenes: the
// nearest mesh point (which skips polygons that lie too far to matter) is the one findNearestPoly
// finds, and a plan that wants a complete path (which skips the search toward another part of the
// mesh) gets the path a full search gives, or none exactly when that search finds no complete one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/preference_store.h"
#include "support/temp_folder.h"

namespace {

class NavQueryTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        World::Reset();
        PreferenceStore::OpenDefault(folder_.path().string());
        ASSERT_TRUE(World::Get().LoadSceneNow(GetParam()));
        data_ = nav_detail::Current();
        ASSERT_TRUE(data_);
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(data_->mesh)->getTile(0);
        ASSERT_TRUE(tile && tile->header);
        tile_ = tile;
    }
    void TearDown() override {
        data_.reset();
        World::Reset();
        PreferenceStore::CloseDefault();
    }

    // A point near the mesh: over a random polygon's middle, or anywhere in its bounds, moved up
    // or down and sideways by up to `spread`.
    Vector3 Somewhere(std::mt19937& rng, float spread) const {
        const dtMeshHeader& h = *tile_->header;
        std::uniform_int_distribution<int> pick(0, h.polyCount - 1);
        std::uniform_real_distribution<float> off(-spread, spread), unit(0, 1);
        Vector3 p;
        if (unit(rng) < 0.7f) {
            const dtPoly& poly = tile_->polys[pick(rng)];
            p = {0, 0, 0};
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* v = &tile_->verts[poly.verts[j] * 3];
                p += Vector3{v[0], v[1], v[2]};
            }
            p /= static_cast<float>(poly.vertCount);
        } else {
            p = {h.bmin[0] + unit(rng) * (h.bmax[0] - h.bmin[0]), h.bmin[1] + unit(rng) * (h.bmax[1] - h.bmin[1]),
                 h.bmin[2] + unit(rng) * (h.bmax[2] - h.bmin[2])};
        }
        return p + Vector3{off(rng), off(rng) * 0.5f, off(rng)};
    }

    TempFolder folder_{"brainrots-navquery"};
    std::shared_ptr<NavMeshData> data_;
    const dtMeshTile* tile_ = nullptr;
};

TEST_P(NavQueryTest, TheNearestPointIsTheOneDetourFinds) {
    dtNavMeshQuery* reference = dtAllocNavMeshQuery();
    ASSERT_TRUE(reference);
    ASSERT_FALSE(dtStatusFailed(reference->init(data_->mesh, 2048)));
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    std::mt19937 rng(17);
    const float reaches[] = {0.05f, 0.1f, 0.5f, 1, 2, 5, 10, 40};
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 at = Somewhere(rng, 6);
        const float r = reaches[i % std::size(reaches)];
        const Vector3 extents = i % 3 == 0 ? Vector3{r, r, r} : Vector3{r, 2, r};
        dtPolyRef want = 0;
        float wantPoint[3] = {0, 0, 0};
        ASSERT_FALSE(dtStatusFailed(reference->findNearestPoly(&at.x, &extents.x, &filter, &want, wantPoint)));
        const nav_detail::Nearest got = nav_detail::FindNearest(*data_, at, extents, NavMesh::AllAreas);
        ASSERT_EQ(got.ref, want) << i << " at " << at.x << " " << at.y << " " << at.z << " reach " << r;
        if (!want) continue;
        ++found;
        ASSERT_EQ(got.point.x, wantPoint[0]) << i;
        ASSERT_EQ(got.point.y, wantPoint[1]) << i;
        ASSERT_EQ(got.point.z, wantPoint[2]) << i;
    }
    EXPECT_GT(found, 10000);
    dtFreeNavMeshQuery(reference);
}

// The searches the game makes, against findNearestPoly, to the bit: a sampled position (a point
// near the mesh surface anywhere in a ball, searched within the ball's radius), an agent's step
// onto the surface (a point on a polygon's edge or corner at the corners' height, in a thin tall
// box) and its placement, over the mesh and off it, for every area mask the game's meshes know.
TEST_P(NavQueryTest, TheGamesSearchesFindThePointDetourFindsToTheBit) {
    dtNavMeshQuery* reference = dtAllocNavMeshQuery();
    ASSERT_TRUE(reference);
    ASSERT_FALSE(dtStatusFailed(reference->init(data_->mesh, 2048)));
    const dtMeshHeader& h = *tile_->header;
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> pick(0, h.polyCount - 1);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    // A point of a random polygon: inside it on its surface, on one of its edges, or a corner.
    const auto onPolygon = [&](int kind) {
        const dtPoly& poly = tile_->polys[pick(rng)];
        const auto corner = [&](int j) {
            const float* v = &tile_->verts[poly.verts[j % poly.vertCount] * 3];
            return Vector3{v[0], v[1], v[2]};
        };
        const int j = std::uniform_int_distribution<int>(0, poly.vertCount - 1)(rng);
        if (kind == 0) return corner(j);
        if (kind == 1) return glm::mix(corner(j), corner(j + 1), unit(rng));
        Vector3 p{0, 0, 0};
        float sum = 0;
        for (int k = 0; k < poly.vertCount; ++k) {
            const float w = 0.05f + unit(rng);
            p += corner(k) * w;
            sum += w;
        }
        p /= sum;
        float y = p.y;
        const dtPolyRef ref = data_->mesh->getPolyRefBase(tile_) | static_cast<dtPolyRef>(&poly - tile_->polys);
        if (!dtStatusFailed(reference->getPolyHeight(ref, &p.x, &y))) p.y = y;
        return p;
    };
    const auto inBall = [&](float radius) {
        Vector3 v;
        do v = {signedUnit(rng), signedUnit(rng), signedUnit(rng)};
        while (glm::dot(v, v) > 1);
        return v * radius;
    };
    const int masks[] = {NavMesh::AllAreas, NavMesh::AllAreas, NavMesh::AllAreas, 1, 2, 0};
    int found = 0, over = 0;
    for (int i = 0; i < 60000; ++i) {
        Vector3 at, extents;
        switch (i % 4) {
            case 0: {  // a sampled position
                const float r = i % 3 == 0 ? 2.0f : (i % 3 == 1 ? 5.0f : 10.0f);
                at = onPolygon(2) + inBall(r);
                extents = {r, r, r};
                break;
            }
            case 1:  // a step: on an edge or a corner, or inside
                at = onPolygon(i % 3);
                extents = {0.1f, 2, 0.1f};
                break;
            case 2:  // a step a little above or below the surface
                at = onPolygon(i % 3) + Vector3{0, signedUnit(rng) * 1.5f, 0};
                extents = {0.1f, 2, 0.1f};
                break;
            default:  // a placement, over the mesh or beside it
                at = onPolygon(i % 3) + Vector3{signedUnit(rng) * 2, signedUnit(rng) * 2, signedUnit(rng) * 2};
                extents = i % 8 == 3 ? Vector3{1, 2, 1} : Vector3{10, 10, 10};
                break;
        }
        const int mask = masks[(i / 4) % std::size(masks)];
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(mask & 0xffff));
        filter.setExcludeFlags(0);
        dtPolyRef want = 0;
        float wantPoint[3] = {0, 0, 0};
        ASSERT_FALSE(dtStatusFailed(reference->findNearestPoly(&at.x, &extents.x, &filter, &want, wantPoint)));
        const nav_detail::Nearest got = nav_detail::FindNearest(*data_, at, extents, mask);
        ASSERT_EQ(got.ref, want) << i << " at " << at.x << " " << at.y << " " << at.z;
        if (!want) continue;
        ++found;
        over += wantPoint[0] == at.x && wantPoint[2] == at.z;
        ASSERT_EQ(std::memcmp(&got.point.x, wantPoint, sizeof wantPoint), 0)
            << i << " at " << at.x << " " << at.y << " " << at.z << ": " << got.point.x << " " << got.point.y << " "
            << got.point.z << " against " << wantPoint[0] << " " << wantPoint[1] << " " << wantPoint[2];
    }
    EXPECT_GT(found, 20000);
    EXPECT_GT(over, 10000);
    EXPECT_LT(over, found - 3000);
    dtFreeNavMeshQuery(reference);
}

// Searches in a row near one another, as an agent's steps make them, each taking its polygons
// from what the ones before kept where it can: every answer is findNearestPoly's to the bit. The
// walk steps along and across the mesh, off it and back, now and then jumps far or changes its
// box or areas; what was kept on one mesh is never used on another.
TEST_P(NavQueryTest, StepsThatKeepTheirNearbyPolygonsFindThePointDetourFinds) {
    dtNavMeshQuery* reference = dtAllocNavMeshQuery();
    ASSERT_TRUE(reference);
    ASSERT_FALSE(dtStatusFailed(reference->init(data_->mesh, 2048)));
    std::mt19937 rng(53);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    const Vector3 boxes[] = {{0.1f, 2, 0.1f}, {0.1f, 2, 0.1f}, {0.1f, 0.5f, 0.1f}, {1, 2, 1}, {5, 5, 5}};
    const int masks[] = {NavMesh::AllAreas, NavMesh::AllAreas, 1, 2, 0};
    const auto expectDetours = [&](const dtNavMeshQuery& query, const NavMeshData& data, const Vector3& at,
                                   const Vector3& extents, int mask, nav_detail::NearbyPolygons& nearby) {
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(mask & 0xffff));
        filter.setExcludeFlags(0);
        dtPolyRef want = 0;
        float wantPoint[3] = {0, 0, 0};
        EXPECT_FALSE(dtStatusFailed(query.findNearestPoly(&at.x, &extents.x, &filter, &want, wantPoint)));
        nav_detail::Nearest got;
        nav_detail::FindNearest(data, at, extents, mask, got, nearby);
        EXPECT_EQ(got.ref, want) << "at " << at.x << " " << at.y << " " << at.z;
        if (want) {
            EXPECT_EQ(std::memcmp(&got.point.x, wantPoint, sizeof wantPoint), 0);
        }
        return want != 0;
    };
    nav_detail::NearbyPolygons nearby;
    Vector3 at = Somewhere(rng, 0);
    Vector3 heading{1, 0, 0};
    std::size_t box = 0, mask = 0;
    int found = 0, kept = 0;
    std::vector<Vector3> walked;
    for (int i = 0; i < 40000; ++i) {
        if (i % 500 == 0) at = Somewhere(rng, i % 1000 == 0 ? 0 : 3);
        if (i % 97 == 0) box = (box + 1) % std::size(boxes);
        if (i % 301 == 0) mask = (mask + 1) % std::size(masks);
        if (i % 40 == 0) {  // a new heading: along an axis or any way
            const float a = unit(rng) * 6.2831853f;
            heading = i % 80 == 0 ? Vector3{std::round(std::cos(a)), 0, std::round(std::sin(a))}
                                  : Vector3{std::cos(a), 0, std::sin(a)};
        }
        at += heading * (0.005f + unit(rng) * 0.1f) + Vector3{0, signedUnit(rng) * 0.01f, 0};
        const nav_detail::NearbyPolygons before = nearby;
        const bool on = expectDetours(*reference, *data_, at, boxes[box], masks[mask], nearby);
        if (HasFailure()) FAIL() << "step " << i;
        found += on;
        if (!on && masks[mask] != 0) heading = -heading;  // off the mesh: back toward it
        kept += nearby.all && before.data == nearby.data &&
                std::memcmp(before.bmin, nearby.bmin, sizeof before.bmin) == 0 &&
                std::memcmp(before.bmax, nearby.bmax, sizeof before.bmax) == 0;
        if (i % 1000 == 0) walked.push_back(at);
    }
    EXPECT_GT(found, 12000);
    EXPECT_GT(kept, 20000) << "most steps take their polygons from what was kept";

    // The other scene's mesh, searched with what was kept on this one.
    const std::string other = std::string(GetParam()) == "Gameplay" ? "GameplayPlant" : "Gameplay";
    ASSERT_TRUE(World::Get().LoadSceneNow(other));
    const std::shared_ptr<NavMeshData> otherData = nav_detail::Current();
    ASSERT_TRUE(otherData && otherData != data_);
    dtNavMeshQuery* otherReference = dtAllocNavMeshQuery();
    ASSERT_FALSE(dtStatusFailed(otherReference->init(otherData->mesh, 2048)));
    for (const Vector3& p : walked) {
        nav_detail::NearbyPolygons sameKept = nearby;
        expectDetours(*otherReference, *otherData, p, boxes[0], NavMesh::AllAreas, sameKept);
    }
    dtFreeNavMeshQuery(otherReference);
    dtFreeNavMeshQuery(reference);
}

// Positions sampled again and again around one place, then around another (as a follower samples
// around its player), within several distances and for several area masks, and on another scene's
// mesh after a load: each is the nearest point findNearestPoly finds, to the bit, when that lies
// within the distance, and none otherwise.
TEST_P(NavQueryTest, PositionsSampledAroundOnePlaceAreTheOnesDetourFinds) {
    std::mt19937 rng(59);
    std::uniform_real_distribution<float> signedUnit(-1, 1);
    const auto inBall = [&](float radius) {
        Vector3 v;
        do v = {signedUnit(rng), signedUnit(rng), signedUnit(rng)};
        while (glm::dot(v, v) > 1);
        return v * radius;
    };
    const float distances[] = {5, 5, 2, 10, 0.5f, 40};
    const int masks[] = {NavMesh::AllAreas, NavMesh::AllAreas, 1, 2};
    int hits = 0;
    for (const char* scene : {GetParam(), std::string(GetParam()) == "Gameplay" ? "GameplayPlant" : "Gameplay"}) {
        if (nav_detail::Current() != data_) {
            ASSERT_TRUE(World::Get().LoadSceneNow(scene));
            data_ = nav_detail::Current();
            ASSERT_TRUE(data_);
            tile_ = static_cast<const dtNavMesh*>(data_->mesh)->getTile(0);
        }
        dtNavMeshQuery* reference = dtAllocNavMeshQuery();
        ASSERT_TRUE(reference);
        ASSERT_FALSE(dtStatusFailed(reference->init(data_->mesh, 2048)));
        for (int place = 0; place < 60; ++place) {
            const Vector3 around = Somewhere(rng, 2);
            const float distance = distances[place % std::size(distances)];
            const int mask = masks[(place / 3) % std::size(masks)];
            dtQueryFilter filter;
            filter.setIncludeFlags(static_cast<unsigned short>(mask & 0xffff));
            filter.setExcludeFlags(0);
            for (int i = 0; i < 100; ++i) {
                const Vector3 at = around + inBall(distance);
                const Vector3 extents{distance, distance, distance};
                dtPolyRef want = 0;
                float wantPoint[3] = {0, 0, 0};
                ASSERT_FALSE(dtStatusFailed(reference->findNearestPoly(&at.x, &extents.x, &filter, &want, wantPoint)));
                const bool within = want &&
                                    glm::length(Vector3{wantPoint[0], wantPoint[1], wantPoint[2]} - at) <= distance;
                NavMeshHit hit;
                ASSERT_EQ(NavMesh::SamplePosition(at, hit, distance, mask), within)
                    << scene << " place " << place << " sample " << i;
                if (!within) continue;
                ++hits;
                ASSERT_EQ(std::memcmp(&hit.position.x, wantPoint, sizeof wantPoint), 0) << scene << " place " << place;
            }
        }
        dtFreeNavMeshQuery(reference);
    }
    EXPECT_GT(hits, 4000);
}

// Each polygon measured from its shape gives Detour's closestPointOnPoly to the bit: from its
// corners, points along its edges, inside it and around it, above and below.
TEST_P(NavQueryTest, APolygonsNearestPointIsTheOneDetourWorksOut) {
    ASSERT_TRUE(data_->gridTile);
    const dtMeshHeader& h = *tile_->header;
    const dtPolyRef base = data_->mesh->getPolyRefBase(tile_);
    std::mt19937 rng(43);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    int over = 0, beside = 0;
    for (int poly = 0; poly < h.polyCount; ++poly) {
        const dtPoly& p = tile_->polys[poly];
        const auto corner = [&](int j) {
            const float* v = &tile_->verts[p.verts[j % p.vertCount] * 3];
            return Vector3{v[0], v[1], v[2]};
        };
        for (int i = 0; i < 400; ++i) {
            const int j = i % p.vertCount;
            Vector3 at;
            switch (i % 5) {
                case 0: at = corner(j); break;
                case 1: at = glm::mix(corner(j), corner(j + 1), i % 10 == 1 ? 0.5f : unit(rng)); break;
                case 2: at = (corner(j) + corner(j + 1) + corner(j + 2)) / 3.0f; break;
                default:
                    at = glm::mix(corner(j), corner(j + 2), unit(rng)) +
                         Vector3{signedUnit(rng), 0, signedUnit(rng)} * (i % 5 == 3 ? 0.3f : 4.0f);
                    break;
            }
            if (i % 3 != 0) at.y += signedUnit(rng) * 3;
            float want[3], got[3];
            bool wantOver = false;
            ASSERT_FALSE(dtStatusFailed(
                data_->query->closestPointOnPoly(base | static_cast<dtPolyRef>(poly), &at.x, want, &wantOver)));
            const bool gotOver = nav_detail::ClosestOnPolygon(*data_, poly, &at.x, got);
            ASSERT_EQ(gotOver, wantOver) << poly << " " << i;
            ASSERT_EQ(std::memcmp(got, want, sizeof want), 0)
                << poly << " " << i << ": " << got[0] << " " << got[1] << " " << got[2] << " against " << want[0] << " "
                << want[1] << " " << want[2];
            (wantOver ? over : beside) += 1;
        }
    }
    EXPECT_GT(over, h.polyCount * 50);
    EXPECT_GT(beside, h.polyCount * 50);
}

// The grid tells the tile a box corner lies in as the mesh locates it, to the last number.
TEST_P(NavQueryTest, TheGridsTileEdgesLieWhereTheMeshPutsThem) {
    ASSERT_TRUE(data_->gridTile);
    const dtNavMesh& mesh = *data_->mesh;
    const int tx = data_->gridTile->header->x, tz = data_->gridTile->header->y;
    const auto tileAt = [&](float x, float z) {
        const float p[3] = {x, 0, z};
        int locX = 0, locZ = 0;
        mesh.calcTileLoc(p, &locX, &locZ);
        return std::pair{locX, locZ};
    };
    const float inside[2] = {(data_->tileBounds[0] + data_->tileBounds[3]) / 2,
                             (data_->tileBounds[2] + data_->tileBounds[5]) / 2};
    for (int axis = 0; axis < 2; ++axis) {
        const NavMeshData::TileSpan& s = axis == 0 ? data_->spanX : data_->spanZ;
        const int tile = axis == 0 ? tx : tz;
        const auto locate = [&](float q) {
            const auto [locX, locZ] = axis == 0 ? tileAt(q, inside[1]) : tileAt(inside[0], q);
            return axis == 0 ? locX : locZ;
        };
        ASSERT_TRUE(std::isfinite(s.inTile) && std::isfinite(s.pastTile)) << axis;
        EXPECT_EQ(locate(s.inTile), tile) << axis;
        EXPECT_EQ(locate(std::nextafter(s.inTile, -INFINITY)), tile - 1) << axis;
        EXPECT_EQ(locate(std::nextafter(s.pastTile, -INFINITY)), tile) << axis;
        EXPECT_EQ(locate(s.pastTile), tile + 1) << axis;
        EXPECT_LT(s.inRange, -1e10f) << axis;
        EXPECT_GT(s.pastRange, 1e10f) << axis;
    }
}

// Writes down every polygon handed over, in order.
class Recorder final : public dtPolyQuery {
public:
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        got.insert(got.end(), refs, refs + count);
    }
    std::vector<dtPolyRef> got;
};

TEST_P(NavQueryTest, ABoxReachesThePolygonsDetoursQueryHandsOverInItsOrder) {
    std::mt19937 rng(29);
    const dtMeshHeader& h = *tile_->header;
    std::uniform_real_distribution<float> unit(0, 1);
    const float reaches[] = {0, 0.05f, 0.1f, 0.5f, 1, 2, 5, 10, 40, 10000};
    const int masks[] = {NavMesh::AllAreas, 1, 0, 2};
    std::size_t handed = 0;
    int several = 0;
    for (int i = 0; i < 20000; ++i) {
        Vector3 at = Somewhere(rng, 6);
        if (i % 10 == 0)  // around and beyond the tile's edges
            at = {h.bmin[0] - 20 + unit(rng) * (h.bmax[0] - h.bmin[0] + 40), h.bmin[1] - 5 + unit(rng) * 20,
                  h.bmin[2] - 20 + unit(rng) * (h.bmax[2] - h.bmin[2] + 40)};
        const float r = reaches[i % std::size(reaches)];
        const Vector3 extents = i % 3 == 0 ? Vector3{r, r, r} : Vector3{r, 2, r * (0.5f + unit(rng))};
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(masks[(i / 7) % std::size(masks)] & 0xffff));
        Recorder want, got;
        const dtStatus wantStatus = data_->query->queryPolygons(&at.x, &extents.x, &filter, &want);
        const dtStatus gotStatus = data_->QueryPolygons(&at.x, &extents.x, filter, got);
        ASSERT_EQ(gotStatus, wantStatus) << i;
        ASSERT_EQ(got.got, want.got) << i << " at " << at.x << " " << at.y << " " << at.z << " reach " << r;
        handed += want.got.size();
        if (want.got.size() > 1) ++several;
    }
    EXPECT_GT(handed, 20000u);
    EXPECT_GT(several, 3000);
    // Boxes that are not numbers are refused as Detour refuses them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    for (const auto& [at, extents] :
         {std::pair{Vector3{nan, 0, 0}, Vector3{1, 1, 1}}, std::pair{Vector3{0, 0, 0}, Vector3{inf, 1, 1}},
          std::pair{Vector3{1e30f, 0, -1e30f}, Vector3{1, 1, 1}}}) {
        Recorder want, got;
        EXPECT_EQ(data_->QueryPolygons(&at.x, &extents.x, filter, got),
                  data_->query->queryPolygons(&at.x, &extents.x, &filter, &want));
        EXPECT_EQ(got.got, want.got);
    }
}

TEST_P(NavQueryTest, APlanForACompletePathGetsTheFullSearchsAnswer) {
    std::mt19937 rng(23);
    const Vector3 placement{1, 2, 1}, reach{10, 10, 10};
    int complete = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector3 from = Somewhere(rng, 1);
        const Vector3 to = Somewhere(rng, 12);
        std::vector<Vector3> full, quick;
        const NavMeshPathStatus all = nav_detail::FindPath(*data_, from, placement, to, reach, NavMesh::AllAreas, full);
        const NavMeshPathStatus wanted = nav_detail::FindPath(*data_, from, placement, to, reach, NavMesh::AllAreas,
                                                              quick, true);
        if (all == NavMeshPathStatus::PathComplete) {
            ++complete;
            ASSERT_EQ(wanted, NavMeshPathStatus::PathComplete) << i;
            ASSERT_EQ(quick, full) << i;
        } else {
            ++refused;
            ASSERT_NE(wanted, NavMeshPathStatus::PathComplete) << i;
        }
    }
    EXPECT_GT(complete, 300);
    EXPECT_GT(refused, 300);
}

INSTANTIATE_TEST_SUITE_P(GameScenes, NavQueryTest, ::testing::Values("Gameplay", "GameplayPlant"));

}  // namespace
