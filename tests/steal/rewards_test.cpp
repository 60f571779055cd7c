// Steal mode's paid extras on small fixtures: the rewarded brainrot and car (ids from the scene
// data, a full house), what the handlers do without an ad manager, the floor, and the item tabs.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/player_brainrot.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/env_ride.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/items_changer.h"
#include "steal/player_controller.h"
#include "steal/player_ride_handler.h"
#include "steal/purchased_brainrot.h"
#include "steal/rewarded_unlock_object.h"
#include "steal/riding_reward.h"
#include "support/engine_test.h"

namespace {

// The tests here build small scenes in code, call the handlers directly and read the outcome back
// from the world, the log and the preference store. Build loads the scene, runs one frame so that
// the start steps are done, and opens the item panel; the tests begin from that state. Values a
// start must find, such as stored records or watched counts, are written before Build is called.
// The members gm, home and player point into the scene loaded last, so a second Build replaces
// them. Stored preferences outlive a scene load, which is how a test plays leaving the scene and
// starting again.
class StealRewardsTest : public EngineTest {
protected:
    GameManagerSteal* gm = nullptr;
    House* home = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The mode is static, so no scene load sets it anew. The tests that spell out the key
        // PurchasedBrainrots_Brainrot run under this mode.
        GameManagerSteal::CurrentMode = GameMode::Brainrot;
    }
    // A manager with a house of `slots` slots, walking models for ids 0..3 (with both variants),
    // a player, and the item panel with the gameplay camera and controls.
    void Build(int slots, const std::function<void(Scene&)>& more = {}) {
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            // The callback runs twice in one load, here before the manager exists and again at the
            // end, so that a test can place objects on either side of it in creation order. A
            // callback that wants its objects once must notice its second run itself.
            if (more) more(s);
            gm = s.CreateObject("GameManagerSteal")->AddComponent<GameManagerSteal>();
            GameObject* houseObject = s.CreateObject("Home");
            home = houseObject->AddComponent<House>();
            home->playerHouse = true;
            // The position in this list is the slot number that IsPointFree, TakePoint and
            // assignedSlot speak of. Build(2) gives slots 0 and 1, and a third brainrot finds no
            // place.
            for (int i = 0; i < slots; ++i)
                home->brainletSpawnPoints.push_back(s.CreateObject("P" + std::to_string(i), houseObject)->transform());
            gm->playerHouse = home;
            // The index in the array is the brainrot id, so with four entries the ids 0 to 3 are
            // valid and -1 or 4 lie outside. The builder takes id by copy, so it does not depend
            // on the loop variable still being there when it runs.
            for (int id = 0; id < 4; ++id)
                gm->playerPurchasedBrainlet.push_back(
                    World::Get().Template("RewardWalker" + std::to_string(id), [id](GameObject& root) {
                        auto* selector = root.AddComponent<BrainrotSelectorActivator>();
                        // Three models per walker, hidden at first, so that the chosen variant can
                        // be told by its index. The car reward is expected to show index 1.
                        for (int v = 0; v < 3; ++v) {
                            GameObject* model = root.scene()->CreateObject("V" + std::to_string(v), &root);
                            model->SetActive(false);
                            selector->brainRotObject.push_back(model);
                        }
                        root.AddComponent<PurchasedBrainrot>()->brainrotId = id;
                    }));
            // A second set of templates with the same ids, for the brainrots that stand in the
            // house after a load. They carry PlayerBrainrot instead of PurchasedBrainrot, which is
            // why Walkers does not count them.
            for (int id = 0; id < 4; ++id)
                gm->playerBrainlets.push_back(World::Get().Template(
                    "RewardOwned" + std::to_string(id),
                    [id](GameObject& root) { root.AddComponent<PlayerBrainrot>()->brainletId = id; }));
            player = s.CreateObject("Player");
            // Away from the origin, so that a walker that starts at the player cannot be mistaken
            // for one left at a default position.
            player->transform()->set_position({3, 0, 7});
            gm->player = player;
            // Each field gets an object of its own, although they share the name Widget. Switching
            // the panel therefore cannot switch a camera along with it.
            for (Ref<GameObject> GameManagerSteal::*f :
                 {&GameManagerSteal::itemChangePanel, &GameManagerSteal::selectionCam, &GameManagerSteal::playerCam,
                  &GameManagerSteal::playerControls, &GameManagerSteal::MessagePanel})
                gm->*f = s.CreateObject("Widget");
            // Hidden from the start, so that finding it active later means that the message for a
            // full house was shown.
            gm->MessagePanel->SetActive(false);
            gm->floorMat = Material::Create("RewardsTestFloor");
            for (int f = 0; f < 3; ++f)
                gm->floorTexture.push_back(Texture::Get("RewardsTestFloor" + std::to_string(f)));
            gm->floorMat->set_mainTexture(gm->floorTexture[0]);
            gm->rewardButton = s.CreateObject("RewardButton");
            if (more) more(s);
        });
        // The start steps must have run before the panel is opened. After the press PanelOpen
        // holds, and the tests that expect a closed panel rely on that change.
        Frames(1);
        gm->OnPress_Selection();
    }
    // An ad stand of brainrot `id` with its count label.
    static RewardedUnlockObject* MakeStand(Scene& s, const std::string& name, int id) {
        // The object's name ends up in the preference key: a stand named Stand counts under
        // WatchedAds_Stand. A test that stores a count beforehand has to use the same name.
        GameObject* go = s.CreateObject(name);
        go->AddComponent<BrainletForPurchase>()->brainletId = id;
        auto* stand = go->AddComponent<RewardedUnlockObject>();
        stand->id = id;
        stand->currentVideoValue = s.CreateObject(name + "Label")->AddComponent<Text>();
        return stand;
    }
    int Walkers() const { return static_cast<int>(World::Get().FindObjectsOfType<PurchasedBrainrot>().size()); }
    // Open means all three at once: panel and selection camera on, player camera off. A false
    // result says that at least one of them differs, not that every one was switched back.
    bool PanelOpen() const {
        return gm->itemChangePanel->activeSelf() && gm->selectionCam->activeSelf() && !gm->playerCam->activeSelf();
    }
};

