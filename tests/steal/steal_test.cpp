// Steal mode on small fixtures: house slots and the stealable brainrots, the house contents text,
// the order of the load against other start steps, the earnings of owned brainrots, the conveyor.
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "foundation/player_brainrot.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "steal/brainrot_object_mover.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/purchased_brainrot.h"
#include "support/engine_test.h"

// Reserves a slot of the player's house when it starts, as an unlock stand does.
class SlotGrabber : public Component {
public:
    // Starts at -2 so that a stand whose Start found no manager can be told from one that asked a
    // full house and got -1.
    int slot = -2;
    void Start() override {
        // Reaches the house through the singleton, so the manager must already be registered and
        // have its playerHouse set when this Start runs.
        if (GameManagerSteal* gm = GameManagerSteal::instance.get()) slot = gm->playerHouse->GetFreePointIndex();
    }
    template <class V>
    void reflect(V& v) {
        v.field("slot", slot);
    }
    BRAINROTS_COMPONENT(SlotGrabber)
};
BRAINROTS_REGISTER_COMPONENT(SlotGrabber)

namespace {

class StealTest : public EngineTest {
protected:
    // The mode is static and outlives a test: the contents text test leaves it at All. It also
    // picks the preference key, so it is set anew before each test.
    void SetUp() override {
        EngineTest::SetUp();
        GameManagerSteal::CurrentMode = GameMode::Brainrot;
    }
    // Slot numbers follow the order of brainletSpawnPoints, so P0 is slot 0. Each point is a child
    // of the house object, and a placed model shows up as a child of its point.
    static House* MakeHouse(Scene& s, const std::string& name, int points, bool own) {
        GameObject* go = s.CreateObject(name);
        House* h = go->AddComponent<House>();
        h->playerHouse = own;
        for (int i = 0; i < points; ++i)
            h->brainletSpawnPoints.push_back(s.CreateObject("P" + std::to_string(i), go)->transform());
        return h;
    }
    // A manager with a player's house of `slots` slots and walking/owned models for ids 0..3.
    GameManagerSteal* MakeManager(Scene& s, int slots) {
        GameManagerSteal* gm = s.CreateObject("Manager")->AddComponent<GameManagerSteal>();
        gm->playerHouse = MakeHouse(s, "Home", slots, true);
        // Both lists are filled in id order, so the element at index i carries id i. Keep that
        // when adding models, since saved records name a brainrot by its id.
        for (int id = 0; id < 4; ++id) {
            gm->playerPurchasedBrainlet.push_back(World::Get().Template(
                "TestWalker" + std::to_string(id),
                [&](GameObject& root) { root.AddComponent<PurchasedBrainrot>()->brainrotId = id; }));
            gm->playerBrainlets.push_back(
                World::Get().Template("TestOwned" + std::to_string(id),
                                      [&](GameObject& root) { root.AddComponent<PlayerBrainrot>()->brainletId = id; }));
        }
        return gm;
    }
};

TEST_F(StealTest, SlotsAreReservedLowestFirstAndTheTestReservesNothing) {
    House* h = nullptr;
    World::Get().LoadSceneFrom("T", [&](Scene& s) { h = MakeHouse(s, "H", 3, true); });
    EXPECT_EQ(h->GetFreePointIndex(), 0);
    EXPECT_EQ(h->GetFreePointIndex(), 1);
    // One slot is left here. If the question itself reserved a slot, the second pass would already
    // answer false and the reservation after the loop would not get 2.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(h->HasFreePoint());
    EXPECT_EQ(h->GetFreePointIndex(), 2);
    EXPECT_FALSE(h->HasFreePoint());
    EXPECT_EQ(h->GetFreePointIndex(), -1);
    // Only the first call names a real slot. Indices below zero or past the last slot must change
    // nothing, so the flags end as taken, free, taken, and the next reservation gets 1 again.
    h->FreePoint(1);
    h->FreePoint(-1);
    h->FreePoint(7);
    EXPECT_EQ(h->occupied, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h->GetFreePointIndex(), 1);

    // A house without points counts as full: there is no slot to hand out and the answer is -1,
    // not 0.
    House* empty = nullptr;
    World::Get().LoadSceneFrom("T2", [&](Scene& s) { empty = MakeHouse(s, "E", 0, true); });
    EXPECT_EQ(empty->GetFreePointIndex(), -1);
    EXPECT_FALSE(empty->HasFreePoint());
}

// The number placed is random, so the test loads the same rival house under 30 seeds and checks
// the rules on each result, then checks which counts turned up overall.
TEST_F(StealTest, RivalHousePlacesThreeToLimitDifferentModelsOnDifferentPoints) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // Seeded before the load, because the house draws its random choices after that point.
        Random::InitState(seed);
        House* h = nullptr;
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            h = MakeHouse(s, "Rival", 8, false);
            for (int m = 0; m < 4; ++m)
                h->BrainrotLists.push_back(World::Get().Template("Model" + std::to_string(m), [](GameObject&) {}));
        });
        // The models are placed during the first frame, not by the load, so the points are read
        // after it.
        Frames(1);
        int placed = 0;
        std::set<std::string> models;
        for (auto& p : h->brainletSpawnPoints) {
            ASSERT_LE(p->childCount(), 1);
            if (p->childCount() == 1) {
                ++placed;
                models.insert(p->GetChild(0)->gameObject()->name);
            }
        }
        // A set holds each name once. If one model stood on two points, the set would be smaller
        // than the number placed.
        EXPECT_EQ(static_cast<int>(models.size()), placed);
        // Models on display in a rival house do not reserve slots: occupied stays all false
        // although points have children.
        EXPECT_EQ(h->occupied, std::vector<bool>(8, false));
        counts.insert(placed);
    }
    // Checks the range from both sides: no seed may give another count, and both 3 and 4 must
    // occur. A change to the order of random draws can shift the counts of single seeds without
    // breaking this.
    EXPECT_EQ(counts, (std::set<int>{3, 4}));

    // A limit below three places what the limit allows.
    House* small = nullptr;
    // Two models cannot fill the usual minimum of three without a repeat, so exactly two are
    // placed.
    World::Get().LoadSceneFrom("T", [&](Scene& s) {
        small = MakeHouse(s, "Small", 8, false);
        for (int m = 0; m < 2; ++m)
            small->BrainrotLists.push_back(World::Get().Template("Model" + std::to_string(m), [](GameObject&) {}));
    });
    Frames(1);
    int placed = 0;
    for (auto& p : small->brainletSpawnPoints) placed += p->childCount();
    EXPECT_EQ(placed, 2);
}

