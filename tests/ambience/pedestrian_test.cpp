// The decorative crowd: spawning at waypoints (by the countdown and by the spawner's zone), the
// head count, walking and turning, taking the next waypoint, removal, and the loop's editing.
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ambience/pedestrian.h"
#include "ambience/pedestrian_spawner.h"
#include "ambience/pedestrian_system_manager.h"
#include "ambience/waypoint.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "scenes/ambience_objects.h"
#include "support/engine_test.h"

using namespace PedestrianSystem;

namespace {

// A NaN makes comparisons false and spreads through arithmetic: one bad speed added to a position
// would spoil it for good. The cases below check that it is stopped first.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kStep = 0.25f;
// Walking and turning are tested with short frames. With 0.25 s steps a walker of speed 3 would
// move 0.75 m at once and could cross the edge of a zone late.
constexpr float kDt = 1.0f / 60.0f;

// Rounding matters here: 0.9 s divided by 1/60 may come out just under 54, and plain truncation
// would then drop a frame.
void Advance(float seconds, float dt = kStep) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

// Lines at `level` that are exactly `text`.
int ExactLines(const std::string& text, LogLevel level) {
    // Compares the whole text, unlike the LogCount checks below, which look for a fragment. A
    // longer line that merely contains "FULL" is not counted.
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == level && l.text == text) ++n;
    return n;
}

// Makes the object a trigger sphere. The tag tells walkers and waypoints apart when zones meet, so
// it has to be spelt exactly as the components expect it.
void Zone(GameObject* go, const std::string& tag, float radius) {
    go->tag = tag;
    auto* zone = go->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    zone->radius = radius;
}

// A walker's parts, as the scene data gives them: a trigger body tagged "Pedestrian" and an
// animator with the int "MoveState".
Pedestrian* WalkerParts(GameObject& go, float speed) {
    // Takes the object by reference so that it serves both the template's root and an object
    // placed straight into a scene.
    Zone(&go, "Pedestrian", 0.3f);
    go.AddComponent<Animator>()->AddInteger("MoveState");
    auto* p = go.AddComponent<Pedestrian>();
    // Both speeds are set to the same value, so the walker moves at the given speed whichever
    // movement type it has.
    p->walkSpeed = p->runSpeed = speed;
    p->rotationSpeed = 10;
    return p;
}

std::vector<Vector3> PedestrianPositions() {
    std::vector<Vector3> out;
    for (Pedestrian* p : FindObjectsOfType<Pedestrian>()) out.push_back(p->transform()->position());
    return out;
}

// The members are public because the tuning functions in the case tables reach them from outside,
// through a CrowdTest reference.
class CrowdTest : public EngineTest {
public:
    // These pointers refer to objects of the scene loaded last. MakeCrowd fills them again at each
    // load; until then they must not be used after a scene change.
    PedestrianSystemManager* manager = nullptr;
    std::vector<Waypoint*> points;
    GameObject* model = nullptr;

    // A manager whose loop runs through `loop` (each point facing the next), with one walker
    // model of speed `speed`.
    void MakeCrowd(Scene& s, const std::vector<Vector3>& loop, float speed) {
        manager = s.CreateObject("Crowd")->AddComponent<PedestrianSystemManager>();
        model = World::Get().Template("TestWalker", [speed](GameObject& root) { WalkerParts(root, speed); });
        manager->pedestrians.push_back(model);
        manager->waypoint = World::Get().Template("TestWaypoint", [](GameObject& root) {
            Zone(&root, "Waypoint", 1);
            root.AddComponent<Waypoint>();
        });
        // Tests with several cases build a crowd more than once on the same fixture. Without this,
        // points of the previous scene would remain in the list as stale pointers.
        points.clear();
        for (std::size_t i = 0; i < loop.size(); ++i) {
            GameObject* go = s.CreateObject(std::to_string(i + 1), manager->gameObject());
            go->transform()->set_position(loop[i]);
            // The modulo closes the loop: in a loop of three, the point after index 2 is index 0.
            const Vector3 next = loop[(i + 1) % loop.size()];
            // In a loop of one point the next point is the point itself, and a look at one's own
            // position has no direction.
            if (next != loop[i]) go->transform()->LookAt(next);
            Zone(go, "Waypoint", 1);
            auto* w = go->AddComponent<Waypoint>();
            w->manager = manager;
            points.push_back(w);
            manager->waypointObjects.push_back(go);
        }
        // A second pass, because a link can be set only when both points exist. A single point
        // becomes its own next waypoint.
        for (std::size_t i = 0; i < points.size(); ++i) points[i]->nextWaypoint = points[(i + 1) % points.size()];
    }

