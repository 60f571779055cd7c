// The steal-mode player: the buttons and targets of each trigger zone on entering and leaving,
// what carrying changes, zones whose object is gone, the swing's reset, and what is worn at start.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/constants.h"
#include "foundation/player_brainrot.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/player_controller.h"
#include "steal/player_ride_handler.h"
#include "steal/weapon_trigger.h"
#include "support/engine_test.h"

namespace {

using ButtonField = Ref<GameObject> GameManagerSteal::*;

class PlayerControllerTest : public EngineTest {
protected:
    GameManagerSteal* gm = nullptr;
    PlayerController* pc = nullptr;
    PlayerRideHandler* rides = nullptr;
    House* home = nullptr;
    Animator* animator = nullptr;
    Material* body = nullptr;
    Texture* startSkin = nullptr;
    // Kept in the order of creation, with the BuyBrainrot zone first; the test that destroys that
    // zone relies on this when it erases the first entry.
    std::vector<GameObject*> zones;

    GameObject* MakeZone(Scene& s, const std::string& tag) {
        GameObject* z = s.CreateObject(tag + "Zone");
        z->tag = tag;
        z->AddComponent<BoxCollider>()->isTrigger = true;
        zones.push_back(z);
        return z;
    }
    // Reads the tag of each zone until one fits, so a destroyed zone must be taken out of the list
    // first. A tag that was not built throws, which fails the test instead of handing back a null
    // reference.
    Collider& ZoneOf(const std::string& tag) {
        for (GameObject* z : zones)
            if (z->tag == tag) return *z->GetComponent<BoxCollider>();
        throw std::runtime_error("no zone " + tag);
    }

