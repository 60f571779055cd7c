// The three item screens of the menu: paging that wraps, buying for coins, unlocking by reward,
// the shared hero/weapon flags, the kid textures of the accessory screen, and a damaged store.
#include <climits>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "menu/car_selections.h"
#include "menu/character_selection.h"
#include "menu/hero_selection.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"

namespace {

class ItemScreensTest : public EngineTest {
protected:
    // A screen with `count` items priced 100, 200, ... on an inactive panel; shown by Open.
    template <class Screen>
    Screen* Make(int count) {
        Screen* screen = nullptr;
        World::Get().LoadSceneFrom("Items", [&](Scene& s) {
            GameObject* panel = s.CreateObject("Panel");
            panel->SetActive(false);
            screen = panel->AddComponent<Screen>();
            auto child = [&](const std::string& name) { return s.CreateObject(name, panel); };
            screen->SelectBtn = child("Select");
            screen->BuyBtn = child("Buy");
            screen->watchVideo = child("Video");
            screen->NoCash = child("NoCash");
            screen->PriceText = child("Price")->template AddComponent<Text>();
            screen->MyCash = child("MyCash")->template AddComponent<Text>();
            for (int i = 0; i < count; ++i) {
                screen->CarModle.push_back(child("Model" + std::to_string(i)));
                screen->ShovelParticle.push_back(child("Effect" + std::to_string(i)));
                screen->Price.push_back(100 * (i + 1));
            }
            if constexpr (std::is_same_v<Screen, CarSelections>) {
                screen->playerModel = child("Kid");
                screen->kidMat = Material::Create("KidBody");
                for (int k = 0; k < 4; ++k) screen->kidTextures.push_back(Texture::Get("Kid" + std::to_string(k)));
            } else {
                screen->characterObject = child("Character");
            }
            if constexpr (std::is_same_v<Screen, HeroSelection>) {
                screen->playerMat = Material::Create("Body");
                for (int i = 0; i < count; ++i)
                    screen->playerTexture.push_back(Texture::Get("Hero" + std::to_string(i)));
            }
        });
        World::Get().Frame(1.0f / 60.0f);
        return screen;
    }
    static void Open(Component* screen, bool on = true) { screen->gameObject()->SetActive(on); }

    // "S" confirm shown, "B" buy and video shown, then the shown models by index.
    template <class Screen>
    static std::string Shown(const Screen* s) {
        std::string out = s->SelectBtn->activeSelf() ? "S" : "";
        if (s->BuyBtn->activeSelf() && s->watchVideo->activeSelf()) out += "B";
        if (s->NoCash->activeSelf()) out += "!";
        for (std::size_t i = 0; i < s->CarModle.size(); ++i)
            if (s->CarModle[i]->activeSelf()) out += " " + std::to_string(i);
        return out;
    }
};

TEST_F(ItemScreensTest, PagingWrapsAtBothEndsOnEveryScreen) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {{2, true, 0}, {0, false, 2}, {1, true, 2}, {1, false, 0}, {0, true, 1}, {2, false, 1}};
    auto run = [&]<class Screen>(Screen* s, const std::string& currentKey) {
        for (const Case& c : cases) {
            Open(s, false);
            Constants::SetPref(currentKey, c.from);
            Open(s);
            c.next ? s->NextModleBtn() : s->PreviousModleBtn();
            EXPECT_EQ(s->ModleNum, c.to) << c.from << (c.next ? " next" : " previous");
            // item 0 is owned; the others are for sale at their price
            EXPECT_EQ(Shown(s), (c.to == 0 ? "S " : "B ") + std::to_string(c.to)) << c.from;
            EXPECT_TRUE(s->ShovelParticle[static_cast<std::size_t>(c.to)]->activeSelf());
            EXPECT_FALSE(s->ShovelParticle[static_cast<std::size_t>(c.from)]->activeSelf());
            if (c.to != 0) {
                EXPECT_EQ(s->PriceText->text, std::to_string(100 * (c.to + 1)));
            }
        }
    };
    run(Make<HeroSelection>(3), Constants::CurrentWeapon);
    run(Make<CharacterSelection>(3), Constants::CurrentWeapon);
    run(Make<CarSelections>(3), Constants::CurrentAccessory);
}

