// Stealing on small fixtures: the steal, the drop at home and the catch on the manager; the guard,
// the guardian and the roaming brainrot on a floor with a navigation mesh; the look rotations and
// the scene singletons across a reload.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/player_brainrot.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/nav/nav_sources.h"
#include "platform/physics/physics.h"
#include "platform/prefs/preference_store.h"
#include "steal/ai_controller.h"
#include "steal/alarm_manager.h"
#include "steal/brainrot_follower.h"
#include "steal/brainrot_steal.h"
#include "steal/combat.h"
#include "steal/enemy_health.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/player_controller.h"
#include "steal/player_health.h"
#include "steal/sleeping_brainrot_guardian.h"
#include "steal/speed_booster.h"
#include "support/engine_test.h"

namespace {

// The box is one unit thick and centred half a unit down, so its top lies at y = 0 where the
// walkers stand. Collider and walkable area share one size, so the mesh reaches at most 30 units
// from the origin along x and z.
void Floor(Scene& s) {
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    ground->AddComponent<NavWalkable>()->size = {60, 1, 60};
}

class StealingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests read the saved house under a fixed key that names this mode, so the two must
        // agree.
        GameManagerSteal::CurrentMode = GameMode::Brainrot;
    }

    // A manager with a player's house of `slots` slots, owned and carried models for ids 0..2, the
    // player with its controller, one stealable brainrot of id 1 and an alarm.
    struct Heist {
        // These pointers refer to objects owned by the loaded scene. Use them only until the next
        // load, which builds a fresh set.
        GameManagerSteal* gm = nullptr;
        House* home = nullptr;
        PlayerController* pc = nullptr;
        BrainrotSteal* loot = nullptr;
        GameObject* button = nullptr;
    };
    // Owned models are templates to be copied into slots, while carried models are scene objects
    // under the player that are only switched on and off. Both lists are indexed by brainrot id
    // and hold ids 0 to 2.
    Heist LoadHeist(int slots) {
        Heist h;
        World::Get().LoadSceneFrom("Heist", [&](Scene& s) {
            h.gm = s.CreateObject("Manager")->AddComponent<GameManagerSteal>();
            GameObject* houseObject = s.CreateObject("Home");
            h.home = houseObject->AddComponent<House>();
            h.home->playerHouse = true;
            for (int i = 0; i < slots; ++i)
                h.home->brainletSpawnPoints.push_back(
                    s.CreateObject("Slot" + std::to_string(i), houseObject)->transform());
            h.gm->playerHouse = h.home;
            GameObject* player = s.CreateObject("Player");
            player->tag = "Player";
            h.pc = player->AddComponent<PlayerController>();
            h.pc->weaponParent = s.CreateObject("WeaponParent", player);
            h.gm->player = player;
            h.gm->playerController = h.pc;
            for (int id = 0; id < 3; ++id) {
                h.gm->playerBrainlets.push_back(World::Get().Template(
                    "HeistOwned" + std::to_string(id),
                    [id](GameObject& root) { root.AddComponent<PlayerBrainrot>()->brainletId = id; }));
                GameObject* carried = s.CreateObject("Carried" + std::to_string(id), player);
                // Starts hidden, so a carried model that is active later can only have been shown
                // by a steal.
                carried->SetActive(false);
                h.gm->playerStealBrainlets.push_back(carried);
            }
            GameObject* loot = s.CreateObject("Loot");
            h.loot = loot->AddComponent<BrainrotSteal>();
            h.loot->brainletId = 1;
            h.button = s.CreateObject("StealButton");
            h.button->SetActive(false);
            h.gm->stealBrairotButton = h.button;
            s.CreateObject("Alarm")->AddComponent<AlarmManager>();
        });
        // Lets the components start before a test calls the manager directly.
        Frames(1);
        return h;
    }
    // What the "StealBrainrot" zone sets when the player walks in.
    static void StandAt(Heist& h) {
        h.button->SetActive(true);
        h.gm->stealBrainlet = h.loot;
        h.gm->currentTriggeredStealBrainrot = h.loot->brainletId;
    }
    static const std::string kKey;
};
const std::string StealingTest::kKey = "PurchasedBrainrots_Brainrot";

