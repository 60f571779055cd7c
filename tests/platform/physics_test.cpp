// Physics: trigger and contact events, ray casts, the character capsule, bodies and bad input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "support/engine_test.h"

namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes every physics event it hears as "label enter|exit|hit other[tag]".
class PhysicsProbe : public Component {
public:
    std::string label = "probe";
    std::function<void(Collider&)> onEnter;
    Vector3 lastOtherPosition{0, 0, 0};
    Vector3 lastRelativeVelocity{0, 0, 0};
    Vector3 lastContactNormal{0, 0, 0};

    void OnTriggerEnter(Collider& other) override {
        Events().push_back(label + " enter " + other.gameObject()->name + "[" + other.tag() + "]");
        lastOtherPosition = other.transform()->position();
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        Events().push_back(label + " exit " + other.gameObject()->name + "[" + other.tag() + "]");
    }
    void OnCollisionEnter(Collision& c) override {
        Events().push_back(label + " hit " + c.gameObject->name);
        lastRelativeVelocity = c.relativeVelocity;
        if (c.contactCount() > 0) lastContactNormal = c.GetContact(0).normal;
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(PhysicsProbe)
};
BRAINROTS_DEFINE_COMPONENT(PhysicsProbe)

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        Physics::gravity = {0, -9.81f, 0};
        World::Get().LoadSceneFrom("PhysicsTest", [](Scene&) {});
    }

    static GameObject* Make(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
        GameObject* go = World::Get().activeScene()->CreateObject(name, parent);
        go->transform()->set_position(at);
        return go;
    }
    static BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject* go = Make(name, at);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    static PhysicsProbe* Probe(GameObject* go, const std::string& label) {
        auto* p = go->AddComponent<PhysicsProbe>();
        p->label = label;
        return p;
    }
    // One frame of exactly one fixed step.
    static void Step(int n = 1) { Frames(n, Time::fixedDeltaTime); }
    static GameObject* Ground() {
        GameObject* g = Box("Ground", {0, -0.5f, 0}, {40, 1, 40})->gameObject();
        return g;
    }
    static CharacterController* Character(const Vector3& feet) {
        GameObject* go = Make("Player", feet + Vector3(0, 1.0f + 0.08f, 0));
        go->tag = "Player";
        return go->AddComponent<CharacterController>();
    }
};

// ---- triggers ----

TEST_F(PhysicsTest, TriggerOverlapEndsWithOneExitHoweverItEnds) {
    struct Case {
        const char* how;
        std::function<void(GameObject* zone, GameObject* player)> end;
        std::vector<std::string> exits;  // what the two sides hear when it ends
    };
    const std::vector<Case> cases = {
        {"teleported out",
         [](GameObject*, GameObject* p) {
             p->transform()->set_position({30, 1, 0});
         },
         {"zone exit Player[Player]", "player exit Zone[Finish]"}},
        {"player collider disabled",
         [](GameObject*, GameObject* p) { p->GetComponent<CharacterController>()->set_enabled(false); },
         {"zone exit Player[Player]", "player exit Zone[Finish]"}},
        {"player deactivated", [](GameObject*, GameObject* p) { p->SetActive(false); }, {"zone exit Player[Player]"}},
        {"player destroyed", [](GameObject*, GameObject* p) { Destroy(p); }, {"zone exit Player[Player]"}},
        {"zone deactivated", [](GameObject* z, GameObject*) { z->SetActive(false); }, {"player exit Zone[Finish]"}},
        {"zone destroyed", [](GameObject* z, GameObject*) { Destroy(z); }, {"player exit Zone[Finish]"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.how);
        SetUp();
        GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true)->gameObject();
        zone->tag = "Finish";
        Probe(zone, "zone");
        Ground();
        CharacterController* cc = Character({0, 0, 0});
        Probe(cc->gameObject(), "player");
        Step();
        EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Player[Player]", "player enter Zone[Finish]"}));
        Events().clear();
        Step(3);
        EXPECT_TRUE(Events().empty()) << "a lasting overlap is entered once";
        tc.end(zone, cc->gameObject());
        Step(3);  // a destroy takes effect at the end of the first frame; the exit comes at the next step
        EXPECT_EQ(Events(), tc.exits);
    }
}

TEST_F(PhysicsTest, TriggerEventsComeAfterTheStepAndNeverNest) {
    Ground();
    // Two zones side by side and a dropped ball that lands in the first during one step.
    GameObject* first = Box("First", {-0.6f, 0.5f, 0}, {1, 1, 2}, true)->gameObject();
    GameObject* second = Box("Second", {0.6f, 0.5f, 0}, {1, 1, 2}, true)->gameObject();
    PhysicsProbe* p1 = Probe(first, "first");
    Probe(second, "second");
    GameObject* ball = Make("Ball", {0, 1.65f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = {0, -10, 0};  // 0.2 units per step: inside the zones after the first step
    int depth = 0;
    int nested = 0;
    p1->onEnter = [&](Collider&) {
        ++depth;
        if (depth > 1) ++nested;
        // Asking for another step from inside an event, and changing the world, must wait.
        Physics::Simulate(0.02f);
        second->GetComponent<BoxCollider>()->set_enabled(false);
        ball->transform()->set_position({10, 10, 10});
        --depth;
    };
    Step();
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(Warnings("a step was asked for while physics is stepping"), 1);
    // Both enters were decided by the step, before either handler ran; the ball was seen where
    // the step had put it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"first enter Ball[Untagged]", "second enter Ball[Untagged]"}));
    EXPECT_NEAR(p1->lastOtherPosition.y, 1.45f, 1e-4f);
    Events().clear();
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"second exit Ball[Untagged]", "first exit Ball[Untagged]"}));
}

TEST_F(PhysicsTest, ChildColliderOfABodyAlsoTellsTheBodysObject) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject();
    Probe(zone, "zone");
    GameObject* guard = Make("Guard", {5, 0, 0});
    guard->AddComponent<Rigidbody>()->isKinematic = true;
    Probe(guard, "guard");
    GameObject* hand = Make("Hand", {5, 0, 0}, guard->transform());
    hand->AddComponent<SphereCollider>()->radius = 0.3f;
    Probe(hand, "hand");
    Step();
    EXPECT_TRUE(Events().empty());
    guard->transform()->set_position({0.5f, 0, 0});  // the hand goes with it
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Hand[Untagged]", "hand enter Zone[Untagged]",
                                                  "guard enter Zone[Untagged]"}));
}

// ---- ray casts ----

TEST_F(PhysicsTest, RaycastsFilterByLayerAndTriggerAndSortByDistance) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "PlantGround"));
    auto near = Box("Near", {0, 0, 3}, {1, 1, 1});
    auto water = Box("Water", {0, 0, 6}, {1, 1, 1});
    water->gameObject()->layer = LayerMask::NameToLayer("Water");
    auto ignored = Box("Ignored", {0, 0, 9}, {1, 1, 1});
    ignored->gameObject()->layer = 2;
    auto zone = Box("Zone", {0, 0, 12}, {1, 1, 1}, true);
    auto ground = Box("PlantBed", {0, 0, 15}, {1, 1, 1});
    ground->gameObject()->layer = LayerMask::NameToLayer("PlantGround");
    (void)near;
    (void)zone;

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits) out += (out.empty() ? "" : " ") + h.collider->gameObject()->name;
        return out;
    };
    const Ray ray({0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        std::string all;
    };
    for (const Case& tc : {
             Case{"default layers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
                  Physics::Infinity, "Near Water Zone PlantBed"},
             Case{"without triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, Physics::Infinity,
                  "Near Water PlantBed"},
             Case{"all layers", Physics::AllLayers, QueryTriggerInteraction::Collide, Physics::Infinity,
                  "Near Water Ignored Zone PlantBed"},
             Case{"named mask", LayerMask::GetMask("Water", "PlantGround"), QueryTriggerInteraction::UseGlobal,
                  Physics::Infinity, "Water PlantBed"},
             Case{"short ray", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 6.0f, "Near Water"},
             Case{"too short", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 2.4f, ""},
         }) {
        SCOPED_TRACE(tc.what);
        const auto hits = Physics::RaycastAll(ray, tc.maxDistance, tc.mask, tc.triggers);
        EXPECT_EQ(names(hits), tc.all);
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
        RaycastHit first;
        const bool any = Physics::Raycast(ray, first, tc.maxDistance, tc.mask, tc.triggers);
        EXPECT_EQ(any, !hits.empty());
        if (any) {
            EXPECT_EQ(first.collider, hits[0].collider);
        }
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 2.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.transform, near->transform());
    // A ray that starts inside a collider does not hit it.
    EXPECT_EQ(names(Physics::RaycastAll(Ray({0, 0, 3}, {0, 0, 1}), 4.0f)), "Water");
    // A collider moved by game code is seen after SyncTransforms (and from the next frame).
    near->transform()->set_position({0, 0, 1});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 0.5f);
}