    // Call it after MakeCrowd, since it hands the current manager to the spawner. The size is the
    // full width of the box: a z centre of 2 with a depth of 10 covers z from -3 to 7.
    PedestrianSpawner* MakeSpawner(Scene& s, Vector3 center, Vector3 size) {
        GameObject* go = s.CreateObject("Spawner");
        go->transform()->set_position(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        auto* spawner = go->AddComponent<PedestrianSpawner>();
        spawner->pediSystemManager = manager;
        return spawner;
    }
};

}  // namespace

// ---- spawning ----

TEST_F(CrowdTest, TheCountdownSpawnsEveryDelayButNeverAtTheLastWaypoint) {
    World::Get().LoadSceneFrom("Auto", [&](Scene& s) {
        // At speed 0 the walkers stay where they appear, so their x position tells which waypoint
        // made them.
        MakeCrowd(s, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0);
        manager->spawnType = PedestrianSystemManager::SpawnType::AUTO;
        // Far above the 20 spawns expected here, so the head count does not stop the countdown
        // early.
        manager->maxSpawnLimit = 100;
    });
    Advance(3 - kStep);
    // At 2.75 s nothing has come yet; the default delay of 3 s also applies before the first
    // spawn.
    EXPECT_EQ(manager->curPedestiansSpawned, 0);
    Advance(kStep);
    EXPECT_EQ(manager->curPedestiansSpawned, 1);
    Advance(57);
    // 60 s divided by 3 s makes 20 spawns. None of them may stand at x = 20, the last waypoint.
    EXPECT_EQ(manager->curPedestiansSpawned, 20);
    std::set<float> seen;
    for (const Vector3& p : PedestrianPositions()) seen.insert(p.x);
    EXPECT_EQ(seen, (std::set<float>{0, 10}));
}

TEST_F(CrowdTest, AFullCrowdOnlyLogsFull) {
    World::Get().LoadSceneFrom("Auto", [&](Scene& s) {
        MakeCrowd(s, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0);
        manager->spawnType = PedestrianSystemManager::SpawnType::AUTO;
    });
    Advance(9);
    // The default limit is three heads, reached at 3, 6 and 9 s.
    EXPECT_EQ(manager->curPedestiansSpawned, 3);
    EXPECT_TRUE(manager->CanSpawnPedi() == false);
    EXPECT_EQ(ExactLines("FULL", LogLevel::Info), 0);
    Advance(6);
    EXPECT_EQ(manager->curPedestiansSpawned, 3);
    EXPECT_EQ(PedestrianPositions().size(), 3u);
    // The countdown goes on when the crowd is full. Its turns at 12 and 15 s each log one line and
    // make no walker.
    EXPECT_EQ(ExactLines("FULL", LogLevel::Info), 2);
    // A spawn by hand heads for the waypoint after the one it starts at.
    manager->curPedestiansSpawned = 0;
    // Keeps the last walker in the list, to compare with the last one after the spawn. This relies
    // on new walkers being listed at the end.
    Pedestrian* before = nullptr;
    for (Pedestrian* p : FindObjectsOfType<Pedestrian>()) before = p;
    points[2]->Instatiate_Pedestrian();
    Pedestrian* made = FindObjectsOfType<Pedestrian>().back();
    ASSERT_NE(made, before);
    // The last waypoint hands its walker on to the first, so the target follows the loop past its
    // end. The countdown avoids this waypoint, but a direct call may use it.
    EXPECT_EQ(made->target.get(), points[0]->transform());
    EXPECT_EQ(made->transform()->position(), points[2]->transform()->position());
}