TEST_F(StealingTest, StealKeepsTheSlotFreeAndTheDropFillsTheLowest) {
    Heist h = LoadHeist(3);
    // With slot 0 taken the lowest free slot is 1, so the test can tell a real search from a drop
    // that just uses the first slot.
    h.home->TakePoint(0);
    StandAt(h);
    h.gm->OnPress_StealBrainrot();
    EXPECT_EQ(LogCount("ALARMMMMMMM!"), 1);
    EXPECT_EQ(LogCount("Loot: Stolen by player."), 1);
    EXPECT_TRUE(h.pc->hasBrainlet);
    EXPECT_FALSE(h.loot->gameObject()->activeSelf());
    EXPECT_TRUE(h.gm->playerStealBrainlets[1]->activeSelf());
    EXPECT_FALSE(h.button->activeSelf());
    EXPECT_FALSE(h.pc->weaponParent->activeSelf());
    // The steal checks that there is room but reserves nothing. The slot is chosen at the drop, so
    // a caught player leaves no reserved slot behind.
    EXPECT_EQ(h.home->occupied, (std::vector<bool>{true, false, false}));

    h.gm->DropBrainrot();
    EXPECT_FALSE(h.pc->hasBrainlet);
    EXPECT_TRUE(h.pc->weaponParent->activeSelf());
    EXPECT_FALSE(h.gm->playerStealBrainlets[1]->activeSelf());
    EXPECT_FALSE(h.loot->gameObject()->activeSelf());  // gone from its old place for good
    EXPECT_EQ(h.home->occupied, (std::vector<bool>{true, true, false}));
    // Id 1 went into slot 1. Nothing is saved before the drop, so a brainrot still being carried
    // is not yet part of the house.
    EXPECT_EQ(PreferenceStore::GetString(kKey), "1:1;");
    ASSERT_EQ(h.home->brainletSpawnPoints[1]->childCount(), 1);
    // The placed copy remembers its slot, which has to agree with both the point it hangs under
    // and the saved record.
    EXPECT_EQ(h.home->brainletSpawnPoints[1]->GetChild(0)->gameObject()->GetComponent<PlayerBrainrot>()->assignedSlot,
              1);
}

// The check for room must come before the alarm, the hiding of the loot and the carrying flag.
// Otherwise a refused steal would leave some of these changed.
TEST_F(StealingTest, FullHouseRefusesTheStealBeforeAnythingHappens) {
    Heist h = LoadHeist(1);
    h.home->TakePoint(0);
    StandAt(h);
    h.gm->OnPress_StealBrainrot();
    EXPECT_EQ(LogCount(" No free slot available in house to steal!"), 1);
    EXPECT_EQ(LogCount("ALARMMMMMMM!"), 0);
    EXPECT_FALSE(h.pc->hasBrainlet);
    EXPECT_TRUE(h.loot->gameObject()->activeSelf());
    EXPECT_TRUE(h.button->activeSelf());
}

TEST_F(StealingTest, IdsOutsideTheModelsStealNothing) {
    // Covers an id below the range, the first one past the three models, and one far outside.
    for (int id : {-1, 3, 99}) {
        Heist h = LoadHeist(2);
        h.loot->brainletId = id;
        StandAt(h);
        h.gm->OnPress_StealBrainrot();
        EXPECT_FALSE(h.pc->hasBrainlet) << id;
        EXPECT_TRUE(h.loot->gameObject()->activeSelf()) << id;
        EXPECT_EQ(LogCount("ALARMMMMMMM!"), 0) << id;
        EXPECT_EQ(h.home->occupied, (std::vector<bool>{false, false})) << id;
        // The record of messages carries over to the next round, so it is emptied for each id to
        // be judged by its own messages.
        Log::ClearRecord();
    }
}