TEST_F(PhysicsTest, BroadphaseFindsWhatABruteForceSearchFinds) {
    // Many boxes, spheres and capsules of mixed sizes, some rotated, one huge ground: the grid
    // must give the same first hits and the same hit lists as testing every collider.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60), size(0.2f, 6), angle(0, 360);
    std::vector<Collider*> all;
    all.push_back(Box("Ground", {0, -1, 0}, {300, 1, 300}));
    for (int i = 0; i < 600; ++i) {
        GameObject* go = Make("C" + std::to_string(i), {pos(rng), pos(rng) * 0.2f, pos(rng)});
        go->transform()->set_eulerAngles({angle(rng), angle(rng), angle(rng)});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = go->AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->size = {size(rng), size(rng), size(rng)};
                break;
            case 1:
                c = go->AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(c)->radius = size(rng) * 0.5f;
                break;
            default: {
                auto* cap = go->AddComponent<CapsuleCollider>();
                cap->radius = size(rng) * 0.3f;
                cap->height = size(rng) * 2;
                cap->direction = i % 2 == 0 ? 0 : 2;
                c = cap;
            }
        }
        all.push_back(c);
    }
    for (int r = 0; r < 200; ++r) {
        const Vector3 o{pos(rng), pos(rng) * 0.3f + 5, pos(rng)};
        const Vector3 d{pos(rng), pos(rng) - 20, pos(rng)};
        const Ray ray(o, d);
        const float maxDistance = r % 4 == 0 ? 40.0f : Physics::Infinity;
        std::vector<std::pair<float, Collider*>> expected;
        for (Collider* c : all) {
            RaycastHit h;
            if (c->Raycast(ray, h, maxDistance)) expected.push_back({h.distance, c});
        }
        std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->GetInstanceID() < b.second->GetInstanceID();
        });
        const auto hits = Physics::RaycastAll(ray, maxDistance);
        ASSERT_EQ(hits.size(), expected.size()) << "ray " << r;
        for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, expected[i].second) << "ray " << r;
        RaycastHit first;
        ASSERT_EQ(Physics::Raycast(ray, first, maxDistance), !expected.empty());
        if (!expected.empty()) {
            EXPECT_EQ(first.collider, expected[0].second) << "ray " << r;
        }
    }
    // Overlap queries agree with the colliders' own closest points.
    for (int q = 0; q < 50; ++q) {
        const Vector3 p{pos(rng), pos(rng) * 0.2f, pos(rng)};
        const auto found = Physics::OverlapSphere(p, 3.0f);
        for (Collider* c : all) {
            const bool inside = Distance(c->ClosestPoint(p), p) <= 3.0f - 1e-3f;
            const bool listed = std::find(found.begin(), found.end(), c) != found.end();
            if (inside) {
                EXPECT_TRUE(listed) << c->gameObject()->name;
            }
        }
    }
}