TEST_F(ItemScreensTest, HeroPagingPutsTheHeroTextureOnThePlayerMaterial) {
    HeroSelection* s = Make<HeroSelection>(3);
    Open(s);
    EXPECT_EQ(s->playerMat->mainTexture(), s->playerTexture[0]);
    s->PreviousModleBtn();
    EXPECT_EQ(s->playerMat->mainTexture(), s->playerTexture[2]);
    s->NextModleBtn();
    EXPECT_EQ(s->playerMat->mainTexture(), s->playerTexture[0]);
    Open(s, false);
    EXPECT_FALSE(s->characterObject->activeSelf());
}

TEST_F(ItemScreensTest, BuyingNeedsMoreCoinsThanThePriceAndNeverWraps) {
    struct Case {
        int cash;
        int price;
        bool bought;
        int cashAfter;
    };
    const Case cases[] = {
        {200, 200, false, 200},  // equal is not enough
        {201, 200, true, 1},     // one coin more leaves one
        {0, 200, false, 0},
        {INT_MAX, -10, true, INT_MAX},  // a damaged price never wraps the balance
        {INT_MIN, INT_MIN, false, INT_MIN},
    };
    auto run = [&]<class Screen>(Screen* s, const std::string& unlockKey) {
        for (const Case& c : cases) {
            PreferenceStore::DeleteKey(unlockKey + "1");
            Open(s, false);
            Constants::SetPref(Constants::Cash, c.cash);
            Open(s);
            s->NextModleBtn();
            s->Price[1] = c.price;
            s->Buy();
            EXPECT_EQ(Constants::Getprefs(Constants::Cash), c.cashAfter) << c.cash << " " << c.price;
            EXPECT_EQ(Constants::Getprefs(unlockKey + "1"), c.bought ? 1 : 0) << c.cash;
            EXPECT_EQ(Shown(s), c.bought ? "S 1" : "B! 1") << c.cash;
            // the balance label keeps what it showed on enable
            EXPECT_EQ(s->MyCash->text, std::to_string(c.cash));
            s->NextModleBtn();  // paging hides the notice again
            EXPECT_FALSE(s->NoCash->activeSelf());
        }
    };
    run(Make<HeroSelection>(3), "WeaponUnlocked");
    run(Make<CharacterSelection>(3), "WeaponUnlocked");
    run(Make<CarSelections>(3), "AccessoryUnlocked");
}

TEST_F(ItemScreensTest, HeroAndWeaponShareOwnershipAndTheStoredIndex) {
    HeroSelection* hero = Make<HeroSelection>(6);
    Constants::SetPref(Constants::Cash, 10000);
    Open(hero);
    EXPECT_EQ(Constants::Getprefs("WeaponUnlocked0"), 1);
    hero->NextModleBtn();
    hero->NextModleBtn();
    hero->Buy();
    hero->CarSelect();  // no menu handler here: stored, and a warning instead of the next panel
    EXPECT_EQ(Constants::Getprefs(Constants::CurrentWeapon), 2);
    EXPECT_EQ(Warnings("no menu handler"), 1);

    CharacterSelection* weapon = Make<CharacterSelection>(6);
    Open(weapon);
    EXPECT_EQ(Shown(weapon), "S 2");  // opened at the hero's index, already owned
    weapon->NextModleBtn();
    weapon->NextModleBtn();
    EXPECT_EQ(Shown(weapon), "B 4");
    weapon->CarSelect();
    EXPECT_EQ(Constants::Getprefs(Constants::CurrentWeapon), 4);
}

