// Fighting in the steal scene: the player's hits and knock-back, a guard's hits with its physics
// push and the pause of its agent, and the weapon's hit box choosing what it damages.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/sounds_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_sources.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "steal/enemy_health.h"
#include "steal/player_controller.h"
#include "steal/player_health.h"
#include "steal/weapon_collider.h"
#include "support/engine_test.h"

namespace {

// Stands in for plant mode's brainrot hit points: the hit box reaches it by its type and method
// names only.
class BrainrotHealth : public Component {
public:
    // The test reads the sum of the damage passed in here. It is a float like EnemyHealth's
    // health, so a 10-point hit reads back as exactly 10.
    float taken = 0;
    int hits = 0;
    void TakeDamage(float damageAmount) {
        taken += damageAmount;
        ++hits;
    }
    // Lists the field and the method under their names. The weapon knows nothing of this class at
    // compile time, so the strings given here must stay as they are for the hit to arrive.
    template <class V>
    void reflect(V& v) {
        v.field("taken", taken);
        v.method("TakeDamage", &BrainrotHealth::TakeDamage);
    }
    BRAINROTS_COMPONENT(BrainrotHealth)
};
BRAINROTS_DEFINE_COMPONENT(BrainrotHealth)

constexpr float kDt = 1.0f / 60.0f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Keeps the order in which the sounds were started and drops the entries that aren't one-shots, so
// a test can compare the whole list and check order and count in one go.
std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    for (const AudioPlay& p : AudioPlayRecord::Entries())
        if (p.oneShot) out.push_back(p.clip);
    return out;
}

// The box is 1 unit thick and centred at y = -0.5, so its top lies at -0.5 + 0.5 = 0, the height
// at which the players and guards are placed. The walkable area has the same size, because a
// guard's agent needs ground to stand on as well as a collider.
void Floor(Scene& s) {
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    ground->AddComponent<NavWalkable>()->size = {60, 1, 60};
}

// The clips are fetched under the names "attack" and "hit", which are the strings PlayedClips()
// later returns. Leaving this out of a scene gives the silent case.
void Sounds(Scene& s) {
    GameObject* go = s.CreateObject("SoundsManager");
    auto* sounds = go->AddComponent<SoundsManager>();
    sounds->soundSource = go->AddComponent<AudioSource>();
    sounds->attack = AudioClip::Get("attack");
    sounds->hit = AudioClip::Get("hit");
}

class StealHealthTest : public EngineTest {
protected:
    // The player standing on the floor at the origin with everything the health component uses.
    struct Player {
        // Plain pointers into the loaded scene. A test that calls World::Reset() must load the
        // scene again and take a new Player instead of using the old one.
        GameObject* go = nullptr;
        PlayerHealth* health = nullptr;
        ThirdPersonController* controller = nullptr;
        Animator* animator = nullptr;
        ParticleSystem* blood = nullptr;
    };
    Player MakePlayer(Scene& s) {
        Player p;
        p.go = s.CreateObject("Player");
        p.go->tag = "Player";
        p.go->AddComponent<CharacterController>()->center = {0, 1, 0};
        p.controller = p.go->AddComponent<ThirdPersonController>();
        p.animator = p.go->AddComponent<Animator>();
        // Declared by hand because the tests count this trigger by name to see that a hit reached
        // the animator.
        p.animator->AddTrigger("Hit");
        p.health = p.go->AddComponent<PlayerHealth>();
        GameObject* blood = s.CreateObject("Blood", p.go);
        p.blood = blood->AddComponent<ParticleSystem>();
        // The blood system sits on a child object and is handed over here. The controller and
        // animator are not assigned, yet the tests expect both to react, so the component has to
        // find them on its own object.
        p.health->BloodParticles = p.blood;
        return p;
    }
    Player LoadPlayerScene() {
        Player p;
        World::Get().LoadSceneFrom("Health", [&](Scene& s) {
            Floor(s);
            Sounds(s);
            p = MakePlayer(s);
        });
        Frames(30);  // starts, and the capsule settles on the floor
        return p;
    }
};