    // A manager with every button, a home of `slots` slots, a player and one zone of every tag.
    void Build(int slots = 2) {
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            gm = s.CreateObject("Manager")->AddComponent<GameManagerSteal>();
            GameObject* houseObject = s.CreateObject("Home");
            home = houseObject->AddComponent<House>();
            home->playerHouse = true;
            for (int i = 0; i < slots; ++i)
                home->brainletSpawnPoints.push_back(s.CreateObject("P" + std::to_string(i), houseObject)->transform());
            gm->playerHouse = home;
            // Goes through the manager's fields by member pointer, giving each its own inactive
            // object. A button that is shown later was therefore switched on by the code under
            // test.
            for (ButtonField f : {&GameManagerSteal::purchaseBrairotButton, &GameManagerSteal::sellBrairotButton,
                                  &GameManagerSteal::collectBrairotCashButton, &GameManagerSteal::stealBrairotButton,
                                  &GameManagerSteal::lockHouseButton, &GameManagerSteal::unlockHouseButton,
                                  &GameManagerSteal::weaponPanel, &GameManagerSteal::rewardButton,
                                  &GameManagerSteal::girlRewardButton, &GameManagerSteal::speedBoosterButton,
                                  &GameManagerSteal::playerRideButton, &GameManagerSteal::MessagePanel}) {
                GameObject* b = s.CreateObject("Button");
                b->SetActive(false);
                gm->*f = b;
            }
            GameObject* player = s.CreateObject("Player");
            player->tag = "Player";
            animator = player->AddComponent<Animator>();
            animator->AddTrigger("AttackTrigger");
            animator->AddBool("IsPicked");
            // The order of these two calls fixes the layer numbers: after the base layer 0, the
            // attack layer is 1 and the pick layer is 2. The swing test checks both before using
            // them as plain numbers.
            animator->AddLayer("Upper Layer");
            animator->AddLayer("Pick Layer");
            rides = player->AddComponent<PlayerRideHandler>();
            pc = player->AddComponent<PlayerController>();
            pc->animator = animator;
            pc->attackClip = AnimationClip::Get("PlayerControllerTestSwing");
            // A length of one second makes the swing's reset easy to time: the attack layer must
            // drop one second after the last press.
            pc->attackClip->length = 1.0f;
            GameObject* model = s.CreateObject("Model", player);
            pc->playerModels.push_back(model);
            pc->playerHands.push_back(s.CreateObject("Hand", model)->transform());
            pc->playerAvatars.push_back(Avatar::Get("TestAvatar"));
            // Placed under the model and not under the hand, so that finding it under the hand
            // later proves that the start moved it.
            pc->weaponParent = s.CreateObject("WeaponParent", model);
            // The weapons and accessories begin hidden, so whatever is visible after the first
            // frame was put on by the start.
            for (int i = 0; i < 3; ++i) {
                GameObject* w = s.CreateObject("W" + std::to_string(i), pc->weaponParent.get());
                w->SetActive(false);
                pc->Weapons.push_back(w);
            }
            for (int i = 0; i < 5; ++i) {
                GameObject* a = s.CreateObject("A" + std::to_string(i), model);
                a->SetActive(false);
                pc->playerAccessories.push_back(a);
            }
            body = Material::Create("PlayerControllerTestBody");
            startSkin = Texture::Get("StartSkin");
            body->set_mainTexture(startSkin);
            pc->playerMat = body;
            for (int i = 0; i < 4; ++i) pc->kidTextures.push_back(Texture::Get("Kid" + std::to_string(i)));

            // Each zone's component has a different number (3, 5, 7 and 4), so a value taken from
            // the wrong zone can't pass for the right one. The StealBrainrot zone gets no such
            // component, which a later test makes use of.
            GameObject* offer = MakeZone(s, "BuyBrainrot");
            offer->AddComponent<BrainletForPurchase>()->brainletId = 3;
            MakeZone(s, "WatchBrainrot")->AddComponent<BrainletForPurchase>()->brainletId = 5;
            MakeZone(s, "SellBrainrot")->AddComponent<PlayerBrainrot>()->brainletId = 7;
            MakeZone(s, "StealBrainrot");
            MakeZone(s, "DropBrainrot");
            MakeZone(s, "Weapon")->AddComponent<WeaponTrigger>()->weaponId = 4;
            MakeZone(s, "Girl");
            MakeZone(s, "SpeedBooster");
            MakeZone(s, "PlayerRide");
            MakeZone(s, "CloseHouse");
            MakeZone(s, "Untagged");
        });
        // Runs the start of the components, where the saved weapon and accessory are put on.
        // Preferences that should count must be written before Build().
        Frames(1);
    }

    // False for an empty reference as well as for a hidden object, so a destroyed button reads as
    // not shown.
    bool Shown(ButtonField f) const { return (gm->*f) && (gm->*f)->activeSelf(); }
};

TEST_F(PlayerControllerTest, EachZoneShowsItsButtonOnEnteringAndHidesItOnLeaving) {
    Build();
    struct Row {
        const char* tag;
        ButtonField button;
    };
    // SellBrainrot stands here twice because that one zone shows two buttons, and each row checks
    // one of them.
    const Row rows[] = {
        {"BuyBrainrot", &GameManagerSteal::purchaseBrairotButton},
        {"WatchBrainrot", &GameManagerSteal::rewardButton},
        {"SellBrainrot", &GameManagerSteal::sellBrairotButton},
        {"SellBrainrot", &GameManagerSteal::collectBrairotCashButton},
        {"StealBrainrot", &GameManagerSteal::stealBrairotButton},
        {"Weapon", &GameManagerSteal::weaponPanel},
        {"Girl", &GameManagerSteal::girlRewardButton},
        {"SpeedBooster", &GameManagerSteal::speedBoosterButton},
        {"PlayerRide", &GameManagerSteal::playerRideButton},
        {"CloseHouse", &GameManagerSteal::unlockHouseButton},  // the door starts locked
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        pc->OnTriggerEnter(ZoneOf(r.tag));
        EXPECT_TRUE(Shown(r.button));
        pc->OnTriggerExit(ZoneOf(r.tag));
        EXPECT_FALSE(Shown(r.button));
    }
    // An unknown tag touches nothing.
    pc->OnTriggerEnter(ZoneOf("Untagged"));
    for (const Row& r : rows) EXPECT_FALSE(Shown(r.button)) << r.tag;
}