TEST_F(StealTest, HouseContentsTextGrowsAndShrinksRecordByRecord) {
    GameManagerSteal* gm = nullptr;
    World::Get().LoadSceneFrom("T", [&](Scene& s) { gm = MakeManager(s, 4); });
    const std::string key = "PurchasedBrainrots_Brainrot";
    gm->RemoveBrainrotData(3, 0);
    EXPECT_FALSE(PreferenceStore::HasKey(key));  // nothing to remove: no write
    // Each save appends one record of id, colon, slot and semicolon, so id 12 in slot 2 becomes
    // "12:2;" at the end of the text.
    gm->SaveBrainrotData(3, 0);
    gm->SaveBrainrotData(12, 2);
    EXPECT_EQ(PreferenceStore::GetString(key), "3:0;12:2;");
    gm->SaveBrainrotData(5, 1);
    gm->RemoveBrainrotData(12, 2);
    EXPECT_EQ(PreferenceStore::GetString(key), "3:0;5:1;");
    // A record matches only if both id and slot agree. Id 3 is stored with slot 0, so asking for
    // slot 1 leaves the text as it was.
    gm->RemoveBrainrotData(3, 1);  // not a record of the text
    EXPECT_EQ(PreferenceStore::GetString(key), "3:0;5:1;");
    gm->RemoveBrainrotData(3, 0);
    gm->RemoveBrainrotData(5, 1);
    // Removing the last record keeps the key in the store, unlike the untouched state at the start
    // of the test, where the key is absent.
    EXPECT_TRUE(PreferenceStore::HasKey(key));
    EXPECT_EQ(PreferenceStore::GetString(key), "");

    // The mode is part of the key, so each mode keeps a house of its own.
    GameManagerSteal::CurrentMode = GameMode::All;
    EXPECT_EQ(GameManagerSteal::HouseContentsKey(), "PurchasedBrainrots_All");
}

TEST_F(StealTest, TheLoadRunsBeforeAnyOtherStartReservesASlot) {
    // The world is rebuilt for each start order, so the result cannot depend on the order in which
    // the engine happens to start components.
    for (StartOrder order : {StartOrder::Forward, StartOrder::Reverse, StartOrder::Shuffle}) {
        WorldSettings ws;
        ws.startOrder = order;
        World::Reset(ws);
        PreferenceStore::CloseDefault();
        // Written before the scene loads, as if saved by an earlier session: id 2 stands in slot
        // 0.
        PreferenceStore::SetString("PurchasedBrainrots_Brainrot", "2:0;");
        SlotGrabber* before = nullptr;
        SlotGrabber* after = nullptr;
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            // One stand is created before the manager and one after it, so in forward as in
            // reverse order one of them is due to start ahead of the manager.
            before = s.CreateObject("Stand A")->AddComponent<SlotGrabber>();
            MakeManager(s, 3);
            after = s.CreateObject("Stand B")->AddComponent<SlotGrabber>();
        });
        Frames(3);
        EXPECT_EQ(World::Get().FindObjectsOfType<PlayerBrainrot>().size(), 1u);
        // Slot 0 belongs to the saved brainrot. Had a stand reserved first, it would hold 0 and
        // the load would clash with it.
        EXPECT_NE(before->slot, 0);
        EXPECT_NE(after->slot, 0);
        // Restoring a brainrot must not save it a second time, or the text would grow with each
        // load.
        EXPECT_EQ(PreferenceStore::GetString("PurchasedBrainrots_Brainrot"), "2:0;");
    }
}