// ---- the player ----

TEST_F(StealHealthTest, PlayerPushFollowsTheAttackerAndTheForce) {
    // The attacker is an offset from the player's position, while velocity is the expected
    // knockbackVelocity in world axes. It points from the attacker to the player.
    struct Case {
        const char* what;
        Vector3 attacker;
        float force;
        Vector3 velocity;
        bool warnsOfPoint;
    };
    // The expected push from 45 degrees above. From (-1, 1, 0) the unit direction to the player is
    // (0.707, -0.707, 0). Its height is dropped after normalizing and the rest isn't stretched
    // back to length 1, so 150 * 0.707 leaves about 106.07 along x.
    const float r = 150.0f / std::sqrt(2.0f);
    // The first four rows share one rule: a force that is zero, negative or not finite gives way
    // to a speed of 3. The rows after them keep the force of 150 and vary the point, where a
    // missing horizontal direction must give a zero push instead of a division by zero.
    const Case cases[] = {
        {"no force: the component's own speed", {-2, 0, 0}, 0, {3, 0, 0}, false},
        {"a negative force counts as none", {0, 0, -1}, -5, {0, 0, 3}, false},
        {"a force that is not a number", {-1, 0, 0}, kNaN, {3, 0, 0}, false},
        {"an endless force", {-1, 0, 0}, kInf, {3, 0, 0}, false},
        {"a guard's force", {0, 0, 4}, 150, {0, 0, -150}, false},
        {"from the player's own place", {0, 0, 0}, 150, {0, 0, 0}, false},
        {"from straight above", {0, 5, 0}, 150, {0, 0, 0}, false},
        {"from above at 45 degrees: shortened", {-1, 1, 0}, 150, {r, 0, 0}, false},
        {"from a point that is not a number", {kNaN, 0, 0}, 150, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new player, since the checks below expect exactly one hit: health down
        // from 100 to 90, one trigger and one burst of blood.
        World::Reset();
        Log::ClearRecord();
        Player p = LoadPlayerScene();
        // Read after the capsule has settled, so the offsets in the table hold for the place where
        // the player really stands.
        const Vector3 at = p.go->transform()->position();
        p.health->TakeDamage(10, at + c.attacker, c.force);
        // Checked before a frame runs, because the push fades and the timer counts down as soon as
        // frames pass.
        EXPECT_NEAR(p.health->knockbackVelocity.x, c.velocity.x, 1e-3f);
        EXPECT_EQ(p.health->knockbackVelocity.y, 0.0f);
        EXPECT_NEAR(p.health->knockbackVelocity.z, c.velocity.z, 1e-3f);
        // Pushed or not, the hit lands in full.
        EXPECT_FLOAT_EQ(p.health->knockbackTimer, 0.3f);
        EXPECT_EQ(p.health->health, 90.0f);
        EXPECT_EQ(p.animator->TriggerCount("Hit"), 1);
        EXPECT_EQ(p.blood->playCount(), 1);
        EXPECT_EQ(LogCount(LogLevel::Warning, "not a finite point"), c.warnsOfPoint ? 1 : 0);
        Frames(1);
        // Holds for the rows with a zero push too: the player's own movement stops for the
        // knock-back time even when nothing moves them.
        EXPECT_FALSE(p.controller->enabled());
        const Vector3 moved = p.go->transform()->position();
        // A NaN that got into the velocity would show up here, since one frame of movement would
        // carry it into the position.
        EXPECT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.y) && std::isfinite(moved.z));
    }
}