TEST_F(PlayerControllerTest, ZonesSetTheManagersTargetsAndLeavingClearsThem) {
    Build();
    pc->OnTriggerEnter(ZoneOf("BuyBrainrot"));
    EXPECT_EQ(gm->currenttriggeredBrainrot, 3);
    // Compares the object itself as well as its number, since the manager keeps both and leaving
    // must clear both.
    EXPECT_EQ(gm->currentBrainlet.get(), ZoneOf("BuyBrainrot").GetComponent<BrainletForPurchase>());
    pc->OnTriggerExit(ZoneOf("BuyBrainrot"));
    EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
    EXPECT_FALSE(gm->currentBrainlet);

    pc->OnTriggerEnter(ZoneOf("SellBrainrot"));
    EXPECT_EQ(gm->currentTriggeredPlayerBrainrot, 7);
    pc->OnTriggerExit(ZoneOf("SellBrainrot"));
    EXPECT_EQ(gm->currentTriggeredPlayerBrainrot, -1);
    EXPECT_FALSE(gm->playerBrainlet);

    // The weapon target falls back to 0, not -1.
    pc->OnTriggerEnter(ZoneOf("Weapon"));
    EXPECT_EQ(gm->currentTriggeredWeapon, 4);
    pc->OnTriggerExit(ZoneOf("Weapon"));
    EXPECT_EQ(gm->currentTriggeredWeapon, 0);
}

TEST_F(PlayerControllerTest, CarryingShowsNoShopOrStealButtonAndKeepsTheStolenTarget) {
    Build();
    // Set directly, without PickBrainRot(), so that the zones are tested apart from the animation
    // and the weapon.
    pc->hasBrainlet = true;
    gm->currentTriggeredStealBrainrot = 9;
    for (const char* tag : {"BuyBrainrot", "WatchBrainrot", "StealBrainrot"}) {
        SCOPED_TRACE(tag);
        pc->OnTriggerEnter(ZoneOf(tag));
        EXPECT_FALSE(Shown(&GameManagerSteal::purchaseBrairotButton));
        EXPECT_FALSE(Shown(&GameManagerSteal::rewardButton));
        EXPECT_FALSE(Shown(&GameManagerSteal::stealBrairotButton));
        EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
    }
    // Entering while carrying doesn't show this button, so it is switched on by hand to prove that
    // leaving hides it all the same.
    gm->stealBrairotButton->SetActive(true);
    pc->OnTriggerExit(ZoneOf("StealBrainrot"));
    EXPECT_FALSE(Shown(&GameManagerSteal::stealBrairotButton));
    // While carrying, this number says what was stolen. If walking out of the steal zone cleared
    // it, nothing would be left to deliver at the drop zone, which is where it goes back to -1.
    EXPECT_EQ(gm->currentTriggeredStealBrainrot, 9);
    pc->OnTriggerEnter(ZoneOf("DropBrainrot"));
    EXPECT_EQ(gm->currentTriggeredStealBrainrot, -1);

    // Not carrying: the drop zone does nothing, leaving a steal zone clears the target.
    pc->hasBrainlet = false;
    gm->currentTriggeredStealBrainrot = 9;
    pc->OnTriggerEnter(ZoneOf("DropBrainrot"));
    EXPECT_EQ(gm->currentTriggeredStealBrainrot, 9);
    pc->OnTriggerExit(ZoneOf("StealBrainrot"));
    EXPECT_EQ(gm->currentTriggeredStealBrainrot, -1);
}