TEST_F(StealingTest, CatchPutsTheBrainrotBackOnceAndOnlyWhileCarrying) {
    Heist h = LoadHeist(2);
    // With nothing carried the call reports false, which tells a guard that there was nothing to
    // take back.
    EXPECT_FALSE(h.gm->OnPlayerCaughtWhileCarryingStolenBrainrot());  // nothing carried
    StandAt(h);
    h.gm->OnPress_StealBrainrot();
    EXPECT_TRUE(h.gm->OnPlayerCaughtWhileCarryingStolenBrainrot());
    // The first catch clears the carrying flag, so the second finds nothing to do. The return
    // value lets only one of two guards count as the catcher.
    EXPECT_FALSE(h.gm->OnPlayerCaughtWhileCarryingStolenBrainrot());  // a second guard in the same frame
    EXPECT_FALSE(h.pc->hasBrainlet);
    EXPECT_TRUE(h.loot->gameObject()->activeSelf());
    EXPECT_FALSE(h.gm->playerStealBrainlets[1]->activeSelf());
    // The catch also forgets the target: the id goes back to -1 and the reference is cleared, so a
    // later press cannot act on old values.
    EXPECT_EQ(h.gm->currentTriggeredStealBrainrot, -1);
    EXPECT_FALSE(h.gm->stealBrainlet);
    EXPECT_FALSE(PreferenceStore::HasKey(kKey));
    EXPECT_EQ(h.home->occupied, (std::vector<bool>{false, false}));
}

TEST_F(StealingTest, DropIntoAHouseThatFilledUpPutsTheBrainrotBack) {
    Heist h = LoadHeist(2);
    StandAt(h);
    h.gm->OnPress_StealBrainrot();
    // A reward and a walker take both slots while the player carries.
    h.home->GetFreePointIndex();
    h.home->GetFreePointIndex();
    h.gm->DropBrainrot();
    EXPECT_EQ(LogCount(" No free slot available!"), 1);
    // The fixture sets no message text, so the refusal has to get by without one and still finish
    // putting the brainrot back.
    EXPECT_EQ(h.gm->MessageText.get(), nullptr);
    EXPECT_FALSE(h.pc->hasBrainlet);
    EXPECT_TRUE(h.loot->gameObject()->activeSelf());
    EXPECT_FALSE(h.gm->playerStealBrainlets[1]->activeSelf());
    EXPECT_TRUE(h.pc->weaponParent->activeSelf());
    // The failed drop ends like a catch: no record is written and no owned copy appears under a
    // point, while the loot stands in its old place again.
    EXPECT_FALSE(PreferenceStore::HasKey(kKey));
    for (auto& point : h.home->brainletSpawnPoints) EXPECT_EQ(point->childCount(), 0);
}

// Uses real trigger events, unlike the tests that call StandAt. It follows the zone through being
// entered, switched off with its brainrot, left while carrying, and entered again.
TEST_F(StealingTest, TheStolenBrainrotsZoneReportsTheLeaveAtTheNextStepWhileCarrying) {
    Heist h = LoadHeist(2);
    // The player's capsule and the stealable's zone, around the same point.
    h.gm->player->AddComponent<CharacterController>()->center = {0, 1, 0};
    // The zone is a child of the loot, so hiding the stolen brainrot also switches off the trigger
    // the player is standing in.
    GameObject* zone = h.loot->gameObject()->scene()->CreateObject("StealZone", h.loot->gameObject());
    zone->tag = "StealBrainrot";
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2.5f, 2, 2.5f};
    box->center = {0, 1, 0};
    // Gives physics time to step and report the overlap, which sets the button, the target and its
    // id.
    Frames(3);
    ASSERT_TRUE(h.button->activeSelf());
    ASSERT_EQ(h.gm->stealBrainlet.get(), h.loot);
    ASSERT_EQ(h.gm->currentTriggeredStealBrainrot, 1);

    h.gm->OnPress_StealBrainrot();
    EXPECT_TRUE(h.pc->hasBrainlet);
    EXPECT_EQ(h.gm->stealBrainlet.get(), h.loot);  // no leave inside the switch-off
    Frames(3);                                     // the leave, while carrying
    // The leave must not clear the target while the player carries it. The catch needs this
    // reference to know which brainrot to put back.
    EXPECT_EQ(h.gm->stealBrainlet.get(), h.loot);
    EXPECT_EQ(h.gm->currentTriggeredStealBrainrot, 1);
    EXPECT_FALSE(h.button->activeSelf());

    // Taken back, it stands in the player's way again: the zone is entered anew.
    EXPECT_TRUE(h.gm->OnPlayerCaughtWhileCarryingStolenBrainrot());
    // The catch has just cleared the target, so finding it set here proves that a new enter event
    // arrived, although the player did not move.
    Frames(3);
    EXPECT_TRUE(h.button->activeSelf());
    EXPECT_EQ(h.gm->stealBrainlet.get(), h.loot);
}

