// Navigation: 100 path queries on a 200 m x 200 m level with obstacles, through our agent and
// query API and through bare Detour calls on the same mesh; and the build of that mesh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_sources.h"

namespace {

constexpr int kQueries = 100;
constexpr int kObstacles = 400;

void BuildLevel(Scene& s) {
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<NavWalkable>()->size = {200, 1, 200};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-95, 95), side(1, 8), tall(2, 4), yaw(0, 180);
    for (int i = 0; i < kObstacles; ++i) {
        GameObject* box = s.CreateObject("Obstacle");
        const float h = tall(rng);
        box->transform()->set_position({where(rng), h * 0.5f, where(rng)});
        box->transform()->set_eulerAngles({0, yaw(rng), 0});
        box->AddComponent<NavObstacle>()->size = {side(rng), h, side(rng)};
    }
    GameObject* walker = s.CreateObject("Walker");
    walker->transform()->set_position({0, 0, 0});
    walker->AddComponent<NavMeshAgent>();
}

struct Level {
    std::vector<std::pair<Vector3, Vector3>> pairs;  // start and end, both on the mesh
    Ref<NavMeshAgent> agent;
    const dtNavMesh* mesh = nullptr;
};

// Loads the level and finds its agent and mesh.
void LoadLevel(Level& l) {
    World::Get().LoadSceneFrom("NavBench", BuildLevel);
    World::Get().Frame(1.0f / 60.0f);
    l.agent = World::Get().FindObjectOfType<NavMeshAgent>();
    l.mesh = NavMesh::detourMesh();
    if (!l.mesh || !l.agent) {
        std::fprintf(stderr, "the level has no mesh or no agent\n");
        std::exit(1);
    }
}

// The level, loaded again when a mesh build in between replaced it (runs may come in any order:
// --benchmark_enable_random_interleaving). The query pairs stay: the level is always the same.
Level& TheLevel() {
    static Level level = [] {
        Level l;
        World::Reset();
        NavMesh::ClearCache();
        LoadLevel(l);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> where(-98, 98);
        NavMeshPath path;
        while (static_cast<int>(l.pairs.size()) < kQueries) {
            NavMeshHit a, b;
            if (!NavMesh::SamplePosition({where(rng), 0, where(rng)}, a, 3, NavMesh::AllAreas)) continue;
            if (!NavMesh::SamplePosition({where(rng), 0, where(rng)}, b, 3, NavMesh::AllAreas)) continue;
            if (!NavMesh::CalculatePath(a.position, b.position, NavMesh::AllAreas, path)) continue;
            l.pairs.emplace_back(a.position, b.position);
        }
        return l;
    }();
    if (!level.agent || level.mesh != NavMesh::detourMesh()) LoadLevel(level);
    return level;
}

// What a bare Detour caller does: nearest polygons, the polygon path, the straight path.
struct BareQuery {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(4096);
    std::vector<float> straight = std::vector<float>(1024 * 3);

    explicit BareQuery(const dtNavMesh* mesh) {
        query->init(mesh, 32768);
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }
    ~BareQuery() { dtFreeNavMeshQuery(query); }

    int Corners(const Vector3& from, const Vector3& to) {
        const float fromReach[3] = {1, 2, 1};
        const float toReach[3] = {10, 10, 10};
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        query->findNearestPoly(&from.x, fromReach, &filter, &a, pa);
        query->findNearestPoly(&to.x, toReach, &filter, &b, pb);
        if (!a || !b) return 0;
        int n = 0;
        query->findPath(a, b, pa, pb, &filter, polys.data(), &n, static_cast<int>(polys.size()));
        if (n == 0) return 0;
        int corners = 0;
        query->findStraightPath(pa, pb, polys.data(), n, straight.data(), nullptr, nullptr, &corners,
                                static_cast<int>(straight.size() / 3));
        return corners;
    }
};

void BM_AgentSetDestination(benchmark::State& state) {
    Level& l = TheLevel();
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : l.pairs) {
            l.agent->Warp(from);
            benchmark::DoNotOptimize(l.agent->SetDestination(to));
            corners += l.agent->path().corners.size();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kQueries);
    state.counters["corners/query"] = static_cast<double>(corners) / static_cast<double>(state.iterations() * kQueries);
}
BENCHMARK(BM_AgentSetDestination)->Unit(benchmark::kMicrosecond);

void BM_NavMeshCalculatePath(benchmark::State& state) {
    Level& l = TheLevel();
    NavMeshPath path;
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : l.pairs) {
            benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
            corners += path.corners.size();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kQueries);
    state.counters["corners/query"] = static_cast<double>(corners) / static_cast<double>(state.iterations() * kQueries);
}
BENCHMARK(BM_NavMeshCalculatePath)->Unit(benchmark::kMicrosecond);

void BM_BareDetour(benchmark::State& state) {
    Level& l = TheLevel();
    BareQuery bare(l.mesh);
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : l.pairs) corners += static_cast<std::size_t>(bare.Corners(from, to));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kQueries);
    state.counters["corners/query"] = static_cast<double>(corners) / static_cast<double>(state.iterations() * kQueries);
}
BENCHMARK(BM_BareDetour)->Unit(benchmark::kMicrosecond);

// The build at scene load (the cache forgotten each time). It replaces the level's mesh and agent;
// the query runs load them again.
void BM_BuildLevelMesh(benchmark::State& state) {
    TheLevel();
    for (auto _ : state) {
        NavMesh::ClearCache();
        World::Get().LoadSceneFrom("NavBench", BuildLevel);
        benchmark::DoNotOptimize(NavMesh::detourMesh());
    }
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