TEST_F(StealTest, OwnedBrainrotEarnsOncePerSecondOfGameTime) {
    struct Case {
        int earning;
        float dt;
        int frames;
        int earned;
        const char* label;
    } cases[] = {
        {5, 0.25f, 16, 20, "20$"},  // four seconds
        {5, 0.4f, 3, 5, "5$"},      // 1.2 s: one accrual, at 1.2 not 1.0
        {5, 0.4f, 5, 5, "5$"},      // 2.0 s: still one, the excess was dropped
        {5, 0.4f, 6, 10, "10$"},    // 2.4 s: the second
        {5, 2.5f, 1, 5, "5$"},      // one long frame, one accrual
        {1200, 1.0f, 1, 1200, "1.2K$"},
    };
    // Time adds up until it reaches a second, then one accrual is paid and the count restarts from
    // zero. With frames of 0.4 s it pays at 1.2 s and at 2.4 s, which gives 5 after five frames
    // and 10 after six.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earning) + " per second, frames of " + std::to_string(c.dt));
        World::Reset();
        PlayerBrainrot* p = nullptr;
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            GameObject* go = s.CreateObject("Owned");
            p = go->AddComponent<PlayerBrainrot>();
            p->brainletId = 0;
            p->earnedText = s.CreateObject("Earned", go)->AddComponent<Text>();
        });
        // Frames longer than the usual third of a second would be cut short, so the cap is raised
        // for the 0.4, 1.0 and 2.5 second rows. It is static, hence put back after the run.
        Time::maximumDeltaTime = 10;
        Frames(1, 0);  // the start, at no time
        p->brainletEarning = c.earning;
        Frames(c.frames, c.dt);
        Time::maximumDeltaTime = 1.0f / 3.0f;
        EXPECT_EQ(p->brainletEarned, c.earned);
        EXPECT_EQ(p->earnedText->text, c.label);
    }
    // Uncollected income stops at the int range.
    World::Reset();
    PlayerBrainrot* p = nullptr;
    World::Get().LoadSceneFrom("T", [&](Scene& s) { p = s.CreateObject("Owned")->AddComponent<PlayerBrainrot>(); });
    Frames(1);
    // This is 1073741824. Two accruals make 2147483648, one more than an int can hold, so the
    // second one must stop at INT_MAX. The 200 frames last over three seconds, enough for a third
    // accrual to show that the total stays there.
    p->brainletEarning = INT_MAX / 2 + 1;
    Frames(200);
    EXPECT_EQ(p->brainletEarned, INT_MAX);
}

TEST_F(StealTest, ConveyorCarriesEachOfferFromStartToEndAndBack) {
    BrainrotObjectMover* mover = nullptr;
    World::Get().LoadSceneFrom("T", [&](Scene& s) {
        GameObject* go = s.CreateObject("Conveyor");
        mover = go->AddComponent<BrainrotObjectMover>();
        GameObject* a = s.CreateObject("Start");
        GameObject* b = s.CreateObject("End");
        // The belt is 20 units long. At 2 units a second an offer is halfway after five seconds
        // and at the end after ten.
        b->transform()->set_position({20, 0, 0});
        mover->startPoint = a->transform();
        mover->endPoint = b->transform();
        for (int i = 0; i < 6; ++i) mover->brainrotObjects.push_back(s.CreateObject("Offer" + std::to_string(i)));
    });
    Frames(1);
    GameObject* first = mover->brainrotObjects[0].get();
    EXPECT_TRUE(first->activeSelf());
    Frames(60 * 5);
    EXPECT_NEAR(first->transform()->position().x, 10, 0.1);
    int onBelt = 0;
    for (auto& o : mover->brainrotObjects) onBelt += o->activeSelf();
    // Offers leave two seconds apart, so after five seconds those released at about 0, 2 and 4
    // seconds are on the belt.
    EXPECT_EQ(onBelt, 3);
    Frames(60 * 5 + 2);
    EXPECT_FALSE(first->activeSelf());  // at the end after ten seconds, back on the start
    // Being switched off is not enough: the offer must also be moved back, or its next trip would
    // begin at the end point.
    EXPECT_NEAR(first->transform()->position().x, 0, 1e-4);
    Frames(60 * 2 + 10);               // each wait ends at the first frame past it: a frame of drift per release
    EXPECT_TRUE(first->activeSelf());  // released again after the sixth
}

}  // namespace