TEST_F(StealHealthTest, PlayerHealthOnlyGoesDownAndStaysANumber) {
    struct Case {
        float start, dmg, after;
        const char* logged;  // the health line, or nullptr when the hit is refused
    };
    const float lowest = std::numeric_limits<float>::lowest();
    // The last row is the overflow case: the lowest float minus the largest float would be minus
    // infinity, and the health must stay at the lowest float. The three rows before it are refused
    // hits, which leave the health at 50.
    const Case cases[] = {
        {100, 10, 90, "Player Health: 90"},
        {90, 2.5f, 87.5f, "Player Health: 87.5"},
        {0, 10, -10, "Player Health: -10"},
        {50, 0, 50, "Player Health: 50"},
        {50, kNaN, 50, nullptr},
        {50, -5, 50, nullptr},
        {50, kInf, 50, nullptr},
        {lowest, std::numeric_limits<float>::max(), lowest, nullptr},
    };
    Player p = LoadPlayerScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " - " + std::to_string(c.dmg));
        Log::ClearRecord();
        // The same player serves all the rows, so the starting health is written directly and the
        // log is emptied first. Otherwise lines from an earlier row would be counted again.
        p.health->health = c.start;
        p.health->TakeDamage(c.dmg, {5, 0, 0}, 150);
        EXPECT_EQ(p.health->health, c.after);
        // There are three outcomes. A row with text expects that line once. The overflow row has
        // no text, but its damage is finite and not negative, so it is an accepted hit and must
        // still print a health line. NaN, -5 and infinity fail that condition and must each give
        // one warning instead.
        if (c.logged) {
            EXPECT_EQ(LogCount(LogLevel::Info, c.logged), 1);
        } else if (std::isfinite(c.dmg) && c.dmg >= 0) {
            EXPECT_EQ(LogCount(LogLevel::Info, "Player Health: "), 1);  // an overflow stops at the lowest float
        } else {
            EXPECT_EQ(LogCount(LogLevel::Warning, "deals none"), 1);
        }
    }

    // Ten guard hits leave 0 and an eleventh -10; nothing else changes.
    p.health->health = 100;
    for (int i = 0; i < 10; ++i) p.health->TakeDamage(10, {5, 0, 0}, 150);
    EXPECT_EQ(p.health->health, 0.0f);
    p.health->TakeDamage(10, {5, 0, 0}, 150);
    EXPECT_EQ(p.health->health, -10.0f);
    // Reaching zero or going below it doesn't switch the player off. Health here is just a number
    // that keeps falling, with no death attached to it.
    EXPECT_TRUE(p.go->activeSelf());
    EXPECT_TRUE(p.health->enabled());
}

