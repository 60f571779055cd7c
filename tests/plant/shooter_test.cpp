// Plant shooters: target choice, the fire rhythm, homing bullets and the turner.
#include <cmath>
#include <functional>

#include "plant/brainrot_health.h"
#include "plant/find_player_target.h"
#include "plant/plant_bullet.h"
#include "plant/plant_shooter.h"
#include "plant_fixture.h"

namespace plant_test {
namespace {

// Moves its object away along +z faster than a bullet flies.
class Runner : public Component {
public:
    // At 20 units a second against the bullet's 10, the gap grows by 10 units each second, so a
    // bullet chasing this object cannot arrive and has to end by its lifetime. Scaling by
    // deltaTime keeps that ratio at any frame length.
    void Update() override { transform()->set_position(transform()->position() + Vector3{0, 0, 20 * Time::deltaTime}); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Runner)
};
BRAINROTS_DEFINE_COMPONENT(Runner)

class Shooter : public PlantTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then an empty scene is loaded, so a test holds only what
        // Plant, Mark and Instantiate put into it.
        PlantTest::SetUp();
        World::Get().LoadSceneFrom("ShooterTest", [](Scene&) {});
    }
    static Scene& S() { return *World::Get().activeScene(); }
    // Builds the bullet prefab in code. Its collider is a trigger, so the bullet can meet a box
    // without being stopped by it.
    static GameObject* Bullet() {
        return World::Get().Template("TestBullet", [](GameObject& root) {
            root.AddComponent<SphereCollider>()->isTrigger = true;
            root.transform()->set_localScale({0.2f, 0.2f, 0.2f});
            root.AddComponent<PlantBullet>();
        });
    }
    static PlantShooter* Plant(Vector3 at, const std::string& tag = "BuyBrainrot") {
        GameObject* go = S().CreateObject("Plant");
        go->transform()->set_position(at);
        // The object stays inactive until its tag, bullet and muzzle are set, so the shooter does
        // not become active with half its fields filled.
        go->SetActive(false);
        auto* shooter = go->AddComponent<PlantShooter>();
        shooter->enemyTag = tag;
        shooter->bulletPrefab = Bullet();
        GameObject* muzzle = S().CreateObject("Muzzle", go);
        shooter->shootPoint = muzzle->transform();
        go->SetActive(true);
        return shooter;
    }
    // The tag decides whether a shooter aims at the mark. The box is one unit wide, so its near
    // face lies half a unit before the given position, which matters when flight distances are
    // worked out below.
    static GameObject* Mark(Vector3 at, const std::string& tag = "BuyBrainrot", bool withHealth = false) {
        GameObject* go = S().CreateObject("Mark");
        go->tag = tag;
        go->transform()->set_position(at);
        go->AddComponent<BoxCollider>()->size = {1, 1, 1};
        if (withHealth) go->AddComponent<BrainrotHealth>()->brainrotId = 0;  // 50 hit points
        return go;
    }
    static std::vector<PlantBullet*> Bullets() { return FindObjectsOfType<PlantBullet>(); }
};

TEST_F(Shooter, TheNearestWithinRangeInclusiveIsTheTarget) {
    struct Case {
        float distance;
        bool target;
    };
    for (const Case c : {Case{10, true}, Case{10.001f, false}, Case{0, true}}) {
        // A fresh scene for each case; otherwise the mark at distance 10 would still be there to
        // be chosen in the case of 10.001.
        World::Get().LoadSceneFrom("ShooterTest", [](Scene&) {});
        PlantShooter* p = Plant({0, 0, 0});
        GameObject* m = Mark({c.distance, 0, 0});
        Mark({0, 0, 5}, "Untagged");  // nearer, but not what it aims at
        Frames(1);
        EXPECT_EQ(p->target.get() == m->transform(), c.target) << c.distance;
    }
}

TEST_F(Shooter, OfEqualDistancesTheFirstFoundStaysUntilAnotherIsStrictlyNearer) {
    PlantShooter* p = Plant({0, 0, 0}, "Brainrot");
    GameObject* first = Mark({3, 0, 0}, "Brainrot");
    // Both marks are exactly 3 away on opposite sides, so only the order in which they are found
    // can decide.
    GameObject* second = Mark({-3, 0, 0}, "Brainrot");
    Frames(1);
    EXPECT_EQ(p->target.get(), first->transform());
    // Now 2.999 against 3: the smallest clear lead is enough to change the target.
    second->transform()->set_position({0, 0, 2.999f});
    Frames(1);
    EXPECT_EQ(p->target.get(), second->transform());
}

TEST_F(Shooter, ShotsComeOncePerIntervalOfGameTimeOnlyWhileATargetExists) {
    PlantShooter* p = Plant({0, 0, 0}, "Brainrot");  // a target without hit points, 1.5 s of flight away
    // The target will stand at 15, so the range is widened to take it in. The long flight keeps
    // the first bullet in the scene while the second is fired, which lets the bullet count stand
    // for the shot count.
    p->range = 20;
    Frames(5);
    EXPECT_TRUE(Bullets().empty());
    GameObject* m = Mark({0, 0, 15}, "Brainrot");
    Frames(1);
    EXPECT_EQ(Bullets().size(), 1u);  // at once when a target appears
    const float first = p->nextFireTime;
    // At 60 frames a second this ends just short of one interval after the first shot, and the two
    // frames that follow cross it. The spare frame absorbs rounding in the summed time.
    Frames(59);
    EXPECT_EQ(Bullets().size(), 1u);
    Frames(2);
    EXPECT_EQ(Bullets().size(), 2u);
    EXPECT_NEAR(p->nextFireTime - first, 1.0f, 0.02f);

    Time::timeScale = 0;
    // Three seconds' worth of frames at normal speed, yet game time stands still: no shot falls
    // due and no bullet arrives or expires.
    Frames(180);
    EXPECT_EQ(Bullets().size(), 2u);
    Time::timeScale = 1;

    // The target destroyed: the bullets flying at it go, and no more come.
    Destroy(m);
    // The older bullet has flown about 1 s of its 1.5 s, so neither could have arrived yet; they
    // vanish because the target is gone.
    Frames(2);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_FALSE(p->target);
}