// ---- guards, the guardian and the roaming brainrots ----

struct Walker {
    GameObject* go = nullptr;
    NavMeshAgent* agent = nullptr;
};
Walker MakeWalker(Scene& s, const std::string& name, Vector3 at) {
    Walker w;
    w.go = s.CreateObject(name);
    // Placed before the agent is added, so the agent begins at this position.
    w.go->transform()->set_position(at);
    w.agent = w.go->AddComponent<NavMeshAgent>();
    return w;
}
PlayerHealth* MakePlayer(Scene& s, Vector3 at) {
    GameObject* p = s.CreateObject("Player");
    // The guard test leaves the guard's target unset and relies on this tag to have it found.
    p->tag = "Player";
    p->transform()->set_position(at);
    // Raises the capsule's centre by one unit, since the object's own position is at floor level.
    p->AddComponent<CharacterController>()->center = {0, 1, 0};
    return p->AddComponent<PlayerHealth>();
}

// An attack ends with a return to the chase. A knock-back at that very moment gets in the way, so
// the return has to be tried again, or the guard would stay in the attack for good.
TEST_F(StealingTest, GuardKnockedBackAtItsReturnToTheChaseTriesAgainAfterwards) {
    AIController* ai = nullptr;
    EnemyHealth* health = nullptr;
    PlayerHealth* player = nullptr;
    World::Get().LoadSceneFrom("Guard", [&](Scene& s) {
        Floor(s);
        player = MakePlayer(s, {0, 0, 2});
        Walker w = MakeWalker(s, "Guard", {0, 0, 0});
        w.go->AddComponent<Animator>();
        // Kinematic, so physics forces do not move the body while the agent steers it.
        w.go->AddComponent<Rigidbody>()->isKinematic = true;
        health = w.go->AddComponent<EnemyHealth>();
        ai = w.go->AddComponent<AIController>();
    });
    // Past the first cooldown the player within reach is attacked.
    for (int i = 0; i < 200 && ai->state != AIController::State::Attack; ++i) Frames(1);
    ASSERT_EQ(ai->state, AIController::State::Attack);
    EXPECT_EQ(ai->player.get(), player->transform());  // found by its tag
    // By now one hit of the attack has landed, and the player is down to 90.
    Seconds(0.45f);
    EXPECT_EQ(player->health, 90.0f);
    // The weapon knocks it back just before its return to the chase.
    Seconds(0.9f);
    health->TakeDamage(1, player->transform()->position());
    Seconds(0.1f);
    EXPECT_EQ(ai->state, AIController::State::Attack);
    Seconds(0.4f);
    EXPECT_EQ(ai->state, AIController::State::Chase);
}