TEST_F(StealRewardsTest, AnIdOutsideTheModelArraysReservesNothingAndCreatesNothing) {
    Build(2);
    // The two ids next to the valid range 0 to 3, and the two ends of int, where arithmetic on the
    // id before the range check could overflow.
    for (int bad : {-1, 4, INT_MAX, INT_MIN}) {
        Log::ClearRecord();
        gm->UnlockObject(bad);
        gm->UnlockCar(bad, 0);
        EXPECT_TRUE(Logged("no walking model for brainrot " + std::to_string(bad))) << bad;
        EXPECT_FALSE(Logged("unlocked!")) << bad;
        gm->On_GetBrainrot(bad);  // no ad manager here: nothing either way
    }
    // Both slots still being free shows that the id is checked before a slot is taken; otherwise a
    // slot would stay reserved for a walker that never comes.
    EXPECT_TRUE(home->IsPointFree(0));
    EXPECT_TRUE(home->IsPointFree(1));
    EXPECT_EQ(Walkers(), 0);
    EXPECT_FALSE(gm->MessagePanel->activeSelf());
    EXPECT_TRUE(PanelOpen());
}

TEST_F(StealRewardsTest, TheRewardSendsTheWalkerFromThePlayerToTheLowestFreeSlotAndClosesThePanel) {
    // Stored before Build so that the manager finds it at its start. The record's key is asked
    // from HouseContentsKey below instead of being written out.
    PreferenceStore::SetInt("SelectedMode", 2);
    Build(2);
    // With slot 0 taken by hand the walker has to get slot 1, and the house of two slots is then
    // full for the second half of the test.
    home->TakePoint(0);
    gm->UnlockCar(3, 99);
    ASSERT_EQ(Walkers(), 1);
    PurchasedBrainrot* walker = World::Get().FindObjectOfType<PurchasedBrainrot>();
    EXPECT_EQ(walker->brainrotId, 3);
    EXPECT_EQ(walker->assignedSlot, 1);
    // Recorded as it is sent, so leaving the scene before it arrives keeps the brainrot; its
    // arrival adds no second record.
    EXPECT_TRUE(walker->recorded);
    // A record is the id, a colon, the slot and a semicolon. Slot 0 was taken without a brainrot,
    // so it leaves no entry.
    EXPECT_EQ(PreferenceStore::GetString(GameManagerSteal::HouseContentsKey()), "3:1;");
    EXPECT_EQ(walker->transform()->position(), player->transform()->position());
    EXPECT_EQ(walker->GetComponent<BrainrotSelectorActivator>()->currentActiveObject, 1);  // the car model
    EXPECT_FALSE(home->IsPointFree(1));
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(gm->playerControls->activeSelf());
    EXPECT_TRUE(Logged("GameManagerSteal unlocked!"));

    // The house is full now: the message, the log lines, and the panel stays open.
    gm->OnPress_Selection();
    Log::ClearRecord();
    gm->UnlockObject(0);
    EXPECT_EQ(Walkers(), 1);
    EXPECT_TRUE(gm->MessagePanel->activeSelf());
    EXPECT_TRUE(Logged(" No free slot available!"));
    // This line is expected with a full house too, so it is no proof that a walker was created.
    // The walker count above is what tells the two cases apart.
    EXPECT_TRUE(Logged("GameManagerSteal unlocked!"));
    EXPECT_TRUE(PanelOpen());
}