// Moving triggers wander in and out of zones (a large one that holds most of them whole, small
// turned ones) while some are switched off and on: each step, what every zone has heard adds up
// to exactly the spheres that overlap it, entered once and left once.
TEST_F(PhysicsTest, MovingTriggersKeepTheirPairsWithZonesRight) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-14, 14), step(-0.6f, 0.6f), angle(0, 360);
    std::vector<BoxCollider*> zones{Box("Big", {0, 2, 0}, {20, 6, 20}, true)};
    for (int i = 0; i < 6; ++i) {
        BoxCollider* z = Box("Small" + std::to_string(i), {pos(rng), 1, pos(rng)}, {3, 2, 1.5f}, true);
        z->transform()->set_eulerAngles({0, angle(rng), 0});
        zones.push_back(z);
    }
    std::map<std::string, std::set<std::string>> heard;  // zone -> spheres it is told it holds
    std::vector<std::string> faults;
    for (BoxCollider* z : zones) {
        auto* probe = Probe(z->gameObject(), z->gameObject()->name);
        probe->onEnter = [&, name = z->gameObject()->name](Collider& other) {
            if (!heard[name].insert(other.gameObject()->name).second) faults.push_back(name + " entered twice");
        };
    }
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = Make("S" + std::to_string(i), {pos(rng), 1, pos(rng)});
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.4f;
        s->isTrigger = true;
        spheres.push_back(s);
    }
    for (int f = 0; f < 240; ++f) {
        for (std::size_t i = 0; i < spheres.size(); ++i) {
            Transform* t = spheres[i]->transform();
            if (f % 40 == 0 && i % 7 == 0) t->set_position({pos(rng) * 1.4f, 1, pos(rng) * 1.4f});  // a teleport
            else t->set_position(t->position() + Vector3(step(rng), 0, step(rng)));
            if (f % 25 == 0 && i % 5 == 1) spheres[i]->set_enabled(!spheres[i]->enabled());
        }
        Events().clear();
        Step();
        for (const std::string& e : Events()) {
            const auto space = e.find(" exit ");
            if (space == std::string::npos) continue;
            const std::string zone = e.substr(0, space), other = e.substr(space + 6, e.find('[') - space - 6);
            if (heard[zone].erase(other) != 1) faults.push_back(zone + " left by " + other + " it never held");
        }
        for (BoxCollider* z : zones) {
            const std::string name = z->gameObject()->name;
            for (SphereCollider* s : spheres) {
                const Vector3 c = s->transform()->position();
                const float gap = Distance(z->ClosestPoint(c), c) - s->radius;
                if (std::fabs(gap) < 1e-3f) continue;  // too close to the edge to say
                const bool in = s->enabled() && gap < 0;
                if (in != (heard[name].count(s->gameObject()->name) == 1))
                    faults.push_back("frame " + std::to_string(f) + ": " + name + (in ? " misses " : " still holds ") +
                                     s->gameObject()->name);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
    EXPECT_GT(heard["Big"].size(), 5u);
}

// The grid's cell of a coordinate is floor(v / 4), held to +-1e6, NaN at the low end.
TEST(PhysicsGrid, CellOfIsTheFloorOfAQuarterHeldToItsRange) {
    auto reference = [](float v) {
        const float f = std::floor(v / 4.0f);
        if (!(f > -1.0e6f)) return -1000000;
        if (f > 1.0e6f) return 1000000;
        return static_cast<int>(f);
    };
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1e-30f,
                                 -1e-30f,
                                 3.999999f,
                                 4.0f,
                                 -4.0f,
                                 -4.000001f,
                                 -0.5f,
                                 3.9e6f,
                                 3.99999975e6f,
                                 4.0e6f,
                                 4.0000005e6f,
                                 -3.99999975e6f,
                                 -4.0e6f,
                                 -4.0000005e6f,
                                 1e30f,
                                 -1e30f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min()};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> near(-50, 50), far(-5e6f, 5e6f);
    for (int i = 0; i < 20000; ++i) values.push_back(i % 2 ? near(rng) : far(rng));
    for (float v : values) EXPECT_EQ(physics_detail::Grid::CellOf(v), reference(v)) << v;
}

// A moved box keeps its cells exactly when SameCells says so: never a yes where CellRange gives
// other cells (corners on cell edges, -0, the smallest numbers, the clamp at +-1e6, NaN), and
// a yes wherever the cells stay within the grid's range.
TEST(PhysicsGrid, SameCellsAnswersAsCellRangeDoes) {
    using physics_detail::Grid;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> centres = {0.0f,      -0.0f,      tiny,   -tiny,         2.0f,   4.0f,    -4.0f,
                                        3.999999f, -4.000001f, 1e-30f, 3.99999975e6f, 4.0e6f, -4.0e6f, 4.0000005e6f,
                                        1e30f,     -1e30f,     inf,    -inf,          nan};
    const std::vector<float> extents = {0.0f, tiny, 0.5f, 2.0f, 1e-30f, 4.0f, inf, nan};
    std::vector<Bounds> boxes;
    for (float c : centres)
        for (float e : extents) boxes.push_back(Bounds{Vector3(c, c * 0.5f, -c), Vector3(e, e, 0.25f)});
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> near(-20, 20), size(0, 6), nudge(-0.3f, 0.3f);
    for (int i = 0; i < 4000; ++i)
        boxes.push_back(Bounds{Vector3(near(rng), near(rng), near(rng)), Vector3(size(rng), size(rng), size(rng))});
    int yes = 0, inRange = 0;
    auto check = [&](const Bounds& was, const Bounds& now) {
        int lo[3], hi[3], nowLo[3], nowHi[3];
        Grid::CellRange(was, lo, hi);
        Grid::CellRange(now, nowLo, nowHi);
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && lo[k] == nowLo[k] && hi[k] == nowHi[k];
        const bool said = Grid::SameCells(now, lo, hi);
        if (said) {
            EXPECT_TRUE(same) << "centre " << now.center.x << " extents " << now.extents.x;
        }
        bool within = true;
        for (int k = 0; k < 3; ++k) within = within && std::abs(nowLo[k]) < 1000000 && std::abs(nowHi[k]) < 1000000;
        if (same && within && std::isfinite(now.center.x) && std::isfinite(now.extents.x)) {
            ++inRange;
            EXPECT_TRUE(said) << "centre " << now.center.x << " extents " << now.extents.x;
        }
        yes += said;
    };
    for (const Bounds& a : boxes) {
        check(a, a);
        Bounds moved = a;
        moved.center += Vector3(nudge(rng), nudge(rng), nudge(rng));
        check(a, moved);
    }
    for (std::size_t i = 0; i + 1 < 152; ++i) check(boxes[i], boxes[i + 1]);
    EXPECT_GT(yes, 3000);
    EXPECT_GT(inRange, 3000);
}

// The grid's lookups meet each collider whose box meets the asked one exactly once, as a scan of
// every collider would, while colliders come, go, move within and across cells, crowd one cell
// past its block (so it moves in the store) and grow too big for the grid; and
// a lookup around a collider's own cells, whose neighbours the grid keeps, sees every change.
TEST(PhysicsGrid, LookupsMeetWhatAScanMeets) {
    using physics_detail::Corners;
    using physics_detail::Entry;
    using physics_detail::Grid;
    using physics_detail::GridItem;
    constexpr int kSlots = 120;
    Grid grid;
    std::vector<Entry> entries(kSlots);
    std::vector<bool> in(kSlots, false);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-24, 24), size(0.1f, 3), step(-1.5f, 1.5f), unit(0, 1);
    auto place = [&](int s) {
        Entry& e = entries[static_cast<std::size_t>(s)];
        const float u = unit(rng);
        const Vector3 at(spread(rng), spread(rng) * 0.1f, spread(rng));
        if (u < 0.03f) e.box = Bounds{Vector3(at.x, 0, at.z), Vector3(200, 1, 200)};  // too big for the grid
        else if (u < 0.25f) e.box = Bounds{Vector3(1.5f), Vector3(0.2f)};             // all in one cell
        else e.box = Bounds{at, Vector3(size(rng), size(rng), size(rng))};
        e.trigger = unit(rng) < 0.5f;
    };
    auto scan = [&](const Bounds& box, int self) {
        std::multiset<int> out;
        for (int s = 0; s < kSlots; ++s)
            if (in[static_cast<std::size_t>(s)] && s != self &&
                entries[static_cast<std::size_t>(s)].box.Intersects(box))
                out.insert(s);
        return out;
    };
    for (int round = 0; round < 6000; ++round) {
        const int s = static_cast<int>(rng() % kSlots);
        Entry& e = entries[static_cast<std::size_t>(s)];
        const float u = unit(rng);
        if (!in[static_cast<std::size_t>(s)]) {
            place(s);
            grid.Insert(s, e);
            in[static_cast<std::size_t>(s)] = true;
        } else if (u < 0.15f) {
            grid.Remove(s);
            in[static_cast<std::size_t>(s)] = false;
        } else {
            if (u < 0.3f) place(s);
            else e.box.center += Vector3(step(rng), 0, step(rng)) * (u < 0.6f ? 0.05f : 1.0f);
            grid.Update(s, e);
        }
        // Around a collider's own box (as a trigger's lookup asks), and around another box.
        const int q = static_cast<int>(rng() % kSlots);
        if (in[static_cast<std::size_t>(q)]) {
            std::multiset<int> met;
            grid.NewVisit();
            grid.Mark(q);
            grid.ForEachNewNear(q, Corners(entries[static_cast<std::size_t>(q)].box), [&](int o, const GridItem& it) {
                met.insert(o);
                EXPECT_EQ(it.trigger != 0, entries[static_cast<std::size_t>(o)].trigger);
            });
            ASSERT_EQ(met, scan(entries[static_cast<std::size_t>(q)].box, q)) << "round " << round;
        }
        const Bounds box{Vector3(spread(rng), 0, spread(rng)), Vector3(size(rng) * 2)};
        int cellLo[3], cellHi[3];
        Grid::CellRange(box, cellLo, cellHi);
        std::multiset<int> met;
        grid.NewVisit();
        grid.ForEachNewIn(cellLo, cellHi, Corners(box), [&](int o, const GridItem&) { met.insert(o); });
        ASSERT_EQ(met, scan(box, -1)) << "round " << round;
    }
}