TEST_F(StealHealthTest, KnockbackSlidesThePlayerWhileTheirOwnMovementIsOff) {
    Player p = LoadPlayerScene();
    // The input is held through the whole knock-back on purpose. The push goes along x and walking
    // along z, so any walking that slipped through would appear as a change in z.
    p.controller->input.move = {0, 1};  // walking forward (+z) all along
    const Vector3 before = p.go->transform()->position();

    // A guard's hit from the west: 4 units per second for the 0.3 seconds, and no walking.
    p.health->TakeDamage(10, before - Vector3(1, 0, 0), 150);
    // Holds the highest horizontal speed of any frame: the distance moved in one frame divided by
    // the frame time. The velocity is 150 at first, so this shows that the slide itself is held to
    // 4 units per second.
    float longest = 0;
    // Runs until the frame that uses up the timer. The controller is still off after that frame
    // and comes back in the next one, which is why one more frame follows the loop before it is
    // expected to be on.
    while (p.health->knockbackTimer > 0) {
        const Vector3 a = p.go->transform()->position();
        Frames(1);
        const Vector3 d = p.go->transform()->position() - a;
        longest = std::max(longest, std::hypot(d.x, d.z) / kDt);
        EXPECT_FALSE(p.controller->enabled());
    }
    const Vector3 pushed = p.go->transform()->position();
    // 4 units per second for 0.3 seconds makes 1.2 units. The margin of 0.1 covers one frame more
    // or less, which is 4 / 60 = 0.067 units.
    EXPECT_NEAR(pushed.x - before.x, 1.2f, 0.1f);
    EXPECT_NEAR(pushed.z, before.z, 1e-3f);
    EXPECT_LE(longest, 4.0f + 1e-3f);
    Frames(1);
    EXPECT_TRUE(p.controller->enabled());
    Frames(30);
    EXPECT_GT(p.go->transform()->position().z, pushed.z + 0.2f);

    // A weak hit pushes slower and fades: well short of 3 units per second for 0.3 seconds.
    p.controller->input.move = {0, 0};
    // Gives the player time to come to rest, so that leftover walking doesn't count as part of the
    // weak push measured next.
    Frames(30);
    const Vector3 start = p.go->transform()->position();
    p.health->TakeDamage(10, start + Vector3(0, 0, 1), 0);
    Seconds(0.5f);
    const float weak = start.z - p.go->transform()->position().z;
    // The attacker stands at +z, so the player moves towards -z and the difference is positive.
    // Without fading, 3 * 0.3 would give 0.9 units; the upper bound of 0.6 therefore fails if the
    // push stops fading.
    EXPECT_GT(weak, 0.2f);
    EXPECT_LT(weak, 0.6f);

    // A second hit during a knock-back replaces the push and restarts the time.
    p.health->TakeDamage(10, p.go->transform()->position() - Vector3(1, 0, 0), 150);
    Seconds(0.15f);
    p.health->TakeDamage(10, p.go->transform()->position() + Vector3(1, 0, 0), 150);
    EXPECT_FLOAT_EQ(p.health->knockbackTimer, 0.3f);
    EXPECT_LT(p.health->knockbackVelocity.x, 0.0f);
    // Now 0.4 seconds after the first hit but 0.25 after the second. The controller would be back
    // on if the first hit's time still counted; 0.1 seconds later the second one has run out as
    // well.
    Seconds(0.25f);
    EXPECT_FALSE(p.controller->enabled());
    Seconds(0.1f);
    EXPECT_TRUE(p.controller->enabled());
}

TEST_F(StealHealthTest, PlayerHitSoundsAttackThenHitAndMissingPartsSkipOnlyTheirStep) {
    Player p = LoadPlayerScene();
    p.health->TakeDamage(10, {3, 0, 0}, 150);
    // Comparing whole lists checks that the attack sound comes first and that nothing else was
    // played.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"attack", "hit"}));

    // A bare player: no audio manager, capsule, controller, animator or blood.
    World::Reset();
    Log::ClearRecord();
    AudioPlayRecord::Clear();
    PlayerHealth* bare = nullptr;
    World::Get().LoadSceneFrom("Bare", [&](Scene& s) { bare = s.CreateObject("Bare")->AddComponent<PlayerHealth>(); });
    bare->TakeDamage(10, {1, 0, 0}, 150);  // before its first frame, too
    Frames(30);
    EXPECT_EQ(bare->health, 90.0f);
    // Half a second is longer than the 0.3 seconds of a knock-back, so the timer must run down
    // even with no capsule to move and no controller to switch back on. It may end slightly below
    // zero, hence no test for exactly 0.
    EXPECT_LE(bare->knockbackTimer, 0.0f);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_EQ(LogCount(LogLevel::Info, "Player Health: 90"), 1);
    EXPECT_EQ(LogCount(LogLevel::Error, "failed"), 0);
}

// ---- a guard ----

