// Navigation: 100 path queries on a 200 m x 200 m level with obstacles, through our agent and
// query API and through bare Detour calls on the same mesh; and the build of that mesh.
// Then the per-frame work of agents: nearest mesh points on the mesh of "Gameplay" (the boxes an
// agent's step, its placement and a sampled position search) against Detour's findNearestPoly,
// and frames of many agents walking the level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/world.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_sources.h"
#include "platform/prefs/preference_store.h"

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

// ---- nearest mesh points on the mesh of "Gameplay" ----

constexpr int kPoints = 1000;

struct GameplayMesh {
    std::shared_ptr<NavMeshData> data;
    std::vector<Vector3> points;   // over the mesh's polygons, a little off them
    std::vector<Vector3> sampled;  // as a roaming follower samples: anywhere in a ball of 5 m around them
};

// The scene loaded (again, when another run replaced it) and points over its polygons.
GameplayMesh& TheGameplayMesh() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "brainrots-navbench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    static GameplayMesh mesh;
    if (mesh.data && mesh.data == nav_detail::Current()) return mesh;
    World::Reset();
    PreferenceStore::OpenDefault(folder);
    if (!World::Get().LoadSceneNow("Gameplay") || !(mesh.data = nav_detail::Current())) {
        std::fprintf(stderr, "\"Gameplay\" has no navigation mesh\n");
        std::exit(1);
    }
    if (mesh.points.empty()) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.data->mesh)->getTile(0);
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> pick(0, tile->header->polyCount - 1);
        std::uniform_real_distribution<float> off(-1, 1), weight(0.1f, 1);
        while (static_cast<int>(mesh.points.size()) < kPoints) {
            // A random point inside a random polygon (a weighted mean of its corners), moved a little.
            const dtPoly& poly = tile->polys[pick(rng)];
            Vector3 p{0, 0, 0};
            float sum = 0;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* v = &tile->verts[poly.verts[j] * 3];
                const float w = weight(rng);
                p += Vector3{v[0], v[1], v[2]} * w;
                sum += w;
            }
            mesh.points.push_back(p / sum + Vector3{off(rng) * 0.3f, off(rng) * 0.3f, off(rng) * 0.3f});
        }
        for (const Vector3& p : mesh.points) {
            Vector3 v;
            do v = {off(rng), off(rng), off(rng)};
            while (glm::dot(v, v) > 1);
            mesh.sampled.push_back(p + v * 5.0f);
        }
    }
    return mesh;
}

// The boxes searched: an agent's step onto the surface, its placement, a box of 5 m around
// points near the surface, and a sampled position (points anywhere in the 5 m ball, as a
// follower's PointNearPlayer samples them).
const Vector3 kReaches[] = {{0.1f, 2, 0.1f}, {1, 2, 1}, {5, 5, 5}, {5, 5, 5}};
const std::vector<Vector3>& PointsOf(const GameplayMesh& m, std::int64_t kind) {
    return kind == 3 ? m.sampled : m.points;
}

void BM_GameplayNearest(benchmark::State& state) {
    GameplayMesh& m = TheGameplayMesh();
    const Vector3 reach = kReaches[state.range(0)];
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vector3& p : PointsOf(m, state.range(0)))
            found += nav_detail::FindNearest(*m.data, p, reach, NavMesh::AllAreas).ref != 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPoints);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * kPoints);
}
BENCHMARK(BM_GameplayNearest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_GameplayNearest_BareDetour(benchmark::State& state) {
    GameplayMesh& m = TheGameplayMesh();
    const Vector3 reach = kReaches[state.range(0)];
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(m.data->mesh, 2048);
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vector3& p : PointsOf(m, state.range(0))) {
            dtPolyRef ref = 0;
            float at[3];
            query->findNearestPoly(&p.x, &reach.x, &filter, &ref, at);
            found += ref != 0;
        }
    }
    dtFreeNavMeshQuery(query);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPoints);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * kPoints);
}
BENCHMARK(BM_GameplayNearest_BareDetour)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Positions sampled as a roaming follower samples them around its player: many in a row in a ball
// of 5 m around one place (one of the points above, a new one every 500 samples).
void BM_GameplaySampleAroundOnePlace(benchmark::State& state) {
    GameplayMesh& m = TheGameplayMesh();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> off(-1, 1);
    std::vector<Vector3> offsets;
    while (offsets.size() < kPoints) {
        const Vector3 v{off(rng), off(rng), off(rng)};
        if (glm::dot(v, v) <= 1) offsets.push_back(v * 5.0f);
    }
    std::size_t place = 0, found = 0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        const Vector3 around = m.points[place++ % m.points.size()];
        for (int i = 0; i < 500; ++i) {
            NavMeshHit hit;
            found += NavMesh::SamplePosition(around + offsets[static_cast<std::size_t>(samples++) % kPoints], hit, 5,
                                             NavMesh::AllAreas);
        }
    }
    state.SetItemsProcessed(samples);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(samples);
}
BENCHMARK(BM_GameplaySampleAroundOnePlace)->Unit(benchmark::kMicrosecond);

// ---- frames of walking agents ----

// The bench level with `count` agents, each sent from a query start to its end and sent back
// whenever it arrives; a frame of the world per iteration.
void BM_AgentsWalk(benchmark::State& state) {
    Level& l = TheLevel();
    const int count = static_cast<int>(state.range(0));
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<std::size_t> leg(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        GameObject* go = World::Get().activeScene()->CreateObject("Agent" + std::to_string(i));
        const auto& [from, to] = l.pairs[static_cast<std::size_t>(i) % l.pairs.size()];
        go->transform()->set_position(from);
        NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 6;
        agent->SetDestination(to);
        agents.push_back(agent);
    }
    for (auto _ : state) {
        World::Get().Frame(1.0f / 60.0f);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i].get();
            if (a->hasPath() && a->remainingDistance() > 0.01f) continue;
            const auto& [from, to] = l.pairs[i % l.pairs.size()];
            a->SetDestination(++leg[i] % 2 ? from : to);
        }
    }
    for (Ref<NavMeshAgent>& a : agents)
        if (a) Destroy(a->gameObject());
    World::Get().Frame(1.0f / 60.0f);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_AgentsWalk)->Arg(8)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