// The short ways to an answer give the full tests' answers: the distance alone is the distance
// that comes with a normal and a point, to the bit; two boxes along the world's axes overlap by
// their gaps exactly when the full box test says so (faces that just touch, or miss by a hair,
// included); and a box that holds another whole overlaps it.
TEST(PhysicsShapes, QuickAnswersAreTheFullTestsAnswers) {
    using physics_detail::Shape;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-6, 6), size(0.05f, 4), angle(0, 360);
    std::uniform_int_distribution<int> grid(-8, 8), halves(1, 8);
    auto randomShape = [&](int kind) {
        const Vector3 c{pos(rng), pos(rng), pos(rng)};
        if (kind == 0)
            return Shape::Box(c, QuaternionFromEuler({angle(rng), angle(rng), angle(rng)}),
                              {size(rng), size(rng), size(rng)});
        if (kind == 1) return Shape::Box(c, Quaternion(1, 0, 0, 0), {size(rng), size(rng), size(rng)});
        const Vector3 reach = kind == 2 ? Vector3(0) : Vector3{pos(rng), pos(rng), pos(rng)} * 0.3f;
        return Shape::Capsule(c - reach, c + reach, size(rng) * 0.5f);
    };
    // On a grid of quarters, so that faces meet exactly.
    auto gridBox = [&] {
        return Shape::Box({grid(rng) * 0.25f, grid(rng) * 0.25f, grid(rng) * 0.25f}, Quaternion(1, 0, 0, 0),
                          {halves(rng) * 0.25f, halves(rng) * 0.25f, halves(rng) * 0.25f});
    };
    int overlapping = 0, touching = 0, held = 0;
    for (int i = 0; i < 20000; ++i) {
        const Shape a = randomShape(i % 4), b = randomShape((i / 4) % 4);
        Vector3 n, p;
        const float full = physics_detail::Separation(a, b, n, p);
        const float alone = physics_detail::Separation(a, b);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(full), std::bit_cast<std::uint32_t>(alone)) << i;

        Shape x = gridBox(), y = gridBox();
        if (i % 3 == 0) x.center.x = std::nextafter(y.center.x + y.half.x + x.half.x, 0.0f);  // a hair inside
        if (i % 3 == 1) {  // small, somewhere about the other's middle
            x.half = y.half * 0.2f;
            x.center = y.center + Vector3{pos(rng), pos(rng), pos(rng)} * 0.15f * y.half;
        }
        const bool quick = physics_detail::UnturnedBoxesOverlap(x, y);
        ASSERT_EQ(quick, physics_detail::Overlaps(x, y)) << i;
        overlapping += quick;
        touching += std::fabs(x.center.x - y.center.x) == x.half.x + y.half.x;
        if (physics_detail::HoldsWholeUnturned(y, x.bounds())) {
            ++held;
            ASSERT_TRUE(physics_detail::Overlaps(x, y)) << i;
            ASSERT_TRUE(physics_detail::Overlaps(y, x)) << i;
        }
    }
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(touching, 100);
    EXPECT_GT(held, 100);
}

// ---- the character capsule ----

TEST_F(PhysicsTest, CharacterStandsOnGroundSlidesAlongWallsAndStepsOnlyLowLedges) {
    Ground();
    Box("Wall", {2.5f, 2, 0}, {1, 4, 40});             // its face at x = 2
    Box("Ledge", {-3, 0.1f, 5}, {2, 0.2f, 2});         // 0.2 high: stepped onto
    Box("Block", {3 - 8.0f, 0.3f, -5}, {2, 0.6f, 2});  // 0.6 high: blocks
    CharacterController* cc = Character({0, 0, 0});
    Transform* t = cc->transform();
    const float dt = Time::fixedDeltaTime;
    Time::deltaTime = dt;  // as inside FixedUpdate
    auto walk = [&](const Vector3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) cc->Move((velocity + Vector3(0, -5, 0)) * dt);
    };

    walk({0, 0, 0}, 10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(t->position().y, 1.0f + cc->skinWidth, 2e-3f) << "rests a skin above the ground";

    // Diagonally into the wall: held at the wall, still walking along it.
    walk({4, 0, 4}, 50);  // 4 units each way over one second
    EXPECT_NEAR(t->position().x, 2 - cc->radius - cc->skinWidth, 5e-3f);
    EXPECT_NEAR(t->position().z, 4.0f, 0.05f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 4.0f, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);

    // Onto the low ledge.
    t->set_position({-3, 1.08f, 2});
    walk({0, 0, 3}, 50);
    EXPECT_NEAR(t->position().z, 5.0f, 0.05f);
    EXPECT_NEAR(t->position().y, 1.2f + cc->skinWidth, 0.01f);
    EXPECT_TRUE(cc->isGrounded());

    // Against the high block: stopped in front of it.
    t->set_position({-5, 1.08f, -2});
    walk({0, 0, -3}, 50);
    EXPECT_NEAR(t->position().z, -4 + cc->radius + cc->skinWidth, 0.01f);
    EXPECT_NEAR(t->position().y, 1.08f, 0.01f);

    // Off the edge of the ground: falling, not grounded.
    t->set_position({0, 1.08f, 19.9f});
    walk({0, 0, 5}, 20);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(t->position().y, 1.0f);
}

TEST_F(PhysicsTest, CharacterPressedOntoTheGroundStaysPutAndStillReportsItsMove) {
    // Pressed down each frame as a controller nobody steers presses it: the ground's push back is
    // a hair off the press, too little to change the position. The move still counts for the
    // capsule and what it carries, so their pairs are looked at again at the next step.
    Ground();
    GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true)->gameObject();
    zone->layer = 9;
    Probe(zone, "zone");
    CharacterController* cc = Character({0, 0, 0});
    Transform* t = cc->transform();
    GameObject* bag = Make("Bag", t->position() + Vector3(0, 0.5f, 0), t);
    bag->AddComponent<SphereCollider>()->radius = 0.2f;
    Step(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Player[Player]", "zone enter Bag[Untagged]"}));
    Events().clear();

    const float dt = 1.0f / 60;
    const Vector3 press{0, -2.25f * dt, 0};
    cc->Move(press);
    const Vector3 rest = t->position();
    for (int i = 0; i < 20; ++i) {
        cc->Move(press);
        ASSERT_EQ(t->position(), rest) << "frame " << i;
        ASSERT_TRUE(cc->isGrounded());
    }
    ASSERT_NE(cc->velocity().y, 0.0f) << "the push back is not exactly the press";

    // Layers that stop meeting end the pairs of whatever moved since the last step.
    Physics::IgnoreLayerCollision(9, 0);
    cc->Move(press);
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone exit Player[Player]", "zone exit Bag[Untagged]"}));
    Physics::IgnoreLayerCollision(9, 0, false);
}