class StealGuardTest : public StealHealthTest {
protected:
    struct Guard {
        GameObject* go = nullptr;
        EnemyHealth* health = nullptr;
        NavMeshAgent* agent = nullptr;
        Rigidbody* body = nullptr;
        Animator* animator = nullptr;
    };
    static Guard MakeGuard(Scene& s, const std::string& name, Vector3 at) {
        Guard g;
        g.go = s.CreateObject(name);
        g.go->tag = "Enemy";
        g.go->transform()->set_position(at);
        g.go->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
        g.body = g.go->AddComponent<Rigidbody>();
        // The resting state of a guard: its agent moves it and physics doesn't. A hit has to turn
        // this off for the flight and restore it afterwards.
        g.body->isKinematic = true;
        g.agent = g.go->AddComponent<NavMeshAgent>();
        g.animator = g.go->AddComponent<Animator>();
        g.animator->AddTrigger("Hit");
        g.health = g.go->AddComponent<EnemyHealth>();
        // Of the parts a hit uses, this one is assigned here. The body and the agent are left for
        // the component to find, which the first guard test checks before it relies on them.
        g.health->anim = g.animator;
        return g;
    }
    Guard LoadGuardScene() {
        Guard g;
        World::Get().LoadSceneFrom("Guard", [&](Scene& s) {
            Floor(s);
            g = MakeGuard(s, "Guard", {0, 0, 0});
        });
        // Lets the components start, so that the body and agent references are filled before a
        // test lands its first hit.
        Frames(2);
        return g;
    }
};

