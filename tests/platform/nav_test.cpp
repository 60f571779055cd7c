// Navigation: the mesh built from a scene's marked boxes, its queries and agents walking on it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_sources.h"
#include "support/engine_test.h"

namespace {

// Builds a small level from marked boxes, puts agents on the navigation mesh made from it, and
// checks plans, mesh queries and walked positions frame by frame. A test loads its scene through
// BuildLevel and AddWalker, and the frame run right after loading starts the agents.
// SetDestination then plans at once, while the walking happens in the frames that follow. Those
// frames have a fixed length of a thirtieth of a second, so expected distances and turns can be
// worked out by hand. Built meshes outlive World::Reset, so the reload test clears their cache and
// compares build counts with one taken beforehand.
constexpr float kDt = 1.0f / 30.0f;

// A 20 x 20 floor (top at y = 0, x and z in -10..10) with a wall across the middle (x in
// -0.5..0.5, z in -6..6) and an island floor of its own at z in 14..18. The mesh keeps an agent
// radius (0.6 with the cell size) from walls and a cell more from the floor's edges.
struct Level {
    bool wall = true;
    // Length along z, centred on z = 0: 12 spans -6..6, and 4 spans -2..2, which leaves a straight
    // way open at z = 4.
    float wallLength = 12;
};

void BuildLevel(Scene& s, const Level& level = {}) {
    GameObject* ground = s.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the expected
    // mesh points assume.
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<NavWalkable>()->size = {20, 1, 20};
    GameObject* island = s.CreateObject("Island");
    // Centred at z = 16 and 4 deep, it starts at 14 while the ground ends at 10; the gap of 4
    // keeps the two floors unconnected.
    island->transform()->set_position({0, -0.5f, 16});
    island->AddComponent<NavWalkable>()->size = {4, 1, 4};
    if (level.wall) {
        GameObject* wall = s.CreateObject("Wall");
        // Centred at y = 1 with a height of 2, the wall stands on the floor.
        wall->transform()->set_position({0, 1, 0});
        wall->AddComponent<NavObstacle>()->size = {1, 2, level.wallLength};
    }
}

NavMeshAgent* AddWalker(Scene& s, const std::string& name, const Vector3& at) {
    GameObject* go = s.CreateObject(name);
    go->transform()->set_position(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 8;
    agent->stoppingDistance = 0.5f;
    return agent;
}

bool Near(const Vector3& a, const Vector3& b, float tolerance) { return glm::length(a - b) <= tolerance; }

class NavTest : public EngineTest {
protected:
    // Loads the level with one agent at `at` and runs the frame that starts it.
    Ref<NavMeshAgent> LoadWithWalker(const Vector3& at, const Level& level = {}) {
        // Filled in by the scene builder below, which captures it by reference, and returned as a
        // Ref so that a test can hold it across frames.
        NavMeshAgent* agent = nullptr;
        World::Get().LoadSceneFrom("NavLevel", [&](Scene& s) {
            BuildLevel(s, level);
            agent = AddWalker(s, "Walker", at);
        });
        Frames(1, kDt);
        return agent;
    }
};

// Walks from one side of the wall to the other and returns the positions of every frame.
std::vector<Vector3> WalkAroundTheWall(NavMeshAgent& agent) {
    const Vector3 goal{6, 0, 0};
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    const std::vector<Vector3> corners = agent.path().corners;
    // The wall lies between start and goal, so a path needs its two ends and at least one bend.
    EXPECT_GE(corners.size(), 3u) << "the straight line runs through the wall";
    EXPECT_EQ(corners.front(), agent.transform()->position());
    EXPECT_TRUE(Near(agent.destination(), goal, 0.15f));
    // The straight line is 12 long. Even a route touching the wall's corners at x = -0.5 and 0.5,
    // z = 6 takes 8.1 + 1 + 8.1 = 17.3, so 14 clearly tells a detour from a path through the wall.
    EXPECT_GT(agent.remainingDistance(), 12.0f + 2.0f);

    std::vector<Vector3> trail;
    float lastRemaining = agent.remainingDistance();
    // The limit of 300 frames is 10 seconds, ample for a route of under 20 units at speed 4. It
    // ends the loop for an agent that gets stuck, and the check after the loop then fails.
    for (int frame = 0; frame < 300 && agent.remainingDistance() > agent.stoppingDistance; ++frame) {
        Frames(1, kDt);
        const Vector3 p = agent.transform()->position();
        trail.push_back(p);
        // The forbidden box is the wall grown by 0.3 on each side (0.5 + 0.3 and 6 + 0.3), half
        // the 0.6 the mesh keeps, which leaves room for the rounding of the mesh to cells.
        EXPECT_FALSE(std::fabs(p.x) < 0.8f && std::fabs(p.z) < 6.3f)
            << "within the wall's clearance at frame " << frame;
        // The way left may not grow from frame to frame; the small allowance covers float
        // rounding.
        EXPECT_LE(agent.remainingDistance(), lastRemaining + 1e-4f);
        EXPECT_LE(glm::length(agent.velocity()), agent.speed + 1e-3f);
        // From a standstill, one frame can add at most 8 / 30 = 0.27 units per second.
        if (frame == 0) {
            EXPECT_LE(glm::length(agent.velocity()), agent.acceleration * kDt + 1e-3f);
        }
        lastRemaining = agent.remainingDistance();
    }
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    const Vector3 stop = agent.transform()->position();
    Frames(3, kDt);
    EXPECT_EQ(agent.transform()->position(), stop) << "it stands within the stopping distance";
    EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
    // Arriving does not drop the path; the agent holds it while it stands.
    EXPECT_TRUE(agent.hasPath());
    // A frame at full speed covers 0.13 units, more than the tolerance, so there is little room
    // for stopping a frame late.
    EXPECT_NEAR(glm::length(stop - agent.destination()), agent.stoppingDistance, 0.05f);
    return trail;
}

TEST_F(NavTest, AgentWalksAroundAnObstacleToItsDestinationTheSameEveryRun) {
    // The temporary Ref lives until the end of the full expression, so the agent reference stays
    // valid for the whole walk.
    const std::vector<Vector3> first = WalkAroundTheWall(*LoadWithWalker({-6, 0, 0}));
    ASSERT_FALSE(first.empty());

    // A new World makes the second run start from the same state as the first.
    World::Reset();
    const std::vector<Vector3> second = WalkAroundTheWall(*LoadWithWalker({-6, 0, 0}));
    // Compared without a tolerance: the two walks must agree exactly in each position and in the
    // number of frames.
    EXPECT_EQ(first, second);
}

TEST_F(NavTest, AgentTurnsTowardItsMotionAtItsAngularSpeed) {
    // Without the wall the path is a straight line along +x, so the heading to turn to stays the
    // same for the whole walk.
    Ref<NavMeshAgent> agent = LoadWithWalker({-6, 0, -8}, Level{.wall = false});
    agent->transform()->set_rotation(LookRotation({-1, 0, 0}));  // facing away from the goal
    agent->angularSpeed = 90;
    ASSERT_TRUE(agent->SetDestination({6, 0, -8}));
    Frames(1, kDt);
    // The angle turned away from the first facing. The clamp matters because rounding can push the
    // dot product just past 1, where acos gives NaN.
    const float turned = glm::degrees(
        std::acos(glm::clamp(glm::dot(agent->transform()->forward(), Vector3(-1, 0, 0)), -1.0f, 1.0f)));
    EXPECT_GT(turned, 1.0f);
    // At 90 degrees a second, one frame may turn 90 / 30 = 3 degrees.
    EXPECT_LE(turned, 90 * kDt + 0.01f);
    // Together with the first frame this allows 76 * 3 = 228 degrees, enough for the half turn. In
    // these 2.5 seconds the agent covers about 9 of the 12 units, so it is still walking and has a
    // heading.
    Frames(75, kDt);
    EXPECT_GT(glm::dot(agent->transform()->forward(), Vector3(1, 0, 0)), 0.999f);

    // Still heading the same way, turned away by other code: it turns back from there at its
    // pace, and at once with a pace raised high enough.
    const auto turnedFrom = [&](const Vector3& facing) {
        return glm::degrees(std::acos(glm::clamp(glm::dot(agent->transform()->forward(), facing), -1.0f, 1.0f)));
    };
    ASSERT_TRUE(agent->hasPath());
    // A quarter turn off the heading, so one frame at 3 degrees cannot complete it and must start
    // from this facing.
    agent->transform()->set_rotation(LookRotation({0, 0, -1}));
    Frames(1, kDt);
    EXPECT_GT(turnedFrom({0, 0, -1}), 1.0f);
    EXPECT_LE(turnedFrom({0, 0, -1}), 90 * kDt + 0.01f);
    // One frame now allows over 33000 degrees; the turn must end at the heading and not run past
    // it.
    agent->angularSpeed = 1e6f;
    Frames(1, kDt);
    EXPECT_GT(glm::dot(agent->transform()->forward(), Vector3(1, 0, 0)), 0.999f);

    // With rotation updates off, the facing belongs to other code even while the agent walks on.
    agent->updateRotation = false;
    agent->transform()->set_rotation(LookRotation({0, 0, 1}));
    Frames(5, kDt);
    EXPECT_GT(glm::dot(agent->transform()->forward(), Vector3(0, 0, 1)), 0.999f);
}

TEST_F(NavTest, DestinationOffTheMeshGoesToItsNearestPoint) {
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 expected;
        float tolerance;
    };
    // The expected points follow from the mesh's margins: the floor ends at x = 10, so the mesh
    // ends near 9.3, and x = 0.2 inside the wall is nearest its face at 0.5, which with 0.6 of
    // clearance gives 1.1. The tolerances absorb the rounding to cells.
    for (const Case& c : {Case{"beyond the floor's edge", {14, 0, 3}, {9.3f, 0, 3}, 0.2f},
                          Case{"inside the wall", {0.2f, 1, -2}, {1.1f, 0, -2}, 0.3f},
                          Case{"above the floor", {-3, 3, 4}, {-3, 0, 4}, 0.15f}}) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Ref<NavMeshAgent> agent = LoadWithWalker({6, 0, 0});
        ASSERT_TRUE(agent->SetDestination(c.target));
        EXPECT_TRUE(Near(agent->destination(), c.expected, c.tolerance))
            << agent->destination().x << " " << agent->destination().z;
        // With no stopping distance the agent must reach the point itself. The longest case goes
        // round the wall to x = -3, about 14 units or 4 seconds, well within the 200 frames (6.7
        // seconds).
        agent->stoppingDistance = 0;
        Frames(200, kDt);
        EXPECT_TRUE(Near(agent->transform()->position(), agent->destination(), 0.01f));
        EXPECT_EQ(agent->remainingDistance(), 0.0f);
    }
}