TEST_F(PlayerControllerTest, TheRewardZoneOnlyAsksForAFreeSlot) {
    Build(1);
    // Entering ten times with a single slot shows that the zone just looks for a free place. If it
    // took one, the second round would already find the house full.
    for (int i = 0; i < 10; ++i) {
        pc->OnTriggerEnter(ZoneOf("WatchBrainrot"));
        EXPECT_TRUE(Shown(&GameManagerSteal::rewardButton));
        EXPECT_EQ(gm->currenttriggeredBrainrot, 5);
    }
    EXPECT_TRUE(home->HasFreePoint());
    EXPECT_FALSE(Shown(&GameManagerSteal::MessagePanel));

    // Unlike HasFreePoint(), this call takes the slot it returns, so the house is full from here
    // on.
    EXPECT_EQ(home->GetFreePointIndex(), 0);
    pc->OnTriggerEnter(ZoneOf("WatchBrainrot"));
    // The player never left the zone, so the button and the number 5 from the last round were
    // still set. An entry that finds no slot must take them back, not merely refrain from setting
    // them.
    EXPECT_FALSE(Shown(&GameManagerSteal::rewardButton));
    EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
    EXPECT_FALSE(gm->currentBrainlet);
    EXPECT_TRUE(Shown(&GameManagerSteal::MessagePanel));
    int logged = 0;
    for (const LogLine& l : Log::Lines()) logged += l.text == " No free slot available!";
    EXPECT_EQ(logged, 1);
}

TEST_F(PlayerControllerTest, RideAndDoorZonesFollowTheirState) {
    Build();
    // An index of 0 stands for a ride in use, and the zone then offers no other.
    rides->currentIndex = 0;
    pc->OnTriggerEnter(ZoneOf("PlayerRide"));
    EXPECT_FALSE(Shown(&GameManagerSteal::playerRideButton));

    home->isUnlocked = true;
    pc->OnTriggerEnter(ZoneOf("CloseHouse"));
    EXPECT_TRUE(Shown(&GameManagerSteal::lockHouseButton));
    EXPECT_FALSE(Shown(&GameManagerSteal::unlockHouseButton));
    // The door changes without the player leaving the zone in between, so the second entry has to
    // hide the button of the old state as well as show the new one.
    home->isUnlocked = false;
    pc->OnTriggerEnter(ZoneOf("CloseHouse"));
    EXPECT_FALSE(Shown(&GameManagerSteal::lockHouseButton));
    EXPECT_TRUE(Shown(&GameManagerSteal::unlockHouseButton));
}

TEST_F(PlayerControllerTest, AnOfferDestroyedWhileThePlayerStandsAtItReadsAsNone) {
    Build();
    pc->OnTriggerEnter(ZoneOf("BuyBrainrot"));
    GameObject* offer = ZoneOf("BuyBrainrot").gameObject();
    Destroy(offer);
    // Needed because ZoneOf() would otherwise read the tag of the destroyed object. The offer is
    // the first zone that Build() makes.
    zones.erase(zones.begin());
    Frames(1);
    // The manager was not told about the loss; its reference turns empty by itself once the object
    // is gone.
    EXPECT_FALSE(gm->currentBrainlet);
    // A zone without its component sets no target, but the button still follows the zone.
    gm->currenttriggeredBrainrot = -1;
    pc->OnTriggerEnter(ZoneOf("StealBrainrot"));
    pc->OnTriggerExit(ZoneOf("StealBrainrot"));
    EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
    // A manager gone meanwhile leaves the zones without effect.
    Destroy(gm->gameObject());
    Frames(1);
    // There is nothing left to check a value on, so these two calls pass by returning without a
    // crash or an exception.
    pc->OnTriggerEnter(ZoneOf("Girl"));
    pc->OnTriggerExit(ZoneOf("Girl"));
}