TEST_F(StealGuardTest, HitThrowsTheGuardBackWhileItsAgentIsOffThenItWalksOn) {
    Guard g = LoadGuardScene();
    // These stop the test at once, because without both references a hit would only take health
    // and the checks below would fail for a misleading reason.
    ASSERT_EQ(g.health->rb.get(), g.body);
    ASSERT_EQ(g.health->agent.get(), g.agent);
    const Vector3 at = g.go->transform()->position();

    g.health->TakeDamage(10, at - Vector3(2, 0, 0));
    EXPECT_EQ(g.health->health, 40.0f);
    EXPECT_FALSE(g.agent->enabled());
    EXPECT_TRUE(g.agent->isStopped);
    EXPECT_FALSE(g.body->isKinematic);
    // Read before a frame passes, so this is the launch itself: 5 along the ground away from the
    // attacker and 1.5 upwards. The attacker is 2 units away, and the distance doesn't scale the
    // push.
    EXPECT_NEAR(g.body->velocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(g.body->velocity.y, 1.5f, 1e-4f);
    EXPECT_NEAR(g.body->velocity.z, 0.0f, 1e-4f);
    EXPECT_EQ(g.animator->TriggerCount("Hit"), 1);
    EXPECT_FLOAT_EQ(g.health->knockbackTimer, 0.3f);

    Seconds(0.25f);
    EXPECT_FALSE(g.agent->enabled());
    EXPECT_FALSE(g.body->isKinematic);
    // At 5 units per second the guard could cover 1.25 units in this time. The bound is loose
    // because the exact path is up to the physics step; it shows that the body really flew.
    EXPECT_GT(g.go->transform()->position().x, at.x + 0.3f);

    Seconds(0.1f);
    EXPECT_TRUE(g.agent->enabled());
    EXPECT_FALSE(g.agent->isStopped);
    EXPECT_TRUE(g.body->isKinematic);
    // The flight's speed must be gone when the agent takes over again.
    EXPECT_EQ(g.body->velocity, Vector3(0, 0, 0));

    // Five hits in all bring it to 0, and it keeps going.
    for (int i = 0; i < 4; ++i) {
        // The attacker's point is worked out anew for each hit, since the guard has been thrown
        // from its old place. The pause that follows is longer than the 0.3 seconds of flight, so
        // each hit finds the agent back on.
        g.health->TakeDamage(10, g.go->transform()->position() - Vector3(1, 0, 0));
        Seconds(0.4f);
    }
    EXPECT_EQ(g.health->health, 0.0f);
    EXPECT_TRUE(g.agent->enabled());
    EXPECT_TRUE(g.go->activeSelf());
}

TEST_F(StealGuardTest, PushDirectionAndRepeatedHits) {
    struct Case {
        const char* what;
        Vector3 attacker;  // relative to the guard
        Vector3 impulse;
    };
    // The lift of 1.5 doesn't depend on the attacker's place; only the 5 along the ground needs a
    // horizontal direction. Where there is none, or the point is not a number, the guard goes
    // straight up.
    const Case cases[] = {
        {"from the south", {0, 0, -3}, {0, 1.5f, 5}},
        {"from its own place: only the lift", {0, 0, 0}, {0, 1.5f, 0}},
        {"from above: only the lift", {0, 4, 0}, {0, 1.5f, 0}},
        {"from a point that is not a number", {kNaN, 0, 0}, {0, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Guard g = LoadGuardScene();
        g.health->TakeDamage(10, g.go->transform()->position() + c.attacker);
        EXPECT_NEAR(g.body->velocity.x, c.impulse.x, 1e-4f);
        EXPECT_NEAR(g.body->velocity.y, c.impulse.y, 1e-4f);
        EXPECT_NEAR(g.body->velocity.z, c.impulse.z, 1e-4f);
    }

    // A second hit 0.2 seconds after the first gets its own full 0.3 seconds of flight.
    World::Reset();
    Guard g = LoadGuardScene();
    g.health->TakeDamage(10, g.go->transform()->position() - Vector3(1, 0, 0));
    Seconds(0.2f);
    g.health->TakeDamage(10, g.go->transform()->position() - Vector3(1, 0, 0));
    // 0.4 seconds after the first hit and 0.2 after the second, so an end still timed from the
    // first would show here. After another 0.15 seconds the second hit's 0.3 are over too.
    Seconds(0.2f);
    EXPECT_FALSE(g.agent->enabled());
    EXPECT_FALSE(g.body->isKinematic);
    Seconds(0.15f);
    EXPECT_TRUE(g.agent->enabled());
    EXPECT_TRUE(g.body->isKinematic);

    // A guard without body, agent or animator only loses health.
    World::Reset();
    EnemyHealth* bare = nullptr;
    World::Get().LoadSceneFrom("Bare", [&](Scene& s) { bare = s.CreateObject("Bare")->AddComponent<EnemyHealth>(); });
    bare->TakeDamage(7.5f, {1, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(bare->health, 42.5f);
}

// ---- the weapon's hit box ----

class StealWeaponTest : public StealGuardTest {
protected:
    WeaponCollider* weapon = nullptr;
    BoxCollider* box = nullptr;
    std::vector<Guard> guards;
    BoxCollider* wall = nullptr;
    BoxCollider* bareGuard = nullptr;
    BoxCollider* brainrot = nullptr;
    BoxCollider* offer = nullptr;
    BrainrotHealth* brainrotHealth = nullptr;
    GameObject* player = nullptr;

    // The base set-up runs before the scene is built. The objects stand well apart from the blade,
    // so no contact happens by itself and the tests decide what is touched by calling
    // OnTriggerEnter.
    void SetUp() override {
        StealHealthTest::SetUp();
        World::Get().LoadSceneFrom("Weapon", [&](Scene& s) {
            Floor(s);
            Sounds(s);
            player = s.CreateObject("Player");
            // The blade hangs two levels below the player, and the player has no tag here, so the
            // weapon has to find its attacker without one.
            GameObject* hand = s.CreateObject("Hand", player);
            GameObject* blade = s.CreateObject("Blade", hand);
            blade->transform()->set_localPosition({0, 1, 1});
            box = blade->AddComponent<BoxCollider>();
            weapon = blade->AddComponent<WeaponCollider>();
            guards.push_back(MakeGuard(s, "GuardA", {1, 0, 10}));
            guards.push_back(MakeGuard(s, "GuardB", {-1, 0, 10}));
            // Makes a plain box with a tag and returns its collider. The tag decides how the
            // weapon treats it, and health is added separately, which allows objects with the
            // right tag but nothing to damage.
            auto solid = [&](const std::string& name, const std::string& tag, Vector3 at) {
                GameObject* go = s.CreateObject(name);
                go->tag = tag;
                go->transform()->set_position(at);
                return go->AddComponent<BoxCollider>();
            };
            wall = solid("Wall", "Untagged", {0, 1, 20});
            bareGuard = solid("BareGuard", "Enemy", {5, 0, 10});
            brainrot = solid("Brainrot", "BuyBrainrot", {-5, 0, 10});
            brainrotHealth = brainrot->gameObject()->AddComponent<BrainrotHealth>();
            offer = solid("Offer", "BuyBrainrot", {-8, 0, 10});
        });
        Frames(2);
        // Emptied after the start frames, so that the counts in the tests begin at zero.
        AudioPlayRecord::Clear();
        Log::ClearRecord();
    }
};

TEST_F(StealWeaponTest, StartFindsTheAttackerAndSwitchesTheHitBoxOff) {
    EXPECT_EQ(weapon->player.get(), player->transform());
    EXPECT_EQ(weapon->col.get(), box);
    // The box was added with default settings, so both this and its being off are the work of the
    // weapon's start.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->enabled());
    weapon->EnableCollider();
    EXPECT_TRUE(box->enabled());
    weapon->DisableCollider();
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(LogCount(LogLevel::Info, "Weapon Collider Enabled"), 1);
    EXPECT_EQ(LogCount(LogLevel::Info, "Weapon Collider Disabled"), 1);
}

TEST_F(StealWeaponTest, OneSwingHurtsTheFirstGuardOrBrainrotItTouches) {
    struct Case {
        const char* what;
        std::vector<int> touched;  // 0 wall, 1 guard A, 2 guard B, 3 guard without health,
                                   // 4 brainrot with hit points, 5 brainrot without
        float guardA, guardB, brainrotTaken;
        int hitLines, sounds;
        bool boxStaysOn;
        bool switchedOn = true;
    };
    // A swing is used up by the first object with a fitting tag, even one without health. In the
    // third row the bare guard gives a hit line but no sounds, and guard A behind it keeps its 50.
    // A wall doesn't use it up, so in the first row guard A still drops to 40.
    const Case cases[] = {
        {"a wall, then a guard", {0, 1}, 40, 50, 0, 1, 2, false},
        {"two guards at once", {1, 2}, 40, 50, 0, 1, 2, false},
        {"a guard without health", {3, 1}, 50, 50, 0, 1, 0, false},
        {"a brainrot with hit points", {4, 1}, 50, 50, 10, 1, 2, false},
        {"a brainrot without hit points", {5}, 50, 50, 0, 1, 0, false},
        {"only a wall", {0}, 50, 50, 0, 0, 0, true},
        {"a hit box that is off", {1, 4}, 50, 50, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Guard& g : guards) g.health->health = 50;
        brainrotHealth->taken = 0;
        AudioPlayRecord::Clear();
        Log::ClearRecord();
        // The order must match the numbers used in touched, since they are used as indices into
        // this array.
        Collider* colliders[] = {wall,
                                 guards[0].go->GetComponent<BoxCollider>(),
                                 guards[1].go->GetComponent<BoxCollider>(),
                                 bareGuard,
                                 brainrot,
                                 offer};
        if (c.switchedOn) weapon->EnableCollider();
        // The calls follow each other with no frame between them, like two contacts in one physics
        // step. The second must be turned away by the box having been switched off during the
        // first.
        for (int i : c.touched) weapon->OnTriggerEnter(*colliders[i]);
        EXPECT_EQ(guards[0].health->health, c.guardA);
        EXPECT_EQ(guards[1].health->health, c.guardB);
        EXPECT_EQ(brainrotHealth->taken, c.brainrotTaken);
        EXPECT_EQ(LogCount(LogLevel::Info, "Hit Enemy with Weapon!"), c.hitLines);
        EXPECT_EQ(static_cast<int>(PlayedClips().size()), c.sounds);
        EXPECT_EQ(box->enabled(), c.boxStaysOn);
        // The row with only a wall leaves the box on. Without this line the row after it, which
        // expects a box that is off, would start with it on.
        weapon->DisableCollider();
    }
}

TEST_F(StealWeaponTest, TheGuardIsPushedAwayFromThePlayerNotTheBlade) {
    // The blade sits 1 unit in front of the player; the guard stands to the player's east.
    const Vector3 guard = guards[0].go->transform()->position();
    // With the guard at (1, 0, 10) the player stands at (-2, 0, 10) and the blade at (-2, 1, 11).
    // A push away from the blade would have a part towards -z, so a z speed of 0 shows that the
    // player's place was used.
    player->transform()->set_position({guard.x - 3, guard.y, guard.z});
    weapon->damage = 25;
    weapon->EnableCollider();
    weapon->OnTriggerEnter(*guards[0].go->GetComponent<BoxCollider>());
    EXPECT_EQ(guards[0].health->health, 25.0f);
    EXPECT_NEAR(guards[0].body->velocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(guards[0].body->velocity.z, 0.0f, 1e-4f);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"attack", "hit"}));
}

}  // namespace

// ---- the shipped scene ----

// A swing of the player's weapon in the steal scene reaches a body of a guard's size (2 m tall,
// 0.5 m round) standing right in front of the player, at body height; nothing farther off or
// behind.
TEST(StealSceneWeaponTest, ASwingHitsAGuardStandingInFrontOfThePlayer) {
    struct Case {
        const char* what;
        float ahead;  // metres from the player's centre to the guard's, along the player's facing
        bool hit;
    } cases[] = {
        {"just in front", 1.2f, true},
        {"a step away", 1.8f, true},
        {"out of reach", 3.5f, false},
        {"behind", -1.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Log::ClearRecord();
        ASSERT_TRUE(World::Get().LoadSceneNow("Gameplay"));
        Frames(30);  // started, and the player's capsule stands on the ground
        GameObject* player = nullptr;
        World::Get().ForEachActiveObject([&](GameObject* go) {
            if (!player && go->CompareTag("Player")) player = go;
        });
        ASSERT_NE(player, nullptr);
        auto* capsule = player->GetComponent<CharacterController>();
        ASSERT_NE(capsule, nullptr);
        const Vector3 at = player->transform()->position();
        // The capsule's lowest point: its centre height minus half its height. With a centre of 1
        // and a height of 2, a player at y = 0 has its feet at 0.
        const float feet = at.y + capsule->center.y - capsule->height / 2;
        Vector3 facing = player->transform()->forward();
        // Flattened and brought back to length 1, so that the distances in the table are true
        // metres along the ground.
        facing.y = 0;
        facing = glm::normalize(facing);

        GameObject* guard = World::Get().activeScene()->CreateObject("TestGuard");
        guard->tag = "Enemy";
        // The capsule is 2 high and centred on its object, so 1 above the player's feet puts both
        // on the same ground. With a radius of 0.5, the row at 1.2 has its near side 0.7 from the
        // player's centre, and the one at 3.5 has it at 3.
        guard->transform()->set_position(Vector3{at.x, feet + 1.0f, at.z} + facing * c.ahead);
        auto* body = guard->AddComponent<CapsuleCollider>();
        body->radius = 0.5f;
        body->height = 2.0f;
        auto* health = guard->AddComponent<EnemyHealth>();
        Frames(2);

        PlayerController* pc = player->GetComponent<PlayerController>();
        ASSERT_NE(pc, nullptr);
        // Starts the real swing, so the scene's own weapon, animation and physics decide whether
        // there is a contact.
        pc->Attack();
        Seconds(1);  // the whole swing
        // Asks just for a loss from the starting 50, leaving the scene free to set the weapon's
        // damage.
        EXPECT_EQ(health->health < 50, c.hit) << health->health;
        EXPECT_EQ(LogCount(LogLevel::Info, "Hit Enemy with Weapon!") > 0, c.hit);
    }
    World::Reset();
}
