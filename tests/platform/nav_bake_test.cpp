// Baked navigation meshes: a mesh written by the bake step and read back at a load gives the same
// paths as one built at the load; other geometry or a damaged file falls back to a build; and the
// game's own scenes are baked by the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_sources.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"

namespace {

// A 60 x 60 floor with a scatter of blocks, and a raised deck reached by no ramp.
void BuildLevel(Scene& s, float firstBlockX) {
    // The floor's top lies at y 0 (centre -0.5, height 1), the blocks stand on it from 0 to 2, and
    // the deck's top is at 2.5.
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<NavWalkable>()->size = {60, 1, 60};
    GameObject* deck = s.CreateObject("Deck");
    deck->transform()->set_position({24, 2, 24});
    deck->AddComponent<NavWalkable>()->size = {8, 1, 8};
    // The fixed seed gives the same level on each call; otherwise a mesh baked from one load would
    // not fit the next.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> where(-25, 25), side(1, 5), yaw(0, 90);
    for (int i = 0; i < 40; ++i) {
        GameObject* block = s.CreateObject("Block");
        // Block 0 skips the draw for x whatever firstBlockX is, so the later draws stay in step
        // and two levels differ only in that block's x.
        const Vector3 at{i == 0 ? firstBlockX : where(rng), 1, where(rng)};
        block->transform()->set_position(at);
        block->transform()->set_eulerAngles({0, yaw(rng), 0});
        block->AddComponent<NavObstacle>()->size = {side(rng), 2, side(rng)};
    }
}

struct Route {
    Vector3 from, to;
};

// Seeded, so each walk asks for the same 61 routes in the same order and two results can be
// compared entry by entry. The random points stay within 29 of the centre, inside the floor's edge
// at 30.
std::vector<Route> Routes() {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> where(-29, 29);
    std::vector<Route> out;
    for (int i = 0; i < 60; ++i) out.push_back({{where(rng), 0, where(rng)}, {where(rng), 0, where(rng)}});
    out.push_back({{-20, 0, -20}, {24, 2.5f, 24}});  // onto the deck: partial
    return out;
}

// The answers of one walk, in three lists that share the index of the route.
struct Walked {
    std::vector<NavMeshPathStatus> status;
    std::vector<std::vector<Vector3>> corners;
    std::vector<Vector3> samples;
};

Walked WalkEveryRoute() {
    Walked w;
    for (const Route& r : Routes()) {
        NavMeshPath path;
        NavMesh::CalculatePath(r.from, r.to, NavMesh::AllAreas, path);
        w.status.push_back(path.status);
        w.corners.push_back(path.corners);
        NavMeshHit hit;
        // The start is lifted by 3 and searched for within 5, so the sample has to find its way
        // back down to the mesh.
        NavMesh::SamplePosition(r.from + Vector3{0, 3, 0}, hit, 5, NavMesh::AllAreas);
        w.samples.push_back(hit.position);
    }
    return w;
}

// Points the static baked folder at a folder of the test's own, so loads look there for a mesh.
// The old value is saved before it is overwritten, and the cache is emptied at both ends so that
// no mesh passes between tests.
class NavBakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::ClearCache();
        saved_ = NavMesh::bakedFolder;
        folder_ = Folder().path();
        NavMesh::bakedFolder = folder_.string();
    }
    void TearDown() override {
        NavMesh::bakedFolder = saved_;
        NavMesh::ClearCache();
        EngineTest::TearDown();
    }
    // The scene name is the same for any firstBlockX, so a changed level still looks up the file
    // baked from the old one.
    static void Load(float firstBlockX = 0) {
        World::Get().LoadSceneFrom("NavBakeLevel", [=](Scene& s) { BuildLevel(s, firstBlockX); });
    }
    std::string File() const { return NavMesh::BakedFile(folder_.string(), "NavBakeLevel"); }

    std::string saved_;
    std::filesystem::path folder_;
};