TEST_F(CrowdTest, ACrowdThatCannotSpawnSaysWhyAndCountsNothing) {
    // One way to break the crowd and a fragment of the warning it must give. The tuning runs after
    // the crowd is built but still inside the load, before the countdown starts.
    struct Case {
        const char* what;
        std::function<void(CrowdTest&)> tune;
        const char* warning;
    };
    const Case cases[] = {
        {"no models", [](CrowdTest& t) { t.manager->pedestrians.clear(); }, "has no pedestrian models"},
        {"a model that is not set", [](CrowdTest& t) { t.manager->pedestrians = {Ref<GameObject>()}; },
         "pedestrian model 0 is not set"},
        {"no waypoints", [](CrowdTest& t) { t.manager->waypointObjects.clear(); }, "has no waypoints"},
        {"a waypoint without its manager", [](CrowdTest& t) { t.points[0]->manager = nullptr; }, "has no manager"},
        {"a delay of 0", [](CrowdTest& t) { t.manager->timeDelay = 0; }, "no automatic spawns"},
        {"a delay that is not a number", [](CrowdTest& t) { t.manager->timeDelay = kNaN; }, "no automatic spawns"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        World::Get().LoadSceneFrom("Auto", [&](Scene& s) {
            MakeCrowd(s, {{0, 0, 0}}, 0);  // one waypoint: always the one picked
            manager->spawnType = PedestrianSystemManager::SpawnType::AUTO;
            k.tune(*this);
        });
        // Four delays of 3 s pass, so a warning repeated at every attempt would be counted four
        // times.
        Advance(12);
        EXPECT_EQ(manager->curPedestiansSpawned, 0);
        EXPECT_TRUE(PedestrianPositions().empty());
        EXPECT_EQ(LogCount(LogLevel::Warning, k.warning), 1);  // once, not every spawn
    }
}

// ---- walking ----

TEST_F(CrowdTest, AWalkerStepsAheadAtTheSpeedOfItsMovementType) {
    // Expected results after 2 s: walking at 0.5 gives 1 m and running at 3 gives 6 m, along the
    // way the walker faces. A yaw of 90 degrees turns that from z to x.
    struct Case {
        Pedestrian::MovementType type;
        float yaw;
        bool animator;
        int moveState;
        Vector3 after;  // position after 2 s
    };
    const Case cases[] = {
        {Pedestrian::MovementType::WALK, 0, true, 1, {0, 0, 1}},
        {Pedestrian::MovementType::RUN, 0, true, 2, {0, 0, 6}},
        {Pedestrian::MovementType::RUN, 90, true, 2, {6, 0, 0}},
        {Pedestrian::MovementType::WALK, 0, false, 0, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SetUp();
        Pedestrian* p = nullptr;
        Animator* animator = nullptr;
        World::Get().LoadSceneFrom("Walk", [&](Scene& s) {
            GameObject* go = s.CreateObject("Walker");
            go->transform()->set_eulerAngles({0, c.yaw, 0});
            // The case without an animator must still walk. The animation state is an extra and
            // not a condition for moving.
            if (c.animator) {
                animator = go->AddComponent<Animator>();
                animator->AddInteger("MoveState");
            }
            p = go->AddComponent<Pedestrian>();
            p->movementType = c.type;
            p->walkSpeed = 0.5f;
            p->runSpeed = 3;
        });
        Advance(2);
        if (animator) {
            EXPECT_EQ(animator->GetInteger("MoveState"), c.moveState);
        }
        const Vector3 at = p->transform()->position();
        EXPECT_NEAR(at.x, c.after.x, 1e-4f);
        EXPECT_NEAR(at.y, c.after.y, 1e-4f);
        EXPECT_NEAR(at.z, c.after.z, 1e-4f);
    }
}

TEST_F(CrowdTest, AWalkerTurnsOnlyAboutTheVerticalAndBadNumbersLeaveItWhereItIs) {
    // The target lies at (10, 5, 0) while the walker starts out facing along z, so a full turn
    // ends facing along x. Its height of 5 is there to tempt the walker to tilt.
    struct Case {
        const char* what;
        float speed, rotationSpeed;
        Vector3 forward;  // after 3 s, facing a target to the right and above
        bool stays;
        const char* warning;
    };
    const Case cases[] = {
        {"turns", 0, 2, {1, 0, 0}, true, nullptr},
        {"an endless turn speed snaps", 0, std::numeric_limits<float>::infinity(), {1, 0, 0}, true, nullptr},
        {"a turn speed that is not a number", 0, kNaN, {0, 0, 1}, true, nullptr},
        {"a walk speed that is not a number", kNaN, 2, {1, 0, 0}, true, "is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Pedestrian* p = nullptr;
        World::Get().LoadSceneFrom("Turn", [&](Scene& s) {
            GameObject* target = s.CreateObject("Target");
            target->transform()->set_position({10, 5, 0});
            p = s.CreateObject("Walker")->AddComponent<Pedestrian>();
            p->walkSpeed = c.speed;
            p->rotationSpeed = c.rotationSpeed;
            p->target = target->transform();
        });
        Advance(3, kDt);
        const Vector3 f = p->transform()->forward();
        // The x and z tolerance is wide, to leave room for a turn that has come very close to its
        // end but not quite reached it.
        EXPECT_NEAR(f.x, c.forward.x, 1e-2f);
        EXPECT_NEAR(f.y, 0, 1e-5f);  // never tilted toward the target's height
        EXPECT_NEAR(f.z, c.forward.z, 1e-2f);
        const Vector3 at = p->transform()->position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        if (c.stays) {
            // Exact equality is meant: with a speed of 0 or NaN the position may not change by
            // even a rounding error.
            EXPECT_EQ(at, Vector3(0, 0, 0));
        }
        if (c.warning) {
            // The bad speed was met in 180 frames and must be reported once.
            EXPECT_EQ(LogCount(LogLevel::Warning, c.warning), 1);
        }
    }
}

TEST_F(CrowdTest, AWalkerTakesTheNextWaypointOnlyAtItsTarget) {
    Pedestrian* p = nullptr;
    World::Get().LoadSceneFrom("Loop", [&](Scene& s) {
        // "1" lies on the way to "2"; "3" comes after "2".
        MakeCrowd(s, {{0, 0, 4}, {0, 0, 8}, {8, 0, 8}}, 0);
        // Speed 2 from the origin along z: after 2.5 s the walker is at z = 5, having passed the
        // zone around z = 4, and it reaches the one around z = 8 within the next 1.5 s.
        p = WalkerParts(*s.CreateObject("Walker"), 2);
        p->target = points[1]->transform();
    });
    Advance(2.5f, kDt);  // z = 5: through the zone of "1"
    EXPECT_EQ(p->target.get(), points[1]->transform());
    Advance(1.5f, kDt);  // into the zone of "2"
    EXPECT_EQ(p->target.get(), points[2]->transform());
    // Without a target it walks on and ignores every waypoint.
    p->target = nullptr;
    // Puts the walker back in front of both zones. In 5 s it covers 10 m along z, through the
    // waypoints at 4 and 8, so there were two chances to pick up a target wrongly.
    p->transform()->set_position({0, 0, 0});
    p->transform()->set_eulerAngles({0, 0, 0});
    Advance(5, kDt);
    EXPECT_EQ(p->target.get(), nullptr);
}

// ---- the spawner and removal ----

TEST_F(CrowdTest, AWalkerLeavingTheZoneIsRemovedAndReplacedASecondLater) {
    // How many waypoints the spawner's box holds, and whether a walker that leaves is then
    // replaced. The box is sized from that number further down.
    struct Case {
        const char* what;
        int pointsInZone;  // of the loop's first two points
        bool replaced;
    };
    const Case cases[] = {
        {"two inside: the one that came in first", 2, true},
        {"one inside: that one", 1, true},
        {"none inside: no replacement", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PedestrianSpawner* spawner = nullptr;
        Pedestrian* leaver = nullptr;
        World::Get().LoadSceneFrom("Spawner", [&](Scene& s) {
            MakeCrowd(s, {{0, 0, 0}, {0, 0, 4}, {20, 0, 4}}, 0);  // replacements stand still
            // Waypoints lie at z = 0 and 4 with a radius of 1. Depth 10 centred at 3 covers -2 to
            // 8 and holds both; depth 4 centred at 0 covers -2 to 2 and holds the first; depth 0.5
            // at -5 touches neither.
            const float depth = c.pointsInZone == 2 ? 10.0f : c.pointsInZone == 1 ? 4.0f : 0.5f;
            const float z = c.pointsInZone == 0 ? -5.0f : (depth / 2 - 2);
            spawner = MakeSpawner(s, {0, 0, z}, {6, 4, depth});
            // Stops the spawner from making walkers as the waypoints enter its box, so that the
            // leaver is the only one at the start.
            spawner->instantiatePediOnEnter = false;
            GameObject* go = s.CreateObject("Leaver");
            go->transform()->set_position({0, 0, z});
            // Sends the leaver sideways along x. The box reaches 3 m to that side, so at speed 3
            // it is out after a little more than 1 s.
            go->transform()->set_eulerAngles({0, 90, 0});
            leaver = WalkerParts(*go, 3);
            leaver->CountIn(manager);  // the leaver counts as one of the crowd
        });
        Ref<Pedestrian> gone = leaver;
        // Gives up after 180 frames, or 3 s, so that a leaver that is never removed fails the
        // check below instead of looping for good.
        int frames = 0;
        while (manager->curPedestiansSpawned == 1 && frames++ < 180) World::Get().Frame(kDt);
        ASSERT_EQ(manager->curPedestiansSpawned, 0);
        // The count drops when the removal is asked for, while the object itself may last until
        // the frame ends. One more frame makes sure that it is gone.
        World::Get().Frame(kDt);
        EXPECT_FALSE(gone);
        ASSERT_EQ(static_cast<int>(spawner->inTriggerWaypoints.size()), c.pointsInZone);
        const Vector3 firstIn = c.pointsInZone ? spawner->inTriggerWaypoints.front()->transform()->position()
                                               : Vector3(0, 0, 0);
        Advance(0.9f, kDt);
        // Still inside the one second wait. The next 0.2 s carry the test past it.
        EXPECT_TRUE(PedestrianPositions().empty());
        Advance(0.2f, kDt);
        const std::vector<Vector3> now = PedestrianPositions();
        if (!c.replaced) {
            EXPECT_TRUE(now.empty());
            EXPECT_EQ(manager->curPedestiansSpawned, 0);
        } else {
            ASSERT_EQ(now.size(), 1u);
            // With two waypoints inside, the first to come in is used. With a single one inside,
            // that one is both first and last, and it still serves.
            EXPECT_EQ(now[0], firstIn);
            EXPECT_EQ(manager->curPedestiansSpawned, 1);
            // However often it is asked, the waypoint that came in last is never picked.
            manager->maxSpawnLimit = 100;
            for (int i = 0; i < 20; ++i) spawner->InstantiatePediOnRandomInTriggerWaypoint();
            for (const Vector3& p : PedestrianPositions()) EXPECT_EQ(p, firstIn);
            // The replacement plus 20 direct calls. The raised limit is needed because the default
            // of three would refuse most of them.
            EXPECT_EQ(manager->curPedestiansSpawned, 21);
        }
    }
}

TEST_F(CrowdTest, AWalkerIsCountedOutOnceHoweverItGoes) {
    PedestrianSpawner* spawner = nullptr;
    std::vector<Pedestrian*> walkers;
    World::Get().LoadSceneFrom("Spawner", [&](Scene& s) {
        MakeCrowd(s, {{0, 0, 0}, {0, 0, 4}}, 0);
        // Here the spawner keeps its default of spawning when a waypoint enters, which gives one
        // walker per point.
        spawner = MakeSpawner(s, {0, 0, 2}, {6, 4, 10});  // both points: two walkers at the start
    });
    Advance(0.5f, kDt);
    ASSERT_EQ(manager->curPedestiansSpawned, 2);
    walkers = FindObjectsOfType<Pedestrian>();
    ASSERT_EQ(walkers.size(), 2u);

    // Two leave events for the same walker: one removal, one replacement.
    Collider* body = walkers[0]->GetComponent<Collider>();
    spawner->OnTriggerExit(*body);
    spawner->OnTriggerExit(*body);
    // A third removal, this time asked of the walker directly. The count must fall by one in
    // total, from 2 to 1, so the walker has to remember that it was already counted out.
    walkers[0]->DestroyPedestrian(manager);
    EXPECT_EQ(manager->curPedestiansSpawned, 1);
    EXPECT_TRUE(spawner->IsInvoking("InstantiatePediOnRandomInTriggerWaypoint"));

    // A walker destroyed some other way leaves a stand-in behind: nothing is counted or replaced.
    Ref<Pedestrian> other = walkers[1];
    // Goes round DestroyPedestrian, so the crowd is not told. The count keeps this walker's place,
    // which is why it later reads 2 while a single walker exists.
    Destroy(walkers[1]->gameObject());
    Advance(0.5f, kDt);
    EXPECT_FALSE(other);
    EXPECT_EQ(manager->curPedestiansSpawned, 1);
    Advance(1, kDt);
    EXPECT_EQ(manager->curPedestiansSpawned, 2);  // the one replacement
    EXPECT_EQ(FindObjectsOfType<Pedestrian>().size(), 1u);
    EXPECT_FALSE(spawner->IsInvoking());

    // The count never drops below none; without a manager the walker still goes.
    manager->curPedestiansSpawned = 0;
    // Its place was counted, but the number has been set to 0 by hand. The removal must stop at 0
    // rather than go to -1.
    Pedestrian* last = FindObjectsOfType<Pedestrian>()[0];
    Ref<Pedestrian> lastRef = last;
    last->DestroyPedestrian(manager);
    EXPECT_EQ(manager->curPedestiansSpawned, 0);
    // Made straight from the model, so no crowd has counted it. Passing no manager must still
    // remove the object.
    GameObject* stray = Instantiate(model);
    Ref<GameObject> strayRef = stray;
    stray->GetComponent<Pedestrian>()->DestroyPedestrian(nullptr);
    Advance(kStep);
    EXPECT_FALSE(lastRef);
    EXPECT_FALSE(strayRef);
}

TEST_F(CrowdTest, APendingReplacementSurvivesTheLossOfItsWaypointOrManager) {
    // What disappears during the second between a walker's leaving and its replacement. The
    // delayed call still runs and has to cope with what it finds by then.
    struct Case {
        const char* what;
        bool loseWaypoints, loseManager;
        const char* warning;
    };
    const Case cases[] = {
        {"the waypoints inside are gone", true, false, nullptr},
        {"the manager is gone", false, true, "has no manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PedestrianSpawner* spawner = nullptr;
        World::Get().LoadSceneFrom("Spawner", [&](Scene& s) {
            MakeCrowd(s, {{0, 0, 0}, {0, 0, 4}}, 0);
            spawner = MakeSpawner(s, {0, 0, 2}, {6, 4, 10});
        });
        Advance(0.5f, kDt);
        Pedestrian* p = FindObjectsOfType<Pedestrian>()[0];
        // Reports the walker as having left without moving it out, which starts the one second
        // wait at a known moment.
        spawner->OnTriggerExit(*p->GetComponent<Collider>());
        // Without a pending call the rest of the case would pass without testing anything.
        ASSERT_TRUE(spawner->IsInvoking());
        if (c.loseWaypoints)
            for (Waypoint* w : points) Destroy(w->gameObject());
        // The points are detached from the manager in the next step, so that they are not
        // destroyed along with it and the case is about the missing manager alone.
        if (c.loseManager) Destroy(manager->gameObject());  // its waypoints are its children
        if (c.loseManager)
            for (Waypoint* w : points) w->gameObject()->transform()->SetParent(nullptr);
        Advance(2, kDt);
        EXPECT_FALSE(spawner->IsInvoking());
        // Two walkers at the start less the one reported as leaving. A second walker here would
        // mean that the replacement was made after all.
        EXPECT_EQ(FindObjectsOfType<Pedestrian>().size(), 1u);  // only the one left from the start
        if (c.warning) {
            EXPECT_EQ(LogCount(LogLevel::Warning, c.warning), 1);
        }
    }
}

// ---- editing the loop ----

TEST_F(CrowdTest, EditingTheLoopKeepsItClosed) {
    World::Get().LoadSceneFrom("Edit", [&](Scene& s) { MakeCrowd(s, {{0, 0, 0}, {3, 0, 0}}, 0); });
    Advance(kStep);
    manager->RemoveLastWaypoint();
    EXPECT_EQ(ExactLines("Not allowed to destroy first two waypoints.", LogLevel::Error), 1);
    // Two points are the smallest loop that may remain, so the refused removal must leave the list
    // untouched.
    EXPECT_EQ(manager->waypointObjects.size(), 2u);

    manager->AddWaypoint();
    manager->AddWaypoint();
    // Stops the test here if the points were not added, since the lines below index the list up to
    // 3.
    ASSERT_EQ(manager->waypointObjects.size(), 4u);
    GameObject* third = manager->waypointObjects[2].get();
    GameObject* fourth = manager->waypointObjects[3].get();
    EXPECT_EQ(third->name, "3");
    EXPECT_EQ(fourth->name, "4");
    EXPECT_EQ(third->transform()->parent(), manager->transform());
    // The second point stands at (3, 0, 0) and faces back along x, yet the new one lies 5 m
    // further along z. The step does not follow the way the previous point faces.
    EXPECT_EQ(third->transform()->position(), Vector3(3, 0, 5));
    EXPECT_EQ(fourth->transform()->position(), Vector3(3, 0, 10));
    Waypoint* w3 = third->GetComponent<Waypoint>();
    Waypoint* w4 = fourth->GetComponent<Waypoint>();
    // After two additions the chain must run 2, 3, 4 and back to 1. The former last point has to
    // be linked anew each time, or the new point would never be reached.
    EXPECT_EQ(points[1]->nextWaypoint.get(), w3);
    EXPECT_EQ(w3->nextWaypoint.get(), w4);
    EXPECT_EQ(w4->nextWaypoint.get(), points[0]);
    EXPECT_EQ(w4->manager.get(), manager);

    manager->RemoveLastWaypoint();
    EXPECT_FALSE(fourth->activeSelf());  // out of the loop at once
    Advance(kStep);
    EXPECT_EQ(manager->waypointObjects.size(), 3u);
    // With the fourth point gone, the third must lead back to the first; a link left on the
    // removed point would break the loop.
    EXPECT_EQ(w3->nextWaypoint.get(), points[0]);

    // Empties the list to show that GetWaypoints can rebuild it from the scene, in loop order and
    // without the point removed above.
    manager->waypointObjects.clear();
    manager->GetWaypoints();
    ASSERT_EQ(manager->waypointObjects.size(), 3u);
    EXPECT_EQ(manager->waypointObjects[0].get(), points[0]->gameObject());
    EXPECT_EQ(manager->waypointObjects[2].get(), third);

    // Without a model to copy, the addition logs an error and the list keeps its three entries.
    manager->waypoint = nullptr;
    manager->AddWaypoint();
    EXPECT_EQ(manager->waypointObjects.size(), 3u);
    EXPECT_EQ(LogCount(LogLevel::Error, "no waypoint model"), 1);
}

// ---- the ready-made crowd ----

TEST_F(CrowdTest, TheStealSceneCrowdWalksItsLoopForGood) {
    ambience_objects::Crowd crowd;
    World::Get().LoadSceneFrom("Crowd", [&](Scene& s) {
        crowd = ambience_objects::PlacePedestrianCrowd(s, ambience_objects::GameplayCrowd());
    });
    ASSERT_NE(crowd.manager, nullptr);
    ASSERT_NE(crowd.spawner, nullptr);
    Advance(0.5f, kDt);
    // The pointers are taken once and read for the whole 240 s, so the check depends on the same
    // three walkers staying alive throughout.
    std::vector<Pedestrian*> walkers = FindObjectsOfType<Pedestrian>();
    ASSERT_EQ(walkers.size(), 3u);
    EXPECT_EQ(crowd.manager->curPedestiansSpawned, 3);
    // Each one passes waypoint after waypoint (about 40 m apart) and stays on the ground.
    std::vector<std::vector<Transform*>> targets(walkers.size());
    for (int second = 0; second < 240; ++second) {
        Advance(1, kDt);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            Transform* t = walkers[i]->target.get();
            ASSERT_NE(t, nullptr);
            // Notes a target only when it differs from the one before. The first entry is the
            // starting target, so the six entries asked for below mean at least five waypoints
            // reached.
            if (targets[i].empty() || targets[i].back() != t) targets[i].push_back(t);
            const Vector3 at = walkers[i]->transform()->position();
            // The bounds catch a walker that misses a waypoint and walks on in a straight line,
            // which the list of targets alone would not tell apart from a slow one.
            ASSERT_LT(std::fabs(at.x), 46.0f);
            ASSERT_LT(std::fabs(at.z), 46.0f);
        }
    }
    for (const auto& passed : targets) EXPECT_GE(passed.size(), 6u);
    EXPECT_EQ(FindObjectsOfType<Pedestrian>().size(), 3u);

    // Too short a loop makes nothing.
    SetUp();
    // A loop of one point gives nowhere to walk to. The result variable still holds the first
    // crowd, so a null manager afterwards must come from this call.
    ambience_objects::CrowdSetup one;
    one.loop = {{0, 0, 0}};
    World::Get().LoadSceneFrom("Crowd", [&](Scene& s) { crowd = ambience_objects::PlacePedestrianCrowd(s, one); });
    EXPECT_EQ(crowd.manager, nullptr);
}

// A walker gives its place back only to the crowd that counted it: removed through another
// crowd's manager (two crowds in one scene) or one that never counted it, no count changes.
TEST_F(CrowdTest, ARemovedWalkerLowersOnlyTheCountOfItsOwnCrowd) {
    PedestrianSystemManager* other = nullptr;
    World::Get().LoadSceneFrom("TwoCrowds", [&](Scene& s) {
        MakeCrowd(s, {{0, 0, 0}, {10, 0, 0}}, 0);
        other = s.CreateObject("OtherCrowd")->AddComponent<PedestrianSystemManager>();
    });
    Advance(kStep);
    points[0]->Instatiate_Pedestrian();
    points[1]->Instatiate_Pedestrian();
    ASSERT_EQ(manager->curPedestiansSpawned, 2);
    // Starts at 1 and not 0, because a count that cannot fall below 0 would hide a wrong
    // subtraction.
    other->curPedestiansSpawned = 1;
    std::vector<Pedestrian*> walkers = FindObjectsOfType<Pedestrian>();
    ASSERT_EQ(walkers.size(), 2u);

    // The walker was counted by the first crowd but is removed through the second. Neither number
    // may change, so the first crowd still holds its place.
    walkers[0]->DestroyPedestrian(other);
    EXPECT_EQ(other->curPedestiansSpawned, 1);
    EXPECT_EQ(manager->curPedestiansSpawned, 2);
    // Removal through the right manager lowers the count from 2 to 1. The repeat in the same frame
    // finds the walker already counted out and changes nothing.
    walkers[1]->DestroyPedestrian(manager);
    walkers[1]->DestroyPedestrian(manager);  // once only
    EXPECT_EQ(manager->curPedestiansSpawned, 1);
    // Its own count set lower meanwhile: never below 0.
    Advance(kStep);
    points[0]->Instatiate_Pedestrian();
    Pedestrian* last = FindObjectsOfType<Pedestrian>().back();
    // The walker is still marked as counted while the number is already 0, so its removal has
    // nothing left to subtract.
    manager->curPedestiansSpawned = 0;
    last->DestroyPedestrian(manager);
    EXPECT_EQ(manager->curPedestiansSpawned, 0);
}