TEST_F(NavTest, UnreachableDestinationLeavesTheAgentWithoutAPath) {
    Ref<NavMeshAgent> agent = LoadWithWalker({-6, 0, 0});
    const Vector3 start = agent->transform()->position();
    // A good path first, so that the refused destination below is seen to drop it.
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));

    // Unlike a point off the mesh, the island has mesh of its own; the target is found but no
    // route connects to it, and the agent does not settle for the nearest reachable point.
    EXPECT_FALSE(agent->SetDestination({0, 0, 16})) << "the island has no way to it";
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->path().corners.empty());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Without a path, the destination reads as the agent's own position.
    EXPECT_EQ(agent->destination(), start);
    Frames(30, kDt);
    EXPECT_EQ(agent->transform()->position(), start);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));

    NavMeshPath path;
    // The direct query also returns false, yet it fills in the partial route, which the agent
    // itself does not take.
    EXPECT_FALSE(NavMesh::CalculatePath(start, {0, 0, 16}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_GT(path.corners.back().z, 9.0f) << "as near the island as the floor goes";
    // The same path object is used again, so a successful query must replace the partial status
    // and corners.
    EXPECT_TRUE(NavMesh::CalculatePath(start, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    LoadWithWalker({-6, 0, 0});
    struct Case {
        const char* what;
        Vector3 source;
        float maxDistance;
        int mask;
        bool hit;
        Vector3 expected;
    };
    const Vector3 none{0, 0, 0};
    // Height counts toward the distance: 1.5 above is within 2, but 5 above is not. From x = 0.3
    // inside the wall the mesh at 1.1 is 0.8 away, so a reach of 2 finds it and 0.4 does not. The
    // floors here are in the area of mask bit 1, so a mask of 2 finds nothing.
    for (const Case& c : {Case{"on the floor", {3, 0, 3}, 0.5f, NavMesh::AllAreas, true, {3, 0, 3}},
                          Case{"above the floor", {3, 1.5f, 3}, 2, NavMesh::AllAreas, true, {3, 0, 3}},
                          Case{"too high above", {3, 5, 3}, 2, NavMesh::AllAreas, false, none},
                          Case{"inside the wall, reached", {0.3f, 0, 2}, 2, NavMesh::AllAreas, true, {1.1f, 0, 2}},
                          Case{"inside the wall, out of reach", {0.3f, 0, 2}, 0.4f, NavMesh::AllAreas, false, none},
                          Case{"on the island", {0, 0, 16}, 1, 1, true, {0, 0, 16}},
                          Case{"an area not asked for", {3, 0, 3}, 1, 2, false, none},
                          Case{"far from everything", {60, 0, 60}, 5, NavMesh::AllAreas, false, none}}) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (c.hit) {
            EXPECT_TRUE(Near(hit.position, c.expected, 0.3f));
            EXPECT_NEAR(hit.distance, glm::length(hit.position - c.source), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance);
        } else {
            // A miss reports an infinite distance, so it can never pass for a near hit.
            EXPECT_TRUE(std::isinf(hit.distance));
        }
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, hit, 2, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, NAN, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, -1, NavMesh::AllAreas));
    // The bad calls above leave one warning between them, not one each.
    EXPECT_EQ(Warnings("NavMesh.SamplePosition"), 1);
}

TEST_F(NavTest, WarpPutsTheAgentOnTheMeshAndClearsItsPath) {
    Ref<NavMeshAgent> agent = LoadWithWalker({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    Frames(5, kDt);

    // The target is half a unit above the floor and across the wall: warping needs no route, and
    // the agent comes down onto the mesh.
    EXPECT_TRUE(agent->Warp({5, 0.5f, -5}));
    EXPECT_TRUE(Near(agent->transform()->position(), {5, 0, -5}, 0.15f));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->isOnNavMesh());
    const Vector3 there = agent->transform()->position();
    Frames(5, kDt);
    EXPECT_EQ(agent->transform()->position(), there);

    // Far from the mesh, or not a number: nothing changes.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_FALSE(agent->Warp({NAN, 0, 0}));
    EXPECT_FALSE(agent->Warp({0, INFINITY, 0}));
    EXPECT_EQ(agent->transform()->position(), there);
    EXPECT_TRUE(agent->isOnNavMesh());
    // The NaN and the infinite position share one warning; the warp that was merely too far away
    // does not add to it.
    EXPECT_EQ(Warnings("Warp to a position that is not a number"), 1);

    // A destination that is not a number is ignored: the path stays.
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    // A bad number is turned away before it touches the path, whereas a valid but unreachable
    // target clears it.
    EXPECT_FALSE(agent->SetDestination({0, NAN, 0}));
    EXPECT_FALSE(agent->SetDestination({NAN, NAN, NAN}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(Near(agent->destination(), {-5, 0, -5}, 0.15f));
    EXPECT_EQ(Warnings("SetDestination to a position that is not a number"), 1);
    // A speed that is not a number holds the agent in place although it has a path, and three
    // frames of it warn once.
    agent->speed = NAN;
    Frames(3, kDt);
    EXPECT_EQ(agent->transform()->position(), there);
    EXPECT_EQ(Warnings("must be numbers"), 1);
}

TEST_F(NavTest, StopResumeResetAndATeleportWhileWalking) {
    Ref<NavMeshAgent> agent = LoadWithWalker({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    Frames(20, kDt);
    agent->isStopped = true;
    // The stop takes hold in a frame, so the held position and the remaining distance are read
    // after this one.
    Frames(1, kDt);
    const Vector3 held = agent->transform()->position();
    const float remaining = agent->remainingDistance();
    Frames(10, kDt);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(agent->remainingDistance(), remaining);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    Frames(5, kDt);
    // The kept path is taken up again without a new SetDestination.
    EXPECT_LT(agent->remainingDistance(), remaining);

    // Moved by other code: placed where it was put and planned anew from there.
    agent->transform()->set_position({-3, 0, -8});
    Frames(1, kDt);
    EXPECT_TRUE(agent->hasPath());
    // One frame may snap the agent to the mesh and walk it a little, at most 0.13 units at full
    // speed; half a unit shows it was not pulled back to its old path.
    EXPECT_LT(glm::length(agent->transform()->position() - Vector3(-3, 0, -8)), 0.5f);
    for (int i = 0; i < 300 && agent->remainingDistance() > agent->stoppingDistance; ++i) Frames(1, kDt);
    // The stopping distance is measured to the destination on the mesh, which may lie slightly off
    // the requested point; hence the extra 0.2.
    EXPECT_LE(Distance(agent->transform()->position(), {6, 0, 0}), agent->stoppingDistance + 0.2f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vector3 here = agent->transform()->position();
    EXPECT_EQ(agent->destination(), here);
    Frames(5, kDt);
    EXPECT_EQ(agent->transform()->position(), here);
}

// An agent standing still plans from the start it found before; a change of its reach (radius,
// height) or areas, a step or a move, makes it look again: every plan is the one a fresh agent makes.
TEST_F(NavTest, PlansFromWhereAnAgentStandsAreAFreshAgentsPlans) {
    Ref<NavMeshAgent> walker = LoadWithWalker({-6, 0, -3});
    ASSERT_TRUE(walker && walker->isOnNavMesh());
    struct Step {
        Vector3 target;
        float radius = 0.5f;
        int areaMask = NavMesh::AllAreas;
        // Since zero means no move, the origin cannot be given as a place here; with this level it
        // would lie inside the wall anyway.
        Vector3 moveTo{0, 0, 0};  // the object put here first, unless zero
        int walk = 0;             // frames walked toward the last target first
    };
    // The order matters, as each step starts from what the one before left behind: the radius goes
    // to 3 and back, the area mask to no area and back, and a failed plan to the island comes
    // before a move. The last two steps first walk 40 frames, 1.3 seconds, toward the previous
    // target.
    const Step steps[] = {
        {{6, 0, 0}},
        {{6, 0, 3}},
        {{6, 0, 3}, 3.0f},
        {{-2, 0, 8}, 3.0f},
        {{-2, 0, 8}},
        {{6, 0, 0}, 0.5f, 0},
        {{6, 0, 0}},
        {{0, 0, 16}},  // the island: no complete path
        {{6, 0, -5}, 0.5f, NavMesh::AllAreas, {-7, 0, 7}},
        {{6, 0, 5}},
        {{-6, 0, -5}, 0.5f, NavMesh::AllAreas, {0, 0, 0}, 40},
        {{6, 0, 5}, 0.5f, NavMesh::AllAreas, {0, 0, 0}, 40},
    };
    int planned = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.moveTo != Vector3{0, 0, 0}) walker->transform()->set_position(step.moveTo);
        Frames(step.walk, kDt);
        // The settings change directly before the plan, with no frame in between, so
        // SetDestination itself has to notice them.
        walker->radius = step.radius;
        walker->areaMask = step.areaMask;
        const bool got = walker->SetDestination(step.target);
        // A fresh agent where the walker stands, with its settings.
        NavMeshAgent* fresh = AddWalker(*World::Get().activeScene(), "Fresh", walker->nextPosition());
        fresh->radius = step.radius;
        fresh->areaMask = step.areaMask;
        // The fresh agent warps after its radius and mask are set, so its start is looked up with
        // them. If no start is found, want is false, and the walker must refuse as well.
        const bool want = fresh->Warp(walker->nextPosition()) && fresh->SetDestination(step.target);
        EXPECT_EQ(got, want) << i;
        EXPECT_EQ(walker->path().corners, fresh->path().corners) << i;
        EXPECT_EQ(walker->remainingDistance(), fresh->remainingDistance()) << i;
        planned += got;
        // Destroy takes effect only at the end of a frame; switching the object off first takes
        // the fresh agent out at once.
        fresh->gameObject()->SetActive(false);
        Destroy(fresh->gameObject());
    }
    // At least half of the 12 steps must yield a path, or the comparison could pass on refusals
    // alone.
    EXPECT_GE(planned, 6);
}

TEST_F(NavTest, AgentThatDoesNotMoveItsObjectPlansFromWhereTheObjectIs) {
    NavMeshAgent* guide = nullptr;
    World::Get().LoadSceneFrom("NavLevel", [&](Scene& s) {
        BuildLevel(s);
        guide = AddWalker(s, "Guide", {-6, 1.2f, 0});  // a player in mid-jump
        // The agent then plans and walks a position of its own, nextPosition, and leaves the
        // object where other code puts it.
        guide->updatePosition = false;
    });
    Frames(1, kDt);
    Ref<NavMeshAgent> agent = guide;
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), Vector3(-6, 1.2f, 0));
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    // The path starts on the floor beneath the object, not at its height of 1.2.
    EXPECT_TRUE(Near(agent->path().corners.front(), {-6, 0, 0}, 0.15f));
    Frames(10, kDt);
    EXPECT_EQ(agent->transform()->position(), Vector3(-6, 1.2f, 0));
    // Ten frames from rest at acceleration 8 cover about 0.5 * 8 * (1/3)^2 = 0.44 units.
    EXPECT_GT(Distance(agent->nextPosition(), {-6, 0, 0}), 0.2f) << "it walks a position of its own";

    // The object moved by something else: the path is planned anew from there.
    agent->transform()->set_position({-3, 0, 8});
    // No frame runs after the move, so the plan must read the object's position at the call.
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_TRUE(Near(agent->path().corners.front(), {-3, 0, 8}, 0.15f));
    EXPECT_EQ(agent->transform()->position(), Vector3(-3, 0, 8));
}

TEST_F(NavTest, DisabledAgentStaysWhereItIsAndWalksAgainWhenEnabled) {
    Ref<NavMeshAgent> agent = LoadWithWalker({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    Frames(10, kDt);
    agent->set_enabled(false);
    const Vector3 held = agent->transform()->position();
    Frames(10, kDt);
    EXPECT_EQ(agent->transform()->position(), held);
    // Disabling drops the path and the place on the mesh, and until the agent is enabled again
    // both SetDestination and Warp refuse.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_FALSE(agent->SetDestination({6, 0, 0}));
    EXPECT_FALSE(agent->Warp({5, 0, 5}));
    EXPECT_EQ(agent->transform()->position(), held);

    // Pushed while off (a knock-back), then on again: it stands where it landed.
    agent->transform()->set_position({-4, 0.3f, 7});
    agent->set_enabled(true);
    // Enabling places the agent at once, without a frame, and brings it down from 0.3 to the
    // floor.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(Near(agent->transform()->position(), {-4, 0, 7}, 0.15f));
    EXPECT_TRUE(agent->SetDestination({6, 0, 0}));
    Frames(20, kDt);
    // Twenty frames cover about 1.7 units: 1 while speeding up for half a second, then 0.7 at full
    // speed.
    EXPECT_GT(Distance(agent->transform()->position(), {-4, 0, 7}), 1.0f);

    // Its whole object switched off does the same.
    agent->gameObject()->SetActive(false);
    const Vector3 off = agent->transform()->position();
    Frames(5, kDt);
    EXPECT_EQ(agent->transform()->position(), off);
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavTest, AgentsOffTheMeshOrWithoutAMeshRefuseDestinations) {
    NavMeshAgent* far = nullptr;
    World::Get().LoadSceneFrom("NavLevel", [&](Scene& s) {
        BuildLevel(s);
        far = AddWalker(s, "Far", {40, 0, 40});
    });
    Frames(1, kDt);
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_FALSE(far->SetDestination({0, 0, 0}));
    EXPECT_FALSE(far->SetDestination({1, 0, 0}));
    // Two refusals on the same agent warn once.
    EXPECT_EQ(Warnings("needs an enabled agent on the navigation mesh"), 1);
    EXPECT_EQ(far->transform()->position(), Vector3(40, 0, 40));
    // 1.5 units past the floor's edge: too far to be placed by itself, but found and warped to.
    far->transform()->set_position({11.5f, 0, 0});
    Frames(1, kDt);
    EXPECT_FALSE(far->isOnNavMesh());
    NavMeshHit hit;
    // The mesh ends near x = 9.3, about 2.2 from the agent, so a reach of 3 finds it.
    ASSERT_TRUE(NavMesh::SamplePosition(far->transform()->position(), hit, 3, NavMesh::AllAreas));
    EXPECT_TRUE(far->Warp(hit.position));
    EXPECT_TRUE(far->isOnNavMesh());

    NavMeshAgent* lost = nullptr;
    // A scene with no marked boxes has no mesh: queries and agents must refuse rather than use the
    // mesh of the scene before.
    World::Get().LoadSceneFrom("NavNothing", [&](Scene& s) { lost = AddWalker(s, "Lost", {0, 0, 0}); });
    Frames(1, kDt);
    EXPECT_FALSE(NavMesh::available());
    EXPECT_EQ(NavMesh::detourMesh(), nullptr);
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->SetDestination({1, 0, 0}));
    NavMeshHit none;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, none, 5, NavMesh::AllAreas));
}

TEST_F(NavTest, ReloadingASceneReusesItsMeshAndChangedGeometryBuildsAnew) {
    // The cache may still hold this level from an earlier test, in which case the first load would
    // build nothing. The count is read after clearing and compared by difference.
    NavMesh::ClearCache();
    const int before = NavMesh::buildCount();
    // Empties the log record so that the lines counted below come from the load that follows.
    Log::ClearRecord();
    LoadWithWalker({-6, 0, 0});
    EXPECT_EQ(NavMesh::buildCount(), before + 1);
    int builtLines = 0;
    for (const LogLine& l : Log::Lines())
        if (l.text.find("navigation mesh built for scene 'NavLevel'") != std::string::npos) ++builtLines;
    EXPECT_EQ(builtLines, 1);
    const dtNavMesh* mesh = NavMesh::detourMesh();
    ASSERT_NE(mesh, nullptr);

    // The same scene again, also in a fresh World: no build, the same mesh, agents walk on it.
    LoadWithWalker({-6, 0, 0});
    World::Reset();
    Ref<NavMeshAgent> fresh = LoadWithWalker({-6, 0, 0});
    EXPECT_EQ(NavMesh::buildCount(), before + 1);
    // The same pointer, not merely an equal mesh, shows that the cached one is in use.
    EXPECT_EQ(NavMesh::detourMesh(), mesh);
    EXPECT_TRUE(fresh->SetDestination({6, 0, 0}));

    // A shorter wall under the same name is built anew, and the straight way is open.
    Ref<NavMeshAgent> shortWall = LoadWithWalker({-6, 0, 4}, Level{.wallLength = 4});
    // The scene name is unchanged, so reuse has to depend on the geometry as well.
    EXPECT_EQ(NavMesh::buildCount(), before + 2);
    ASSERT_TRUE(shortWall->SetDestination({6, 0, 4}));
    // The short wall ends at z = 2 and its clearance at about 2.6, so the line at z = 4 is free
    // and the path is just its two ends. The full wall would block it up to about 6.6.
    EXPECT_EQ(shortWall->path().corners.size(), 2u);
}

TEST_F(NavTest, CopiedAndDestroyedAgentsAreNoTrouble) {
    NavMeshAgent* a = nullptr;
    NavMeshAgent* b = nullptr;
    World::Get().LoadSceneFrom("NavLevel", [&](Scene& s) {
        BuildLevel(s);
        a = AddWalker(s, "A", {-6, 0, 2});
        b = AddWalker(s, "B", {-6, 0, -2});
    });
    Frames(1, kDt);
    // The Refs show whether an agent still exists: ra must turn false once its object is
    // destroyed, while a raw pointer would not tell.
    Ref<NavMeshAgent> ra = a, rb = b;
    ASSERT_TRUE(a->SetDestination({6, 0, 2}));
    ASSERT_TRUE(b->SetDestination({6, 0, -2}));
    Frames(10, kDt);

    // A copy of a walking agent starts standing where it was copied.
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(c, nullptr);
    // Settings such as the speed are copied, but the path is not; the copy has its own place on
    // the mesh before a frame has run.
    EXPECT_FALSE(c->hasPath());
    EXPECT_TRUE(c->isOnNavMesh());
    EXPECT_EQ(c->speed, a->speed);

    Destroy(a->gameObject());
    Frames(1, kDt);
    EXPECT_FALSE(ra);
    // The other agent must finish its walk undisturbed after its neighbour is gone.
    for (int i = 0; i < 300 && rb->remainingDistance() > rb->stoppingDistance; ++i) Frames(1, kDt);
    EXPECT_LE(rb->remainingDistance(), rb->stoppingDistance);
    for (const LogLine& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