TEST_F(StealingTest, GuardianWithAStoppingDistanceFallsAsleepAtHome) {
    SleepingBrainrotGuardian* g = nullptr;
    World::Get().LoadSceneFrom("Guardian", [&](Scene& s) {
        Floor(s);
        MakePlayer(s, {6, 0, 0});
        Walker w = MakeWalker(s, "Guardian", {0, 0, 0});
        // The agent halts half a unit before its goal. A guardian that waited to stand exactly at
        // home would stay in ReturningHome.
        w.agent->stoppingDistance = 0.5f;
        g = w.go->AddComponent<SleepingBrainrotGuardian>();
        g->agent = w.agent;
        // The guardian follows this plain object, not the tagged player, so the test can move its
        // target at will.
        g->player = s.CreateObject("Target")->transform();
        g->player->set_position({6, 0, 0});
    });
    Frames(1);
    g->OnGuardedBrainrotStolen(nullptr);
    g->OnGuardedBrainrotStolen(nullptr);  // one wake-up only
    EXPECT_EQ(LogCount("Guardian: Guarded brainrot stolen! Waking up..."), 1);
    // Waking up takes time: the attack state is checked only after this pause, not right after the
    // call.
    Seconds(0.85f);
    EXPECT_EQ(g->currentState, SleepingBrainrotGuardian::GuardianState::Attacking);
    Seconds(1.0f);  // it runs up to the player
    // Home is the origin and the target is 6 units away, so x above 3 means that it has covered
    // more than half of the way.
    EXPECT_GT(g->transform()->position().x, 3.0f);
    g->player->set_position({30, 0, 0});  // away beyond its reach
    Frames(2);
    EXPECT_EQ(g->currentState, SleepingBrainrotGuardian::GuardianState::ReturningHome);
    // Its agent stops 0.5 short of home, and that counts as home.
    Seconds(3);
    EXPECT_EQ(g->currentState, SleepingBrainrotGuardian::GuardianState::Sleeping);
    EXPECT_LT(g->transform()->position().x, 1.0f);
    // Cleared on falling asleep, so that the next theft can wake the guardian again. While it is
    // set, further calls are ignored, as the second one was above.
    EXPECT_FALSE(g->hasBeenTriggered);
    EXPECT_EQ(LogCount("Guardian: Returned home and sleeping again."), 1);
}

TEST_F(StealingTest, FollowerPointNearThePlayerKeepsTheLeastDistance) {
    BrainrotFollower* f = nullptr;
    World::Get().LoadSceneFrom("Follower", [&](Scene& s) {
        Floor(s);
        Walker w = MakeWalker(s, "Follower", {8, 0, 0});
        f = w.go->AddComponent<BrainrotFollower>();
        f->player = s.CreateObject("Target")->transform();
    });
    Frames(1);
    // The point is drawn at random, so the distance limits are checked over 40 repeatable draws.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        Vector3 p;
        ASSERT_TRUE(f->PointNearPlayer(p));
        // The target stands at the origin, so the length of x and z is the flat distance to it.
        // The draw reaches up to 5 units, and the check allows half a unit more.
        const float flat = std::hypot(p.x, p.z);
        EXPECT_GE(Distance(p, f->player->position()), 2.0f - 1e-4f);
        EXPECT_LE(flat, 5.0f + 0.5f);
    }
    // Off the mesh there is no point, and the follower keeps its destination.
    f->player->set_position({200, 0, 0});
    Vector3 p;
    EXPECT_FALSE(f->PointNearPlayer(p));
}