TEST_F(StealRewardsTest, ARewardedWalkerStillOnItsWayWhenTheSceneIsLeftIsInTheHouseAtTheNextStart) {
    Build(2);
    // Brainrot 2 goes to slot 0 of the empty house, which gives the record 2:0; checked after the
    // restart.
    gm->UnlockObject(2);
    ASSERT_EQ(Walkers(), 1);
    Build(2);  // the scene is left and started again before the walker took a step
    Frames(2);
    EXPECT_EQ(PreferenceStore::GetString("PurchasedBrainrots_Brainrot"), "2:0;");
    EXPECT_FALSE(home->IsPointFree(0));
    EXPECT_TRUE(home->IsPointFree(1));
    std::vector<int> owned;
    // Collects every owned brainrot in slot 0 rather than the first one found, so that a second
    // copy of the same brainrot would make the list differ from the single 2.
    for (PlayerBrainrot* p : World::Get().FindObjectsOfType<PlayerBrainrot>())
        if (p->assignedSlot == 0) owned.push_back(p->brainletId);
    EXPECT_EQ(owned, std::vector<int>{2});
}

TEST_F(StealRewardsTest, WithoutAnAdManagerOnlyTheFreeCoinsComeAndNothingIsStored) {
    PreferenceStore::SetInt("Cash", 50);
    Build(1);
    // The precondition for the rest: the fixture sets no ad manager, so the handlers that wait for
    // an ad have nothing to call.
    ASSERT_FALSE(gm->mediation);
    gm->OnPress_GetCoins();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 150);
    // Neither press may pay, so the cash stays at the 150 reached by the free coins, 50 + 100.
    gm->OnPress_GetCoinsRewarded();
    gm->OnPress_DoubleReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 150);
    gm->OnPress_changerFloor(2);
    gm->OnPress_ModeChange(3);
    EXPECT_FALSE(PreferenceStore::HasKey("SelectedFloor"));
    EXPECT_FALSE(PreferenceStore::HasKey("SelectedMode"));
    // Called directly, past the ad, the reward itself pays 200 and takes the cash from 150 to 350.
    gm->DoubleReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 350);
}

TEST_F(StealRewardsTest, TheFloorShowsTheStoredEntryAndIgnoresOneOutsideTheTextures) {
    Build(1);
    Material* floor = gm->floorMat;
    // The valid entry comes first and moves the floor from texture 0 to texture 2. The three after
    // it lie outside the three textures and must each leave that one in place, so a single check
    // after the loop covers them.
    for (int stored : {2, 3, -1, INT_MAX}) {
        PreferenceStore::SetInt("SelectedFloor", stored);
        gm->FloorChanged();
    }
    EXPECT_EQ(floor->mainTexture(), gm->floorTexture[2]);
}