TEST_F(PhysicsTest, CharacterPressedInPlaceTellsOfEveryColliderItCarriesThen) {
    // A capsule pressed in place still tells physics of its move through every collider it
    // carries (its own and its descendants'), so each has its pairs looked at again at the next
    // step. What it carries changes between presses; each time the layers stop meeting, the
    // pairs that end are exactly those of what it carries then, and they come back the same way.
    Ground();
    GameObject* zone = Box("Zone", {0, 1, 0}, {6, 4, 6}, true)->gameObject();
    zone->layer = 9;
    Probe(zone, "zone");
    CharacterController* cc = Character({0, 0, 0});
    Transform* t = cc->transform();
    auto sphere = [&](const std::string& name, Transform* parent) {
        GameObject* go = Make(name, t->position() + Vector3(0, 0.5f, 0), parent);
        go->AddComponent<SphereCollider>()->radius = 0.2f;
        return go;
    };
    GameObject* bag = sphere("Bag", t);
    GameObject* pocket = sphere("Pocket", bag->transform());
    GameObject* loose = sphere("Loose", nullptr);
    const float dt = 1.0f / 60;
    const Vector3 press{0, -2.25f * dt, 0};
    for (int i = 0; i < 3; ++i) {
        cc->Move(press);
        Step();
    }
    // The colliders whose pairs the layers end, and whether the same ones come back.
    auto carried = [&] {
        Events().clear();
        Physics::IgnoreLayerCollision(9, 0);
        cc->Move(press);
        Step();
        std::vector<std::string> left, back;
        for (const std::string& e : Events()) left.push_back(e.substr(e.find(" exit ") + 6));
        Events().clear();
        Physics::IgnoreLayerCollision(9, 0, false);
        cc->Move(press);
        Step();
        for (const std::string& e : Events()) back.push_back(e.substr(e.find(" enter ") + 7));
        Events().clear();
        std::sort(left.begin(), left.end());
        std::sort(back.begin(), back.end());
        EXPECT_EQ(left, back);
        return left;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(carried(), (Names{"Bag[Untagged]", "Player[Player]", "Pocket[Untagged]"}));
    EXPECT_EQ(carried(), (Names{"Bag[Untagged]", "Player[Player]", "Pocket[Untagged]"}));
    loose->transform()->SetParent(bag->transform());
    EXPECT_EQ(carried(), (Names{"Bag[Untagged]", "Loose[Untagged]", "Player[Player]", "Pocket[Untagged]"}));
    pocket->GetComponent<SphereCollider>()->set_enabled(false);
    Step();
    EXPECT_EQ(carried(), (Names{"Bag[Untagged]", "Loose[Untagged]", "Player[Player]"}));
    pocket->GetComponent<SphereCollider>()->set_enabled(true);
    Step();
    EXPECT_EQ(carried(), (Names{"Bag[Untagged]", "Loose[Untagged]", "Player[Player]", "Pocket[Untagged]"}));
    loose->transform()->SetParent(nullptr);
    Destroy(bag);
    Step(2);
    EXPECT_EQ(carried(), (Names{"Player[Player]"}));
    sphere("New", t);
    Step();
    EXPECT_EQ(carried(), (Names{"New[Untagged]", "Player[Player]"}));
}

TEST_F(PhysicsTest, CharacterStandingStillSeesEveryChangeAroundIt) {
    // A capsule pressed onto the ground the same way frame after frame, then one thing changes
    // between two presses (a frame apart, so physics has looked at the settings): the next
    // press must answer to it.
    struct Case {
        const char* what;
        std::function<void(BoxCollider& ground, CharacterController& cc)> change;
        float rise;  // how far the press then moves the capsule up (negative: down), about
        bool grounded;
    };
    const float dt = 1.0f / 60;
    const Vector3 press{0, -2.25f * dt, 0};
    // Boxes far off, on the same ground, for the cases where solids move elsewhere.
    static std::vector<Transform*> far;
    auto moveFar = [](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) far[i]->Translate({0.01f, 0, 0});
    };
    const std::vector<Case> cases = {
        {"nothing", [](BoxCollider&, CharacterController&) {}, 0, true},
        {"boxes far off move", [moveFar](BoxCollider&, CharacterController&) { moveFar(far.size()); }, 0, true},
        {"a box from far off slides under the capsule",
         [](BoxCollider&, CharacterController&) {
             far[0]->set_position({0, 0.01f, 0});
         },
         0.02f, true},
        {"many boxes far off move, and one slides under the capsule",
         [moveFar](BoxCollider&, CharacterController&) {
             moveFar(far.size());
             far.back()->set_position({0, 0.01f, 0});
         },
         0.02f, true},
        {"the layer stops meeting itself",
         [](BoxCollider&, CharacterController&) { Physics::IgnoreLayerCollision(0, 0); }, press.y, false},
        {"the capsule goes to a layer the ground does not meet",
         [](BoxCollider&, CharacterController& cc) {
             cc.gameObject()->layer = 9;
             Physics::IgnoreLayerCollision(9, 0);
         },
         press.y, false},
        {"the ground is hung under the capsule",
         [](BoxCollider& g, CharacterController& cc) { g.transform()->SetParent(cc.transform()); }, press.y, false},
        {"the ground sinks",
         [](BoxCollider& g, CharacterController&) {
             g.transform()->Translate({0, -0.1f, 0});
         },
         press.y, false},
        {"the ground rises a little",
         [](BoxCollider& g, CharacterController&) {
             g.transform()->Translate({0, 0.01f, 0});
         },
         0.01f, true},
        {"the ground grows", [](BoxCollider& g, CharacterController&) { g.size.y += 0.02f; }, 0.01f, true},
        {"the ground turns trigger", [](BoxCollider& g, CharacterController&) { g.isTrigger = true; }, press.y, false},
        {"the ground is switched off", [](BoxCollider& g, CharacterController&) { g.set_enabled(false); }, press.y,
         false},
        {"the layers stop meeting",
         [](BoxCollider& g, CharacterController&) {
             g.gameObject()->layer = 9;
             Physics::IgnoreLayerCollision(9, 0);
         },
         press.y, false},
        {"the capsule shrinks", [](BoxCollider&, CharacterController& cc) { cc.height = 1.8f; }, press.y, false},
        {"the skin thickens", [](BoxCollider&, CharacterController& cc) { cc.skinWidth = 0.1f; }, 0.02f, true},
        {"a slab slides under the capsule",
         [](BoxCollider&, CharacterController&) {
             Box("Slab", {0, 0.01f, 0}, {2, 0.02f, 2});
         },
         0.02f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().LoadSceneFrom("PhysicsTest", [](Scene&) {});
        BoxCollider* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        CharacterController* cc = Character({0, 0, 0});
        far.clear();
        for (int i = 0; i < 80; ++i)
            far.push_back(Box("Far" + std::to_string(i), {12.0f + static_cast<float>(i % 8), 0.01f, 12.0f + i / 8.0f},
                              {0.5f, 0.02f, 0.5f})
                              ->transform());
        Transform* t = cc->transform();
        for (int i = 0; i < 20; ++i) {
            Step();
            cc->Move(press);
        }
        const Vector3 rest = t->position();
        Step();
        cc->Move(press);
        ASSERT_EQ(t->position(), rest);
        c.change(*ground, *cc);
        Step();
        cc->Move(press);
        EXPECT_NEAR(t->position().y - rest.y, c.rise, 2e-3f);
        EXPECT_EQ(cc->isGrounded(), c.grounded);
        Physics::IgnoreLayerCollision(9, 0, false);
        Physics::IgnoreLayerCollision(0, 0, false);
    }
}

TEST_F(PhysicsTest, CharacterDoesNotClimbSteepSlopes) {
    Ground();
    // A ramp of 60 degrees, rising along +z.
    GameObject* ramp = Box("Ramp", {0, 0, 4}, {4, 0.5f, 6})->gameObject();
    ramp->transform()->set_eulerAngles({-60, 0, 0});
    GameObject* gentle = Box("Gentle", {10, 0, 4}, {4, 0.5f, 6})->gameObject();
    gentle->transform()->set_eulerAngles({-20, 0, 0});
    CharacterController* cc = Character({0, 0, 0});
    for (int i = 0; i < 100; ++i) cc->Move(Vector3(0, -5, 4) * Time::fixedDeltaTime);
    EXPECT_LT(cc->transform()->position().y, 1.6f) << "held at the foot of the steep ramp";
    cc->transform()->set_position({10, 1.08f, -1});
    for (int i = 0; i < 100; ++i) cc->Move(Vector3(0, -5, 4) * Time::fixedDeltaTime);
    EXPECT_GT(cc->transform()->position().y, 2.0f) << "walks up the gentle one";
    EXPECT_TRUE(cc->isGrounded());
}

// ---- bodies ----

TEST_F(PhysicsTest, BodyFallsOntoGroundAndReportsOneContact) {
    GameObject* ground = Ground();
    PhysicsProbe* groundProbe = Probe(ground, "ground");
    GameObject* ball = Make("Ball", {0, 5, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody>();
    PhysicsProbe* ballProbe = Probe(ball, "ball");
    Step(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 2e-3f);
    EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-3f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ground hit Ball", "ball hit Ground"}));
    // Hitting at about sqrt(2 g h) = 9.4 units per second, seen from either side.
    EXPECT_NEAR(ballProbe->lastRelativeVelocity.y, 9.4f, 0.3f);
    EXPECT_NEAR(groundProbe->lastRelativeVelocity.y, -9.4f, 0.3f);
    EXPECT_NEAR(ballProbe->lastContactNormal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KnockBackImpulseThrowsAKinematicBodyThatLandsAndStops) {
    Ground();
    GameObject* guard = Make("Guard", {0, 1, 0});
    auto* cap = guard->AddComponent<CapsuleCollider>();
    cap->radius = 0.4f;
    cap->height = 2;
    auto* rb = guard->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored while kinematic
    Step(5);
    EXPECT_EQ(guard->transform()->position(), Vector3(0, 1, 0));
    // What a hit does: dynamic, still, then a push away and up.
    rb->isKinematic = false;
    rb->velocity = {0, 0, 0};
    rb->AddForce({5, 1.5f, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity, Vector3(5, 1.5f, 0));
    Step(15);  // 0.3 s in the air and sliding
    const Vector3 mid = guard->transform()->position();
    EXPECT_GT(mid.x, 1.0f);
    Step(100);
    const Vector3 end = guard->transform()->position();
    EXPECT_GT(end.x, mid.x);
    EXPECT_LT(end.x, 4.0f);
    EXPECT_NEAR(end.y, 1.0f, 5e-3f) << "back on its feet on the ground";
    EXPECT_NEAR(glm::length(rb->velocity), 0.0f, 1e-3f) << "friction stopped it";
    rb->isKinematic = true;
    Step(10);
    EXPECT_EQ(guard->transform()->position(), end);

    // How each mode changes the velocity of a body of mass 2 over one step.
    struct Case {
        ForceMode mode;
        float expected;
    };
    rb->useGravity = false;
    rb->isKinematic = false;
    rb->mass = 2;
    guard->transform()->set_position({0, 10, 0});
    for (const Case& tc : {Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10},
                           Case{ForceMode::Force, 5 * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f}}) {
        rb->velocity = {0, 0, 0};
        rb->AddForce({10, 0, 0}, tc.mode);
        Step();
        EXPECT_NEAR(rb->velocity.x, tc.expected, 1e-5f) << static_cast<int>(tc.mode);
    }
}

TEST_F(PhysicsTest, KinematicBodyTouchingACharacterIsAContact) {
    Ground();
    CharacterController* cc = Character({0, 0, 0});
    Probe(cc->gameObject(), "player");
    GameObject* follower = Make("Follower", {3, 1, 0});
    auto* cap = follower->AddComponent<CapsuleCollider>();
    cap->radius = 0.4f;
    follower->AddComponent<Rigidbody>()->isKinematic = true;
    Probe(follower, "follower");
    Step(3);
    EXPECT_TRUE(Events().empty()) << "a kinematic body on static ground is no contact";
    for (int i = 0; i < 46; ++i) {
        follower->transform()->Translate({-0.05f, 0, 0});
        Step();
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"player hit Follower", "follower hit Player"}));
}

// ---- bad input ----

TEST_F(PhysicsTest, BadSizesAndNumbersWarnOnceAndStayOut) {
    Ground();
    PhysicsProbe* zoneProbe = Probe(Box("Zone", {0, 1, 0}, {4, 2, 4}, true)->gameObject(), "zone");
    (void)zoneProbe;
    Box("Flat", {0, 1, 3}, {1, 0, 1});
    Box("Negative", {0, 1, 3}, {1, -1, 1});
    GameObject* lost = Make("Lost", {0, 1, 0});
    Reflector r = ReflectOf(*lost->transform());
    *static_cast<Vector3*>(const_cast<FieldView*>(r.findField("localPosition"))->ptr) = Vector3(NAN, 0, 0);
    lost->AddComponent<SphereCollider>();

    CharacterController* cc = Character({0, 0, 0});
    Probe(cc->gameObject(), "player");
    GameObject* ball = Make("Ball", {5, 3, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->velocity = {NAN, 0, 0};

    for (int i = 0; i < 100; ++i) {
        cc->Move(Vector3(NAN, 0, 0));
        cc->Move({0, -0.1f, 0});
        Step();
    }
    EXPECT_EQ(Warnings("'Flat' has a size of zero or less"), 1);
    EXPECT_EQ(Warnings("'Negative' has a size of zero or less"), 1);
    EXPECT_EQ(Warnings("'Lost' has a position, rotation or scale that is not a number"), 1);
    EXPECT_EQ(Warnings("CharacterController.Move on 'Player' with a displacement that is not a number"), 1);
    EXPECT_EQ(Warnings("Rigidbody on 'Ball' had a velocity that is not a number"), 1);
    // The player met only the zone; nothing else moved oddly.
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Player[Player]", "player enter Zone[Untagged]"}));
    Events().clear();
    const Vector3 p = cc->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 1.08f, 2e-3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 2e-3f);
    EXPECT_EQ(ball->transform()->position().x, 5.0f);
    EXPECT_FALSE(
        Physics::Raycast({0, 5, 3}, {0, -1, 0}, 3.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        << "the flat box is not there";
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, -1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, NAN).empty());
    EXPECT_EQ(Warnings("Physics: a ray cast"), 2);
}

// ---- layers and camera ----

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Enemies"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemies");
    EXPECT_EQ(LayerMask::GetMask("Default", "Enemies", "NoSuchLayer"), (1 << 0) | (1 << 9));
    EXPECT_FALSE(LayerMask::SetLayerName(0, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Enemies")) << "a name names one layer";
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layers that are told not to meet neither block nor trigger.
    Physics::IgnoreLayerCollision(9, 0);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject();
    Probe(zone, "zone");
    GameObject* enemy = Make("Enemy", {0, 0, 0});
    enemy->layer = 9;
    enemy->AddComponent<SphereCollider>();
    Step(2);
    EXPECT_TRUE(Events().empty());
    Physics::IgnoreLayerCollision(9, 0, false);
    enemy->transform()->Translate({0.1f, 0, 0});
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Enemy[Untagged]"}));
}

TEST_F(PhysicsTest, CameraRaysAndScreenPointsAgree) {
    Camera::SetScreenSize(1080, 1920);
    GameObject* other = Make("Other", {0, 0, 0});
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
    GameObject* camObject = Make("Main Camera", {0, 10, -10});
    camObject->tag = "MainCamera";
    camObject->transform()->set_eulerAngles({45, 0, 0});
    Camera* cam = camObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);

    const Ray centre = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(glm::length(centre.direction - camObject->transform()->forward()), 0.0f, 1e-5f);
    for (const Vector3& world : {Vector3(0, 0, 0), Vector3(3, 1, 2), Vector3(-4, 0, 6)}) {
        const Vector3 sp = cam->WorldToScreenPoint(world);
        EXPECT_GT(sp.z, 0.0f);
        const Ray ray = cam->ScreenPointToRay(sp);
        const Vector3 back = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(Distance(back, world), 0.0f, 1e-3f);
        EXPECT_NEAR(Distance(cam->ScreenToWorldPoint(sp), world), 0.0f, 1e-3f);
    }
    // A touch where the ground is seen hits the ground there.
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(cam->WorldToScreenPoint({2, 0, 3})), hit));
    EXPECT_NEAR(Distance(hit.point, Vector3(2, 0, 3)), 0.0f, 1e-3f);

    camObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    const Ray bad = cam->ScreenPointToRay({NAN, 0, 0});
    EXPECT_TRUE(std::isfinite(bad.direction.x));
    EXPECT_EQ(Warnings("ScreenPointToRay with a screen point that is not a number"), 1);
}

