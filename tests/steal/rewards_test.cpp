// Steal mode's paid extras on small fixtures: the rewarded brainrot and car (ids from the scene
// data, a full house), what the handlers do without an ad manager, the floor, and the item tabs.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/items_changer.h"
#include "steal/purchased_brainrot.h"

namespace {

bool Logged(const std::string& text) {
    for (const LogLine& l : Log::Lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

class StealRewardsTest : public ::testing::Test {
protected:
    GameManagerSteal* gm = nullptr;
    House* home = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        World::Reset();
        Log::ClearRecord();
        PreferenceStore::CloseDefault();
        GameManagerSteal::CurrentMode = GameMode::Brainrot;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    // A manager with a house of `slots` slots, walking models for ids 0..3 (with both variants),
    // a player, and the item panel with the gameplay camera and controls.
    void Build(int slots) {
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            gm = s.CreateObject("GameManagerSteal")->AddComponent<GameManagerSteal>();
            GameObject* houseObject = s.CreateObject("Home");
            home = houseObject->AddComponent<House>();
            home->playerHouse = true;
            for (int i = 0; i < slots; ++i)
                home->brainletSpawnPoints.push_back(s.CreateObject("P" + std::to_string(i), houseObject)->transform());
            gm->playerHouse = home;
            for (int id = 0; id < 4; ++id)
                gm->playerPurchasedBrainlet.push_back(World::Get().Template("RewardWalker" + std::to_string(id), [id](GameObject& root) {
                    auto* selector = root.AddComponent<BrainrotSelectorActivator>();
                    for (int v = 0; v < 3; ++v) {
                        GameObject* model = root.scene()->CreateObject("V" + std::to_string(v), &root);
                        model->SetActive(false);
                        selector->brainRotObject.push_back(model);
                    }
                    root.AddComponent<PurchasedBrainrot>()->brainrotId = id;
                }));
            player = s.CreateObject("Player");
            player->transform()->set_position({3, 0, 7});
            gm->player = player;
            for (Ref<GameObject> GameManagerSteal::*f : {&GameManagerSteal::itemChangePanel, &GameManagerSteal::selectionCam,
                                                          &GameManagerSteal::playerCam, &GameManagerSteal::playerControls,
                                                          &GameManagerSteal::MessagePanel})
                gm->*f = s.CreateObject("Widget");
            gm->MessagePanel->SetActive(false);
            gm->floorMat = Material::Create("RewardsTestFloor");
            for (int f = 0; f < 3; ++f) gm->floorTexture.push_back(Texture::Get("RewardsTestFloor" + std::to_string(f)));
            gm->floorMat->set_mainTexture(gm->floorTexture[0]);
        });
        Frames(1);
        gm->OnPress_Selection();
    }
    int Walkers() const { return static_cast<int>(World::Get().FindObjectsOfType<PurchasedBrainrot>().size()); }
    bool PanelOpen() const { return gm->itemChangePanel->activeSelf() && gm->selectionCam->activeSelf() && !gm->playerCam->activeSelf(); }
};

TEST_F(StealRewardsTest, AnIdOutsideTheModelArraysReservesNothingAndCreatesNothing) {
    Build(2);
    for (int bad : {-1, 4, INT_MAX, INT_MIN}) {
        Log::ClearRecord();
        gm->UnlockObject(bad);
        gm->UnlockCar(bad, 0);
        EXPECT_TRUE(Logged("no walking model for brainrot " + std::to_string(bad))) << bad;
        EXPECT_FALSE(Logged("unlocked!")) << bad;
        gm->On_GetBrainrot(bad);  // no ad manager here: nothing either way
    }
    EXPECT_TRUE(home->IsPointFree(0));
    EXPECT_TRUE(home->IsPointFree(1));
    EXPECT_EQ(Walkers(), 0);
    EXPECT_FALSE(gm->MessagePanel->activeSelf());
    EXPECT_TRUE(PanelOpen());
}

TEST_F(StealRewardsTest, TheRewardSendsTheWalkerFromThePlayerToTheLowestFreeSlotAndClosesThePanel) {
    PreferenceStore::SetInt("SelectedMode", 2);
    Build(2);
    home->TakePoint(0);
    gm->UnlockCar(3, 99);
    ASSERT_EQ(Walkers(), 1);
    PurchasedBrainrot* walker = World::Get().FindObjectOfType<PurchasedBrainrot>();
    EXPECT_EQ(walker->brainrotId, 3);
    EXPECT_EQ(walker->assignedSlot, 1);
    EXPECT_FALSE(walker->recorded);  // recorded when it arrives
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
    EXPECT_TRUE(Logged("GameManagerSteal unlocked!"));
    EXPECT_TRUE(PanelOpen());
}

TEST_F(StealRewardsTest, WithoutAnAdManagerOnlyTheFreeCoinsComeAndNothingIsStored) {
    PreferenceStore::SetInt("Cash", 50);
    Build(1);
    ASSERT_FALSE(gm->mediation);
    gm->OnPress_GetCoins();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 150);
    gm->OnPress_GetCoinsRewarded();
    gm->OnPress_DoubleReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 150);
    gm->OnPress_changerFloor(2);
    gm->OnPress_ModeChange(3);
    EXPECT_FALSE(PreferenceStore::HasKey("SelectedFloor"));
    EXPECT_FALSE(PreferenceStore::HasKey("SelectedMode"));
    gm->DoubleReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 350);
}

TEST_F(StealRewardsTest, TheFloorShowsTheStoredEntryAndIgnoresOneOutsideTheTextures) {
    Build(1);
    Material* floor = gm->floorMat;
    for (int stored : {2, 3, -1, INT_MAX}) {
        PreferenceStore::SetInt("SelectedFloor", stored);
        gm->FloorChanged();
    }
    EXPECT_EQ(floor->mainTexture(), gm->floorTexture[2]);
}

TEST_F(StealRewardsTest, TheTabsFollowTheModeAndTheWeaponTabShowsFirstAtEveryOpening) {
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

}  // namespace