TEST_F(StealRewardsTest, TheTabsFollowTheModeAndTheWeaponTabShowsFirstAtEveryOpening) {
    // Weapon and hero share one flag because their buttons appear together. Mode 0 adds the
    // brainrot tab, mode 1 the car tab, mode 2 both, and mode 3 shows none of the four.
    struct Case {
        int mode;
        bool weaponAndHero, brainrot, car;
    } cases[] = {{0, true, true, false}, {1, true, false, true}, {2, true, true, true}, {3, false, false, false}};
    for (const Case& c : cases) {
        World::Reset();
        PreferenceStore::CloseDefault();
        PreferenceStore::SetInt("SelectedMode", c.mode);
        ItemsChanger* tabs = nullptr;
        GameObject* root = nullptr;
        World::Get().LoadSceneFrom("Tabs", [&](Scene& s) {
            root = s.CreateObject("ItemPanel");
            // Inactive while the scene is built, so the panel is first opened in the loop below,
            // when the button and panel fields have been filled.
            root->SetActive(false);
            tabs = root->AddComponent<ItemsChanger>();
            for (Ref<GameObject> ItemsChanger::*f : {&ItemsChanger::weaponButton, &ItemsChanger::carButton,
                                                     &ItemsChanger::brainrotButton, &ItemsChanger::heroButton}) {
                GameObject* b = s.CreateObject("Tab", root);
                b->SetActive(false);
                tabs->*f = b;
            }
            for (Ref<GameObject> ItemsChanger::*f : {&ItemsChanger::weaponPanel, &ItemsChanger::carPanel,
                                                     &ItemsChanger::brainrotPanel, &ItemsChanger::heroPanel})
                tabs->*f = s.CreateObject("Panel", root);
        });
        // The first round closes the panel with the hero tab showing. Only the second round can
        // tell that an opening goes back to the weapon tab instead of keeping the last one.
        for (int open = 0; open < 2; ++open) {
            root->SetActive(true);
            Frames(1);
            EXPECT_TRUE(tabs->weaponPanel->activeSelf()) << c.mode;
            EXPECT_FALSE(tabs->heroPanel->activeSelf()) << c.mode;
            tabs->OnPress_Panel(tabs->heroPanel.get());
            EXPECT_TRUE(tabs->heroPanel->activeSelf());
            EXPECT_FALSE(tabs->weaponPanel->activeSelf());
            root->SetActive(false);
        }
        // Any other mode leaves the tabs as the scene has them (all hidden here).
        EXPECT_EQ(tabs->weaponButton->activeSelf(), c.weaponAndHero) << c.mode;
        EXPECT_EQ(tabs->heroButton->activeSelf(), c.weaponAndHero) << c.mode;
        EXPECT_EQ(tabs->brainrotButton->activeSelf(), c.brainrot) << c.mode;
        EXPECT_EQ(tabs->carButton->activeSelf(), c.car) << c.mode;
    }
}