TEST_F(PlayerControllerTest, ASecondSwingKeepsTheAttackLayerUntilOneClipAfterIt) {
    Build();
    ASSERT_EQ(pc->attackLayerIndex, 1);
    ASSERT_EQ(pc->pickLayerIndex, 2);
    pc->Attack();
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    // Six frames of 0.1 seconds put the second press at 0.6, before the first swing's reset at
    // 1.0. The reset must then move to 1.6: at 1.3 the weight is still 1, and at 1.8 it is 0.
    Frames(6, 0.1f);
    pc->Attack();
    EXPECT_EQ(animator->TriggerCount("AttackTrigger"), 2);
    Frames(7, 0.1f);  // 1.3 s after the first press, 0.7 s after the second
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    Frames(5, 0.1f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    // The routine must have ended and not just have set the weight, or a leftover one could switch
    // the layer off in the middle of a later swing.
    EXPECT_FALSE(pc->attackRoutine.IsRunning());

    // Picking up and dropping must undo each other: the weapon is hidden while the hands are full,
    // and the flag and the pick layer's weight go up and down together.
    pc->PickBrainRot();
    EXPECT_FALSE(pc->weaponParent->activeSelf());
    EXPECT_TRUE(animator->GetBool("IsPicked"));
    EXPECT_EQ(animator->GetLayerWeight(2), 1.0f);
    pc->DropBrainRot();
    EXPECT_TRUE(pc->weaponParent->activeSelf());
    EXPECT_FALSE(animator->GetBool("IsPicked"));
    EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
}

TEST_F(PlayerControllerTest, StartWearsTheSavedWeaponAndAccessory) {
    struct Case {
        int accessory;
        int shownAccessory;  // -1: none
        int skin;            // -1: unchanged
    };
    // Numbers 0 and 3 pick an accessory by its index. 15 shows no accessory but changes the skin
    // to kidTextures[1], and 42 fits neither, so the body keeps its first texture.
    for (const Case& c : {Case{0, 0, -1}, Case{3, 3, -1}, Case{15, -1, 1}, Case{42, -1, -1}}) {
        SCOPED_TRACE(c.accessory);
        // The test framework calls this once per test, so it is repeated here to give every case
        // its own set-up.
        SetUp();
        Constants::SetPref(Constants::CurrentWeapon, 2);
        Constants::SetPref(Constants::CurrentAccessory, c.accessory);
        // The list still holds the zones of the previous case's scene, and ZoneOf() would find
        // those before the new ones.
        zones.clear();
        Build();
        EXPECT_TRUE(pc->Weapons[2]->activeSelf());
        EXPECT_FALSE(pc->Weapons[0]->activeSelf());
        // With -1 no index matches, so the same loop also checks that all five are hidden.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pc->playerAccessories[i]->activeSelf(), i == c.shownAccessory) << i;
        EXPECT_EQ(body->mainTexture(), c.skin < 0 ? startSkin : pc->kidTextures[c.skin]);
        EXPECT_EQ(animator->avatar, pc->playerAvatars[0]);
        EXPECT_EQ(pc->weaponParent->transform()->parent(), pc->playerHands[0].get());
    }
    // Out of range: nothing changes; without an ad manager the hero item does nothing.
    pc->ChangeWeapon(9);
    // There are three weapons, 0 to 2. An index of 9 must leave the current one on, rather than
    // hide it and then find nothing to show.
    EXPECT_TRUE(pc->Weapons[2]->activeSelf());
    pc->ChangeWeapon(1);
    EXPECT_TRUE(pc->Weapons[1]->activeSelf());
    EXPECT_FALSE(pc->Weapons[2]->activeSelf());
    pc->OnPress_HeroItem(2);
    // The last case, 42, left the first texture on the body, so a change made by the hero item
    // would be seen here. The direct call after it shows that the same number does work without
    // the ad step.
    EXPECT_EQ(body->mainTexture(), startSkin);
    pc->ChangePlayerTextureWithCharacter(2);
    EXPECT_EQ(body->mainTexture(), pc->kidTextures[2]);
}

}  // namespace