TEST_F(NavBakeTest, AReadMeshGivesTheSamePathsAsABuiltOne) {
    Load();
    ASSERT_TRUE(NavMesh::available());
    const Walked built = WalkEveryRoute();
    ASSERT_TRUE(NavMesh::WriteBaked(File()));

    // Without this the second load could be served from memory and the file would go unread. The
    // counters run on through the process, so only their differences are compared.
    NavMesh::ClearCache();
    const int builds = NavMesh::buildCount(), reads = NavMesh::bakedLoadCount();
    Load();
    EXPECT_EQ(NavMesh::buildCount(), builds);
    EXPECT_EQ(NavMesh::bakedLoadCount(), reads + 1);
    const Walked read = WalkEveryRoute();
    EXPECT_EQ(read.status, built.status);
    EXPECT_EQ(read.corners, built.corners);
    EXPECT_EQ(read.samples, built.samples);
    // The deck route must end as partial, which shows that the walk covers more than complete
    // paths.
    EXPECT_EQ(built.status.back(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavBakeTest, OtherGeometryOrADamagedFileIsBuiltAtTheLoad) {
    Load();
    ASSERT_TRUE(NavMesh::WriteBaked(File()));
    std::vector<char> good;
    {
        // The inner scope closes the file before it is overwritten further down.
        std::ifstream in(File(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The damage below reaches byte 63, so the good file has to be longer than 64.
    ASSERT_GT(good.size(), 64u);

    // The scene changed since its mesh was baked: built, and the fresh mesh is the one in use.
    NavMesh::ClearCache();
    Log::ClearRecord();
    int builds = NavMesh::buildCount();
    Load(12);
    EXPECT_EQ(NavMesh::buildCount(), builds + 1);
    EXPECT_TRUE(Logged("was made from other geometry"));
    const Walked changed = WalkEveryRoute();
    NavMesh::ClearCache();
    // The changed level is loaded again with the baked folder cleared. Equal corners show that the
    // first load used a mesh of the new geometry and not the old file's.
    NavMesh::bakedFolder.clear();
    Load(12);
    EXPECT_EQ(WalkEveryRoute().corners, changed.corners);
    NavMesh::bakedFolder = folder_.string();

    // Damaged files: cut short, a wrong mark, a bad length, junk in the mesh data.
    std::vector<std::vector<char>> damaged;
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    damaged.push_back(good);
    damaged.back()[0] = 'X';
    damaged.push_back(good);
    damaged.back()[24] = static_cast<char>(0x7f);  // the size field
    damaged.push_back(good);
    for (std::size_t i = 32; i < 64; ++i) damaged.back()[i] = static_cast<char>(0xA5);  // the Detour header
    // The last case is a file with no bytes at all.
    damaged.emplace_back();
    for (const auto& bytes : damaged) {
        std::ofstream(File(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        NavMesh::ClearCache();
        Log::ClearRecord();
        builds = NavMesh::buildCount();
        // Loads the geometry the good file was baked from, so only the damage can be the cause of
        // the build.
        Load();
        EXPECT_EQ(NavMesh::buildCount(), builds + 1) << bytes.size();
        EXPECT_TRUE(NavMesh::available());
        EXPECT_TRUE(Logged("is damaged; the mesh is built instead")) << bytes.size();
    }
}

TEST_F(NavBakeTest, TheGameScenesAreBakedByTheBuild) {
    // Undoes the fixture's redirection for this test, since the meshes looked for here are those
    // in the folder set before it.
    NavMesh::bakedFolder = saved_;
    ASSERT_FALSE(saved_.empty());
    // The preferences go to the test's folder and are opened before any game scene loads.
    PreferenceStore::OpenDefault(folder_.string());
    for (const char* scene : {"Gameplay", "GameplayPlant"}) {
        ASSERT_TRUE(std::filesystem::exists(NavMesh::BakedFile(saved_, scene))) << scene;
        NavMesh::ClearCache();
        World::Reset();
        const int builds = NavMesh::buildCount(), reads = NavMesh::bakedLoadCount();
        ASSERT_TRUE(World::Get().LoadSceneNow(scene));
        EXPECT_TRUE(NavMesh::available()) << scene;
        // No new build and exactly one more read show that the mesh came from the file; being
        // available alone would not tell the two apart.
        EXPECT_EQ(NavMesh::buildCount(), builds) << scene;
        EXPECT_EQ(NavMesh::bakedLoadCount(), reads + 1) << scene;
    }
    // The world is reset while the preference store is still open, the reverse of the order in
    // which they were set up.
    World::Reset();
    PreferenceStore::CloseDefault();
}

}  // namespace