TEST_F(StealRewardsTest, AFullStandSendsItsBrainrotOnlyAfterTheHouseLoadInEveryStartOrder) {
    for (StartOrder order : {StartOrder::Forward, StartOrder::Reverse, StartOrder::Shuffle}) {
        WorldSettings ws;
        ws.startOrder = order;
        // The start order is passed in through Reset, so it has to be chosen before the scene is
        // built.
        World::Reset(ws);
        PreferenceStore::CloseDefault();
        // Slots 0 and 1 belong to saved brainrots, which leaves 2 and 3 for the two stands. A
        // stand that sent its brainrot before this record was loaded would find slot 0 free and
        // take it.
        PreferenceStore::SetString("PurchasedBrainrots_Brainrot", "2:0;3:1;");
        PreferenceStore::SetInt("WatchedAds_StandA", 3);
        // More than the three ads needed. The stand counts as full all the same, and its label is
        // expected to read 5 / 3, without a cap.
        PreferenceStore::SetInt("WatchedAds_StandB", 5);
        std::vector<RewardedUnlockObject*> stands;
        // Counts the callback's two runs: the first makes StandA, the second StandB, both with
        // brainrot 1.
        int built = 0;
        // One stand is created before the manager, one after it.
        Build(4, [&](Scene& s) { stands.push_back(MakeStand(s, built++ == 0 ? "StandA" : "StandB", 1)); });
        Frames(1);
        // Maps an id to its slot, with -1 for an id not found. Both stands send id 1, so that
        // entry keeps just one of their slots; this is why the stands are checked through
        // IsPointFree and the record instead.
        std::vector<int> slotOfId(4, -1);
        for (PurchasedBrainrot* w : World::Get().FindObjectsOfType<PurchasedBrainrot>())
            slotOfId[static_cast<std::size_t>(w->brainrotId)] = w->assignedSlot;
        for (PlayerBrainrot* p : World::Get().FindObjectsOfType<PlayerBrainrot>())
            slotOfId[static_cast<std::size_t>(p->brainletId)] = p->assignedSlot;
        EXPECT_EQ(slotOfId[2], 0) << static_cast<int>(order);
        EXPECT_EQ(slotOfId[3], 1) << static_cast<int>(order);
        EXPECT_FALSE(home->IsPointFree(2));
        EXPECT_FALSE(home->IsPointFree(3));
        for (RewardedUnlockObject* stand : stands) {
            EXPECT_FALSE(stand->gameObject()->activeSelf());
            EXPECT_FALSE(stand->currentVideoValue->gameObject()->activeSelf());
        }
        EXPECT_EQ(stands[1]->currentVideoValue->text, "5 / 3");
        // The saved records keep their slots; the stands' brainrots were recorded as they were sent.
        EXPECT_EQ(PreferenceStore::GetString("PurchasedBrainrots_Brainrot"), "2:0;3:1;1:2;1:3;");
    }
}

TEST_F(StealRewardsTest, AStandFinishedWhileThePlayerStandsInItsZoneDisarmsTheRewardButtonAtOnce) {
    RewardedUnlockObject* stand = nullptr;
    RewardedUnlockObject* other = nullptr;
    Build(3, [&](Scene& s) {
        // The first run made both stands, so the second one leaves. Making them again would
        // redirect the pointers to stands with the same names and keys.
        if (stand) return;
        stand = MakeStand(s, "Stand", 1);
        other = MakeStand(s, "Other", 2);
    });
    Frames(1);
    EXPECT_EQ(stand->saveKey, "WatchedAds_Stand");
    EXPECT_EQ(stand->currentVideoValue->text, "0 / 3");
    // Sets by hand what the manager holds while the player stands in a zone: the target, its id
    // and the visible button. No physics step is needed, so the checks can follow in the same
    // call.
    auto enterZone = [&](RewardedUnlockObject* at) {
        gm->currentBrainlet = at->GetComponent<BrainletForPurchase>();
        gm->currenttriggeredBrainrot = at->id;
        gm->rewardButton->SetActive(true);
    };
    // Counting for the other stand leaves this one's zone state alone.
    enterZone(stand);
    other->OnRewardedWatched();
    EXPECT_EQ(gm->currentBrainlet.get(), stand->GetComponent<BrainletForPurchase>());
    stand->OnRewardedWatched();
    stand->OnRewardedWatched();
    EXPECT_EQ(stand->currentVideoValue->text, "2 / 3");
    EXPECT_TRUE(gm->rewardButton->activeSelf());
    EXPECT_EQ(Walkers(), 0);

    // The third: in the same call, before any physics step could report the zone's leave, the
    // button is hidden and the target cleared, so no further press can count for this stand.
    stand->OnRewardedWatched();
    EXPECT_EQ(Walkers(), 1);
    EXPECT_FALSE(stand->gameObject()->activeSelf());
    EXPECT_FALSE(gm->rewardButton->activeSelf());
    EXPECT_FALSE(gm->currentBrainlet);
    EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
    EXPECT_EQ(stand->currentVideoValue->text, "3 / 3");
    EXPECT_EQ(PreferenceStore::GetInt("WatchedAds_Stand"), 3);
    EXPECT_TRUE(Logged("Stand Ads Watched: 3"));
    EXPECT_TRUE(Logged("Stand unlocked!"));
    // The house was empty, so the walker gets slot 0. It starts at the stand, unlike the rewarded
    // walker, which starts at the player.
    PurchasedBrainrot* walker = World::Get().FindObjectOfType<PurchasedBrainrot>();
    EXPECT_EQ(walker->assignedSlot, 0);
    EXPECT_EQ(walker->transform()->position(), stand->transform()->position());

    // The other stand, still counting, is untouched by this one's finish.
    enterZone(other);
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_EQ(other->currentVideoValue->text, "1 / 3");
}

