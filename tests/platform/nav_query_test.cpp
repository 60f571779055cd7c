// The navigation queries answer as Detour's own do, on the meshes of the game's scenes: the
// nearest mesh point (which skips polygons that lie too far to matter) is the one findNearestPoly
// finds, and a plan that wants a complete path (which skips the search toward another part of the
// mesh) gets the path a full search gives, or none exactly when that search finds no complete one.
#include <gtest/gtest.h>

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