// ---- determinism ----

TEST_F(PhysicsTest, SameSceneSameEventsWhateverTheStartOrder) {
    auto run = [](StartOrder order) {
        WorldSettings ws;
        ws.startOrder = order;
        World::Reset(ws);
        Events().clear();
        std::vector<Ref<Transform>> movers;
        World::Get().LoadSceneFrom("Det", [&](Scene& s) {
            s.CreateObject("Ground")->AddComponent<BoxCollider>()->size = {40, 1, 40};
            for (int i = 0; i < 6; ++i) {
                GameObject* z = s.CreateObject("Zone" + std::to_string(i));
                z->transform()->set_position({static_cast<float>(i) * 1.5f - 4, 1, 0});
                auto* b = z->AddComponent<BoxCollider>();
                b->isTrigger = true;
                b->size = {1, 2, 1};
                z->AddComponent<PhysicsProbe>()->label = z->name;
                GameObject* ball = s.CreateObject("Ball" + std::to_string(i));
                ball->transform()->set_position({static_cast<float>(i) - 3, 3 + static_cast<float>(i) * 0.3f, 2});
                ball->AddComponent<SphereCollider>()->radius = 0.3f;
                ball->AddComponent<Rigidbody>()->velocity = {static_cast<float>(i % 3) - 1, 0, -2};
                ball->AddComponent<PhysicsProbe>()->label = ball->name;
                movers.emplace_back(ball->transform());
            }
        });
        Frames(120, 0.02f);
        std::vector<std::string> out = Events();
        for (auto& m : movers) {
            const Vector3 p = m->position();
            out.push_back(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        }
        return out;
    };
    const auto forward = run(StartOrder::Forward);
    EXPECT_GT(forward.size(), 12u);
    EXPECT_EQ(run(StartOrder::Reverse), forward);
    EXPECT_EQ(run(StartOrder::Shuffle), forward);
}

// Colliders that stood still for a long time: a move of any ancestor is seen at the next step, a
// change of their settings within the frame it is made in.
TEST_F(PhysicsTest, ALongStillColliderSeesEveryMoveAndChange) {
    struct Case {
        const char* how;
        float zoneX;
        std::function<void(GameObject* root, GameObject* mid, GameObject* other, BoxCollider* box)> change;
    };
    const std::vector<Case> cases = {
        {"its grandparent moved", 10,
         [](GameObject* root, GameObject*, GameObject*, BoxCollider*) {
             root->transform()->set_position({4, 0, 0});
         }},
        {"its parent turned", -6,
         [](GameObject*, GameObject* mid, GameObject*, BoxCollider*) {
             mid->transform()->set_eulerAngles({0, 180, 0});
         }},
        {"its parent scaled", 10,
         [](GameObject*, GameObject* mid, GameObject*, BoxCollider*) {
             mid->transform()->set_localScale({10.0f / 6, 1, 1});
         }},
        {"moved under another parent", 10,
         [](GameObject*, GameObject*, GameObject* other, BoxCollider* box) {
             box->transform()->SetParent(other->transform(), false);
         }},
        {"its size grown", 10,
         [](GameObject*, GameObject*, GameObject*, BoxCollider* box) {
             box->size = {8, 1, 1};
         }},
        {"its centre shifted", 10,
         [](GameObject*, GameObject*, GameObject*, BoxCollider* box) {
             box->center = {4, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        // A trigger zone 2 m wide; the box two levels down at x 6, 1 m wide; another root at x 4.
        GameObject* zone = Box("Zone", {c.zoneX, 1, 0}, {2, 2, 2}, true)->gameObject();
        Probe(zone, "zone");
        GameObject* root = Make("Root", {0, 0, 0});
        GameObject* mid = Make("Mid", {0, 0, 0}, root->transform());
        GameObject* other = Make("Other", {4, 0, 0});
        auto* box = Make("Box", {6, 1, 0}, mid->transform())->AddComponent<BoxCollider>();
        Step(40);
        ASSERT_TRUE(Events().empty()) << c.how;
        c.change(root, mid, other, box);
        Step(1);
        EXPECT_EQ(Events(), (std::vector<std::string>{"zone enter Box[Untagged]"})) << c.how;
    }
}

// Each setting of each kind, changed by game code on a collider that stood still (no move tells
// physics of it): from the next frame, what physics casts against is the changed shape, to the
// bit, and a collider put on a layer the ray skips, or made a trigger, is skipped.
TEST_F(PhysicsTest, EverySettingOfEveryKindIsSeenFromTheNextFrame) {
    using Change = std::function<void(Collider*)>;
    struct Case {
        const char* how;
        int kind;  // 0 box, 1 sphere, 2 capsule, 3 character
        Change change;
        bool skipped = false;  // by a ray on the default layers that ignores triggers
    };
    auto box = [](Collider* c) { return static_cast<BoxCollider*>(c); };
    auto ball = [](Collider* c) { return static_cast<SphereCollider*>(c); };
    auto cap = [](Collider* c) { return static_cast<CapsuleCollider*>(c); };
    auto cc = [](Collider* c) { return static_cast<CharacterController*>(c); };
    const std::vector<Case> cases = {
        {"a box's width", 0, [&](Collider* c) { box(c)->size.x = 3; }},
        {"a box's depth", 0, [&](Collider* c) { box(c)->size.z = 0.25f; }},
        {"a ball's radius", 1, [&](Collider* c) { ball(c)->radius = 1.5f; }},
        {"a capsule's radius", 2, [&](Collider* c) { cap(c)->radius = 0.2f; }},
        {"a capsule's height", 2, [&](Collider* c) { cap(c)->height = 5; }},
        {"a capsule's direction", 2, [&](Collider* c) { cap(c)->direction = 2; }},
        {"a character's radius", 3, [&](Collider* c) { cc(c)->radius = 1; }},
        {"a character's height", 3, [&](Collider* c) { cc(c)->height = 4; }},
        {"a centre", 2,
         [](Collider* c) {
             c->center = {0, 0, 1.5f};
         }},
        {"a centre's zero made a minus zero", 0,
         [](Collider* c) {
             c->center = {-0.0f, 0.5f, 0};
         }},
        {"the layer", 1, [](Collider* c) { c->gameObject()->layer = 2; }, true},
        {"the trigger flag", 3, [](Collider* c) { c->isTrigger = true; }, true},
    };
    for (const Case& k : cases) {
        SetUp();
        GameObject* go = Make("Still", {1, 2, -1});
        Collider* c = nullptr;
        switch (k.kind) {
            case 0: c = go->AddComponent<BoxCollider>(); break;
            case 1: c = go->AddComponent<SphereCollider>(); break;
            case 2: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->height = 3;
                c = capsule;
                break;
            }
            default: c = go->AddComponent<CharacterController>();
        }
        c->center = {0, 0.5f, 0};
        Step(5);
        k.change(c);
        Step(1);
        int hits = 0;
        for (const Vector3& from : {Vector3(0, 10, 0), Vector3(10, 0.25f, 0), Vector3(0.5f, 0.2f, 10)}) {
            const Ray ray(c->bounds().center + from, -from);
            RaycastHit own;
            const bool hit = c->Raycast(ray, own, 100);
            hits += hit;
            const RaycastHit* found = nullptr;
            const std::vector<RaycastHit> all = Physics::RaycastAll(
                ray, 100, k.skipped ? Physics::DefaultRaycastLayers : Physics::AllLayers,
                k.skipped ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide);
            for (const RaycastHit& h : all)
                if (h.collider == c) found = &h;
            if (k.skipped) {
                EXPECT_EQ(found, nullptr) << k.how;
                continue;
            }
            ASSERT_EQ(found != nullptr, hit) << k.how;
            if (found) {
                EXPECT_TRUE(found->distance == own.distance && found->normal == own.normal && found->point == own.point)
                    << k.how;
            }
        }
        EXPECT_EQ(hits, 3) << k.how;
    }
}

namespace {

// Rays at each collider's box centre from each of `froms`: where the collider's own cast hits, the
// world's cast hits it at the same distance, normal and point; a fault is noted for each that does not.
void CastsMeetEachOwnShape(const std::vector<Collider*>& all, std::initializer_list<Vector3> froms, int frame,
                           std::vector<std::string>& faults) {
    for (Collider* c : all) {
        const Vector3 target = c->bounds().center;
        for (const Vector3& from : froms) {
            const Ray ray(target + from, -from);
            RaycastHit own;
            if (!c->Raycast(ray, own, 100)) continue;
            bool found = false;
            for (const RaycastHit& h : Physics::RaycastAll(ray, 100)) {
                if (h.collider != c) continue;
                found = true;
                if (!(h.distance == own.distance && h.normal == own.normal && h.point == own.point))
                    faults.push_back("frame " + std::to_string(frame) + ": " + c->gameObject()->name + " differs");
            }
            if (!found) faults.push_back("frame " + std::to_string(frame) + ": " + c->gameObject()->name + " missed");
        }
    }
}

}  // namespace

// Colliders of every kind on moving, turning and scaling objects (mostly moved, or turned about
// their own axis, which physics follows without building the shape anew): what physics casts
// against is, to the bit, the shape each collider builds for itself at that moment.
TEST_F(PhysicsTest, MovedShapesAreExactlyTheShapesBuiltWhereTheyAre) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1), step(-0.7f, 0.7f), angle(0, 360);
    GameObject* parent = Make("Parent", {1, 0, 2});
    parent->transform()->set_eulerAngles({0, 30, 0});
    parent->transform()->set_localScale({1.5f, 1, 0.75f});
    std::vector<Collider*> all;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = Make("C" + std::to_string(i), {step(rng) * 10, 1, step(rng) * 10},
                              i % 2 == 0 ? parent->transform() : nullptr);
        go->transform()->set_eulerAngles({angle(rng), angle(rng), angle(rng)});
        switch (i % 4) {
            case 0: all.push_back(go->AddComponent<BoxCollider>()); break;
            case 1: all.push_back(go->AddComponent<SphereCollider>()); break;
            default: {
                auto* cap = go->AddComponent<CapsuleCollider>();
                cap->height = 3;
                cap->direction = i % 3;
                all.push_back(cap);
            }
        }
        all.back()->center = {0.25f, 0, -0.5f};
    }
    for (int i = 0; i < 2; ++i) {  // character capsules, one under the parent
        GameObject* go = Make("CC" + std::to_string(i), {step(rng) * 10, 1, step(rng) * 10},
                              i == 0 ? parent->transform() : nullptr);
        all.push_back(go->AddComponent<CharacterController>());
        all.back()->center = {0.25f, 1, -0.5f};
    }
    std::vector<std::string> faults;
    for (int f = 0; f < 300; ++f) {
        for (Collider* c : all) {
            Transform* t = c->transform();
            const float u = unit(rng);
            if (u < 0.8f) t->set_position(t->position() + Vector3(step(rng), step(rng) * 0.2f, step(rng)));
            else if (u < 0.85f) t->set_eulerAngles({angle(rng), angle(rng), angle(rng)});
            else if (u < 0.9f) t->set_localScale({0.5f + unit(rng), 0.5f + unit(rng), 0.5f + unit(rng)});
            else if (u < 0.93f) c->center = {-0.0f, 0.0f, u < 0.915f ? -0.0f : 0.5f};
            else if (u < 0.96f) t->set_localPosition(t->localPosition());  // a move to where it is
            else if (u < 0.98f) {
                // A turn about the collider's own axis alone (a capsule's length, else up).
                Vector3 axis{0, 0, 0};
                const auto* cap = dynamic_cast<CapsuleCollider*>(c);
                axis[cap ? cap->direction : 1] = 1;
                t->set_localRotation(glm::angleAxis(glm::radians(angle(rng)), axis));
            } else if (auto* b = dynamic_cast<BoxCollider*>(c)) b->size = {0.5f + unit(rng), 1, 0.5f + 2 * unit(rng)};
        }
        if (f % 10 == 0) parent->transform()->set_position(parent->transform()->position() + Vector3(0.3f, 0, 0));
        if (f % 45 == 0) parent->transform()->set_eulerAngles({0, angle(rng), 0});
        // Settings are looked at once a frame: a frame each round, a fixed step every few.
        Frames(1, Time::fixedDeltaTime * 0.4f);
        CastsMeetEachOwnShape(all, {Vector3(0, 40, 0), Vector3(30, 1, 0), Vector3(-5, 3, 30)}, f, faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
}

// Trigger and solid colliders moved before and after a capsule's move in each frame (which leaves
// moved triggers for later), some of them again after it, some switched between trigger and
// solid: every query after the move casts against the shape each collider builds where it is.
TEST_F(PhysicsTest, CollidersMovedAroundACapsuleMoveAreWhereTheyStandForEveryQuery) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0, 1), step(-0.3f, 0.3f), angle(0, 360);
    Ground();
    CharacterController* cc = Character({0, 0, 0});
    std::vector<Collider*> all;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = Make("C" + std::to_string(i), {step(rng) * 10, 1, step(rng) * 10});
        go->transform()->set_eulerAngles({0, angle(rng), 0});
        if (i % 3 == 0) all.push_back(go->AddComponent<SphereCollider>());
        else all.push_back(go->AddComponent<BoxCollider>());
        all.back()->isTrigger = i % 4 != 1;
    }
    const float dt = 1.0f / 60;
    auto wander = [&](Collider* c) {
        Transform* t = c->transform();
        const Vector3 p = t->position() + Vector3(step(rng), 0, step(rng));
        t->set_position({std::clamp(p.x, -4.0f, 4.0f), 1, std::clamp(p.z, -4.0f, 4.0f)});
    };
    std::vector<std::string> faults;
    for (int f = 0; f < 300; ++f) {
        for (Collider* c : all)
            if (unit(rng) < 0.05f) c->isTrigger = !c->isTrigger;
        Frames(1, Time::fixedDeltaTime * 0.4f);
        for (std::size_t i = 0; i < all.size(); i += 2) wander(all[i]);
        cc->Move(Vector3{std::cos(f * 0.05f) * 3, -2.25f, std::sin(f * 0.05f) * 3} * dt);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i % 4 == 0 || i % 2 == 1) wander(all[i]);
        CastsMeetEachOwnShape(all, {Vector3(0, 40, 0), Vector3(30, 0.5f, 0), Vector3(-5, 0.2f, 30)}, f, faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
}