TEST_F(StealRewardsTest, AStandWhoseIdHasNoWalkingModelReservesNothingAndStays) {
    RewardedUnlockObject* stand = nullptr;
    // The count is full before the scene starts, so the stand already meets its missing model at
    // the start, and again when one more ad is watched.
    PreferenceStore::SetInt("WatchedAds_BadStand", 3);
    Build(2, [&](Scene& s) {
        if (!stand) stand = MakeStand(s, "BadStand", 7);
    });
    Frames(1);
    stand->OnRewardedWatched();
    EXPECT_TRUE(Logged("no walking model for brainrot 7"));
    EXPECT_FALSE(Logged("unlocked!"));
    EXPECT_TRUE(home->IsPointFree(0));
    EXPECT_TRUE(home->IsPointFree(1));
    EXPECT_EQ(Walkers(), 0);
    EXPECT_TRUE(stand->gameObject()->activeSelf());
    // The ad is still counted, 3 + 1 = 4, although nothing could be unlocked.
    EXPECT_EQ(PreferenceStore::GetInt("WatchedAds_BadStand"), 4);
}

TEST_F(StealRewardsTest, ARideZoneNamesItsRideToTheRideOfferOnlyWhileThePlayerIsNotRiding) {
    PlayerController* pc = nullptr;
    PlayerRideHandler* rides = nullptr;
    RidingReward* offer = nullptr;
    BoxCollider* zones[3] = {};
    Build(1, [&](Scene& s) {
        // Guards against the callback's second run, which would create a second player and a
        // second offer.
        if (pc) return;
        GameObject* p = s.CreateObject("RidePlayer");
        rides = p->AddComponent<PlayerRideHandler>();
        pc = p->AddComponent<PlayerController>();
        offer = s.CreateObject("Offers")->AddComponent<RidingReward>();
        offer->Img = s.CreateObject("Badge");
        for (int i = 0; i < 3; ++i) {
            GameObject* z = s.CreateObject("RideZone");
            z->tag = "PlayerRide";
            zones[i] = z->AddComponent<BoxCollider>();
            zones[i]->isTrigger = true;
            if (i < 2) z->AddComponent<EnvRide>()->rideIndex = 2 + 3 * i;  // rides 2 and 5; the last has none
        }
    });
    gm->playerRideButton = gm->rewardButton;  // any hidden object serves as the button here
    gm->playerRideButton->SetActive(false);
    // Nothing above hands the offer to the player controller, so the static Instance is checked to
    // be this one before a zone is entered.
    ASSERT_EQ(RidingReward::Instance.get(), offer);
    EXPECT_EQ(offer->currentRideIndex, -1);
    // Hidden by hand, so that the badge being active after the first zone is the zone's doing.
    offer->Img->SetActive(false);

    pc->OnTriggerEnter(*zones[0]);
    EXPECT_EQ(offer->currentRideIndex, 2);
    EXPECT_TRUE(offer->Img->activeSelf());
    EXPECT_TRUE(gm->playerRideButton->activeSelf());

    // Riding: no button, the index and the badge stay as they are.
    offer->Img->SetActive(false);
    // Setting the index is enough to count as riding here; no ride has to be started. Putting it
    // back to -1 below ends that state.
    rides->currentIndex = 2;
    pc->OnTriggerEnter(*zones[1]);
    EXPECT_EQ(offer->currentRideIndex, 2);
    EXPECT_FALSE(offer->Img->activeSelf());
    rides->currentIndex = -1;

    // A ride zone without its ride number shows the button and names nothing.
    pc->OnTriggerEnter(*zones[2]);
    EXPECT_EQ(offer->currentRideIndex, 2);
    EXPECT_FALSE(offer->Img->activeSelf());
    // The zone that was ignored during the ride is entered once more and now names ride 5, so it
    // was the riding that held it back and not the zone.
    pc->OnTriggerEnter(*zones[1]);
    EXPECT_EQ(offer->currentRideIndex, 5);
}

}  // namespace