TEST_F(ItemScreensTest, AStoredItemOutsideTheRowShowsItemZeroWithAWarning) {
    for (int stored : {3, 99, -1, INT_MIN, INT_MAX}) {
        Log::ClearRecord();
        Constants::SetPref(Constants::CurrentWeapon, stored);
        Constants::SetPref(Constants::CurrentAccessory, stored);
        CharacterSelection* weapon = Make<CharacterSelection>(3);
        Open(weapon);
        EXPECT_EQ(weapon->ModleNum, 0) << stored;
        EXPECT_EQ(Shown(weapon), "S 0") << stored;
        CarSelections* accessory = Make<CarSelections>(3);
        Open(accessory);
        EXPECT_EQ(Shown(accessory), "S 0") << stored;
        EXPECT_EQ(Warnings("showing item 0"), 2) << stored;
    }
    // A direct pick outside the row is refused and changes nothing.
    CarSelections* accessory = Make<CarSelections>(3);
    Constants::SetPref(Constants::CurrentAccessory, 1);
    Open(accessory);
    for (int bad : {3, -1, INT_MAX}) {
        accessory->OnPress_SelectAccessory(bad);
        accessory->OnPress_UnlockAccessory(bad);
        EXPECT_EQ(Constants::Getprefs(Constants::CurrentAccessory), 1) << bad;
        EXPECT_EQ(Shown(accessory), "B 1") << bad;
    }
}

TEST_F(ItemScreensTest, KidTexturesFollowThePagingAndTheKeepRules) {
    CarSelections* s = Make<CarSelections>(18);
    Material* kid = s->kidMat;
    Texture* before = Texture::Get("Untouched");
    kid->set_mainTexture(before);
    Constants::SetPref(Constants::CurrentAccessory, 3);
    Open(s);
    EXPECT_EQ(kid->mainTexture(), before);  // keep rule: accessory 3 leaves the material alone
    s->OnPress_SelectAccessory(16);
    EXPECT_EQ(kid->mainTexture(), s->kidTextures[2]);
    s->NextModleBtn();
    EXPECT_EQ(kid->mainTexture(), s->kidTextures[3]);
    s->NextModleBtn();  // wraps to 0: paging rule gives entry 0
    EXPECT_EQ(s->ModleNum, 0);
    EXPECT_EQ(kid->mainTexture(), s->kidTextures[0]);
    EXPECT_TRUE(s->playerModel->activeSelf());

    // A direct pick of an accessory not owned stores it and offers it for sale.
    kid->set_mainTexture(before);
    s->OnPress_SelectAccessory(5);
    EXPECT_EQ(Constants::Getprefs(Constants::CurrentAccessory), 5);
    EXPECT_EQ(Shown(s), "B 5");
    EXPECT_EQ(kid->mainTexture(), before);
}

TEST_F(ItemScreensTest, TheRewardOwnsTheShownItemAndAGoneScreenDoesNothing) {
    // Without an ad manager (or offline) the unlock buttons ask for nothing.
    CarSelections* accessory = Make<CarSelections>(3);
    Open(accessory);
    accessory->NextModleBtn();
    accessory->OnPress_UnlockShovel();
    EXPECT_EQ(Shown(accessory), "B 1");

    // The accessory reward owns and picks the item shown when it arrives.
    accessory->NextModleBtn();
    accessory->Unlock_Car();
    EXPECT_EQ(Constants::Getprefs("AccessoryUnlocked2"), 1);
    EXPECT_EQ(Constants::Getprefs(Constants::CurrentAccessory), 2);
    EXPECT_EQ(Shown(accessory), "S 2");

    // The weapon reward only owns it.
    CharacterSelection* weapon = Make<CharacterSelection>(3);
    Open(weapon);
    weapon->PreviousModleBtn();
    weapon->Unlock_Car();
    EXPECT_EQ(Constants::Getprefs("WeaponUnlocked2"), 1);
    EXPECT_EQ(Constants::Getprefs(Constants::CurrentWeapon), 0);
    EXPECT_EQ(Shown(weapon), "S 2");

    // A reward that arrives after its screen is gone does nothing.
    HeroSelection* hero = Make<HeroSelection>(3);
    Open(hero);
    hero->NextModleBtn();
    Ads_Manager::RewardUserDelegate reward(hero, &HeroSelection::Unlock_Car);
    Destroy(hero->gameObject());
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(reward.OwnerAlive());
    reward();
    EXPECT_EQ(Constants::Getprefs("WeaponUnlocked1"), 0);
}

}  // namespace