TEST_F(StealingTest, AlarmFarFromThePlayerLeavesTheGuardPatrollingAndABrainletRaisesItOnce) {
    AIController* guard = nullptr;
    Brainlet* brainlet = nullptr;
    World::Get().LoadSceneFrom("Alarm", [&](Scene& s) {
        Floor(s);
        s.CreateObject("Alarm")->AddComponent<AlarmManager>();
        // The guard is 35 units away along both x and z, about 49.5 in a straight line. That is
        // too far for it to keep up a chase.
        MakePlayer(s, {25, 0, 25});
        Walker w = MakeWalker(s, "Guard", {-10, 0, -10});
        w.go->AddComponent<Animator>();
        guard = w.go->AddComponent<AIController>();
        GameObject* b = s.CreateObject("Brainlet");
        b->transform()->set_position({-5, 0, -10});
        brainlet = b->AddComponent<Brainlet>();
    });
    Frames(2);
    ASSERT_EQ(guard->state, AIController::State::Patrol);
    brainlet->Steal(nullptr);
    brainlet->Steal(nullptr);
    EXPECT_EQ(LogCount("ALARMMMMMMM!"), 1);
    // The alarm switches the guard to the chase within the call itself. Its distance check runs in
    // the next frame and sends it back to patrol.
    EXPECT_EQ(guard->state, AIController::State::Chase);
    Frames(1);
    EXPECT_EQ(guard->state, AIController::State::Patrol);  // the player is 49 units away
    // The brainlet outlives its theft by about two seconds: still active after 1.9 s and a frame,
    // gone 0.2 s later.
    Seconds(1.9f);
    EXPECT_TRUE(brainlet->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(FindObjectOfType<Brainlet>(), nullptr);
}

TEST_F(StealingTest, LookingAlongNoDirectionKeepsTheRotation) {
    World::Get().LoadSceneFrom("Look", [](Scene& s) { s.CreateObject("Looker"); });
    Transform* t = World::Get().activeScene()->rootObjects()[0]->transform();
    const Quaternion start = QuaternionFromEuler({0, 40, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // None of these gives a usable direction: zero length, almost zero length, a component that is
    // not a number, and an infinite one. Turning along them could spoil the rotation, so they must
    // be ignored.
    for (const Vector3& dir : {Vector3{0, 0, 0}, Vector3{1e-8f, 0, 0}, Vector3{nan, 0, 1}, Vector3{inf, 0, 0}}) {
        t->set_rotation(start);
        // Read back from the transform, so the exact comparison is against what it really holds
        // and not against the value passed in.
        const Quaternion before = t->rotation();
        combat::LookAlong(*t, dir, 0.5f);
        EXPECT_EQ(t->rotation(), before);
    }
    // A factor of 1 turns all the way at once, and facing along +x is a yaw of 90 degrees. This
    // shows that the function does turn when the input is usable.
    combat::LookAlong(*t, {1, 0, 0}, 1.0f);
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
    t->set_rotation(start);
    const Quaternion before = t->rotation();
    combat::LookAlong(*t, {1, 0, 0}, nan);  // a factor that is not a number turns nothing
    EXPECT_EQ(t->rotation(), before);
}

// The static Instance outlives the scene that filled it. After a second load it must name the new
// object, neither staying empty nor making the newcomer give way to the old one.
TEST_F(StealingTest, ReloadedSceneSingletonsTakeThePlace) {
    auto build = [](Scene& s) {
        s.CreateObject("Alarm")->AddComponent<AlarmManager>();
        s.CreateObject("Booster")->AddComponent<SpeedBooster>();
    };
    World::Get().LoadSceneFrom("Gameplay", build);
    Frames(1);
    SpeedBooster* first = SpeedBooster::Instance.get();
    ASSERT_NE(first, nullptr);
    World::Get().LoadSceneFrom("Gameplay", build);
    Frames(1);
    ASSERT_NE(SpeedBooster::Instance.get(), nullptr);
    EXPECT_TRUE(SpeedBooster::Instance->gameObject()->activeSelf());
    // Exactly one is left, so the old scene's booster is gone and the new one did not remove
    // itself as a duplicate.
    EXPECT_EQ(FindObjectsOfType<SpeedBooster>().size(), 1u);
    ASSERT_NE(AlarmManager::Instance.get(), nullptr);
    // Comparing scenes shows that the alarm belongs to the second load. A check for non-null alone
    // would not tell the two apart.
    EXPECT_EQ(AlarmManager::Instance->gameObject()->scene(), World::Get().activeScene());
}

}  // namespace