TEST_F(Shooter, ARateThatIsNotAboveZeroHoldsFire) {
    // NaN belongs here because every ordered comparison with it is false: a test for "rate <= 0"
    // would let it through, while "not above 0" catches it.
    for (float rate : {0.0f, -1.0f, std::nanf("")}) {
        World::Get().LoadSceneFrom("ShooterTest", [](Scene&) {});
        // The record is emptied for each rate, so a warning from the rate before cannot satisfy
        // the check below.
        Log::ClearRecord();
        PlantShooter* p = Plant({0, 0, 0});
        p->fireRate = rate;
        Mark({0, 0, 5});
        Frames(3);
        EXPECT_TRUE(Bullets().empty()) << rate;
        EXPECT_TRUE(Logged("is not above 0")) << rate;
    }
}

TEST_F(Shooter, ABulletPassesObstaclesAndHitsTheFirstBrainrotOnItsWay) {
    Load();  // an inventory for the defeated
    World::Get().LoadSceneFrom("ShooterTest", [](Scene&) {});
    GameObject* bullet = Instantiate(Bullet(), Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0});
    PlantBullet* b = bullet->GetComponent<PlantBullet>();
    GameObject* target = Mark({0, 0, 12}, "BuyBrainrot", true);
    Mark({0, 0, 3}, "Untagged");
    GameObject* between = Mark({0, 0, 7}, "BuyBrainrot", true);
    b->SetTarget(target->transform());
    Frames(20);  // 3.3 m: through the obstacle
    ASSERT_FALSE(Bullets().empty());
    // The obstacle's box spans z 2.5 to 3.5, so a bullet beyond 3 is already past its near face
    // and was not absorbed there.
    EXPECT_GT(bullet->transform()->position().z, 3);
    EXPECT_NEAR(bullet->transform()->forward().z, 1, 1e-3);  // facing its target
    // 50 frames make about 8.3 units: enough to reach the box at 6.5 to 7.5, too few for the
    // target's near face at 11.5.
    Frames(30);
    EXPECT_TRUE(Bullets().empty());
    // One hit takes 10 of the 50 points. The target's untouched 50 shows that the bullet ended at
    // the first brainrot it met.
    EXPECT_FLOAT_EQ(between->GetComponent<BrainrotHealth>()->currentHealth, 40);
    EXPECT_FLOAT_EQ(target->GetComponent<BrainrotHealth>()->currentHealth, 50);
}

// A bullet that can no longer hit anything goes, so the bullets in the scene stay few.
TEST_F(Shooter, ABulletThatCannotHitGoes) {
    struct Case {
        const char* what;
        std::function<void(GameObject& target)> act;
        int aliveAfter, goneAfter;  // frames
    };
    // Each pair of frame counts brackets the expected end. For the runner, 595 frames are about
    // 9.9 s and 605 about 10.1 s, on either side of the 10 s lifetime.
    const Case cases[] = {
        // 3 m at 10 m/s: 18 frames to arrive, then a physics step's time there without a hit.
        {"at its target's position without a hit", [](GameObject&) {}, 17, 23},
        {"its target defeated by another bullet", [](GameObject& t) { t.SetActive(false); }, 0, 1},
        // the maximum lifetime of 10 s
        {"its target running away for ever", [](GameObject& t) { t.AddComponent<Runner>(); }, 595, 605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().LoadSceneFrom("ShooterTest", [](Scene&) {});
        GameObject* bullet = Instantiate(Bullet(), Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0});
        GameObject* target = Mark({0, 0, 3}, "Brainrot");  // no hit points: nothing absorbs it
        bullet->GetComponent<PlantBullet>()->SetTarget(target->transform());
        c.act(*target);
        // With aliveAfter 0 no frame runs, so the bullet must still exist right after its target
        // is switched off and go in the next frame.
        Frames(c.aliveAfter);
        EXPECT_EQ(Bullets().size(), 1u);
        Frames(c.goneAfter - c.aliveAfter);
        EXPECT_TRUE(Bullets().empty());
    }
}

TEST_F(Shooter, TheTurnerFacesTheTargetAboutTheVerticalOnly) {
    GameObject* go = S().CreateObject("Turner");
    // The pitch of 270 stands for a model that needs a fixed tilt; the turner has to keep it while
    // it changes the heading.
    go->transform()->set_eulerAngles({270, 0, 0});
    auto* turner = go->AddComponent<FindPlayerTarget>();
    turner->rotationSpeed = 1000;  // a full turn in one frame
    Mark({0, 8, 0}, "Brainrot");   // straight above: no heading
    Frames(2);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 270, 1e-3);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 0, 1e-3);

    // At distance 5 this mark is nearer than the one 8 above, so it becomes the target and gives a
    // heading along +x, which is a yaw of 90.
    Mark({5, 0, 0}, "Brainrot");
    Frames(2);
    EXPECT_NEAR(turner->baseXRotation, 270, 1e-3);
    const Quaternion wanted = QuaternionFromEuler({270, 90, 0});
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation, and either may come out.
    EXPECT_NEAR(std::abs(glm::dot(go->transform()->rotation(), wanted)), 1, 1e-4);
}

}  // namespace
}  // namespace plant_test