// Many objects with one to three colliders each, colliders switched off and on at random (so
// physics forgets and learns which colliders each transform has, over and over): after every
// move, each enabled collider is found where its object now is, and a disabled one nowhere.
TEST_F(PhysicsTest, EveryEnabledColliderFollowsItsObjectThroughManyRegistrations) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1), pos(-80, 80);
    std::vector<BoxCollider*> all;
    for (int i = 0; i < 150; ++i) {
        GameObject* go = Make("O" + std::to_string(i), {pos(rng), 0, pos(rng)});
        for (int k = 0; k <= i % 3; ++k) {
            auto* b = go->AddComponent<BoxCollider>();
            b->center = {0, 3.0f * static_cast<float>(k), 0};
            all.push_back(b);
        }
    }
    std::vector<std::string> faults;
    for (int round = 0; round < 30; ++round) {
        for (BoxCollider* b : all)
            if (unit(rng) < 0.3f) b->set_enabled(!b->enabled());
        for (BoxCollider* b : all)
            if (b->center.y == 0) b->transform()->set_position({pos(rng), 0, pos(rng)});
        Frames(1, Time::fixedDeltaTime * 0.4f);
        for (BoxCollider* b : all) {
            const Vector3 at = b->transform()->TransformPoint(b->center);
            bool found = false;
            for (const RaycastHit& h : Physics::RaycastAll(Ray(at + Vector3(0, 0.1f, 50), {0, 0, -1}), 100))
                found = found || h.collider == b;
            if (found != b->enabled())
                faults.push_back("round " + std::to_string(round) + ": " + b->gameObject()->name +
                                 (found ? " found while off" : " not found"));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
}

}  // namespace
