// The plant-mode player: what the hands hold (weapon, seed or brainrot, one at a time) and the
// hold pose, the zones, and indexes from the store or a button that name no
// model.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "plant/player_controller_plant.h"
#include "plant_fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/render.h"

namespace {

using namespace plant_test;

class PlantPlayer : public PlantTest {
protected:
    PlantScene p;
    PlayerControllerPlant* pc = nullptr;
    Animator* animator = nullptr;
    GameObject* attackButton = nullptr;
    std::vector<GameObject*> zones;

    // The fixture's scene, with the player's animator, three weapons, two seeds, two hand bones
    // (one per weapon number 0 and 1; 2 has none), an accessory and two skins.
    void SetUp() override {
        PlantTest::SetUp();
        World::Get().LoadSceneFrom("PlantPlayer", [&](Scene& s) {
            p = Build(s);
            pc = p.hands;
            GameObject* player = pc->gameObject();
            animator = player->AddComponent<Animator>();
            animator->AddBool("IsHold");
            animator->AddTrigger("AttackTrigger");
            animator->AddLayer("Upper Layer");
            animator->AddLayer("Hold Layer");
            pc->animator = animator;
            AnimationClip* clip = AnimationClip::Get("PlantPlayerTestSwing");
            clip->length = 0.5f;
            pc->attackClip = clip;
            GameObject* body = s.CreateObject("Body", player);
            pc->playerModels.push_back(body);
            pc->playerAvatars.push_back(Avatar::Get("TestAvatar"));
            for (int h = 0; h < 2; ++h)
                pc->playerHands.push_back(s.CreateObject("Hand" + std::to_string(h), body)->transform());
            GameObject* weapons = s.CreateObject("WeaponParent", player);
            weapons->SetActive(false);
            pc->weaponParent = weapons;
            for (int w = 0; w < 3; ++w) {
                pc->Weapons.push_back(s.CreateObject("Weapon" + std::to_string(w), weapons));
                pc->Weapons.back()->SetActive(false);
            }
            GameObject* seeds = s.CreateObject("SeedParent", player);
            pc->seedParent = seeds->transform();
            for (int i = 0; i < 2; ++i) {
                pc->seeds.push_back(s.CreateObject("Seed" + std::to_string(i), seeds));
                pc->seeds.back()->SetActive(false);
            }
            GameObject* holder = s.CreateObject("BrainrotParent", player);
            holder->transform()->set_localPosition({0, 1, 1});
            pc->brainrotParent = holder->transform();
            for (const Ref<GameObject>& model : p.gm->playerEquippedBrainrots)
                model->transform()->SetParent(holder->transform());
            pc->playerAccessories.push_back(s.CreateObject("Accessory0", body));
            pc->playerAccessories.back()->SetActive(false);
            pc->playerMat = Material::Get("PlantPlayerTestBody");
            pc->kidTextures = {Texture::Get("PlantTestSkin0"), Texture::Get("PlantTestSkin1")};
            attackButton = s.CreateObject("AttackButton");
            attackButton->SetActive(false);
            pc->attackButton = attackButton;
            for (const char* tag : {"DropBrainrot", "PlantShop", "SellShop", "PlantGrowArea"}) {
                GameObject* z = s.CreateObject(std::string(tag) + "Zone");
                z->tag = tag;
                z->AddComponent<BoxCollider>()->isTrigger = true;
                zones.push_back(z);
            }
            zones[0]->transform()->SetParent(p.points[0]->transform(), false);
        });
        Frames(1);
    }

    Collider& Zone(const std::string& tag) {
        for (GameObject* z : zones)
            if (z->tag == tag) return *z->GetComponent<BoxCollider>();
        throw std::runtime_error("no zone " + tag);
    }
    std::string Shown(const std::vector<Ref<GameObject>>& models) const {
        std::string out;
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) out += std::to_string(i);
        return out;
    }
    bool Holding() const {
        return animator->GetBool("IsHold") && animator->GetLayerWeight(animator->GetLayerIndex("Hold Layer")) == 1;
    }
    bool Empty() const {
        return !animator->GetBool("IsHold") && animator->GetLayerWeight(animator->GetLayerIndex("Hold Layer")) == 0;
    }
};

TEST_F(PlantPlayer, NothingIsPutOnBeforeTheFirstFrame) {
    EXPECT_FALSE(pc->hasWeapon);
    EXPECT_FALSE(pc->weaponParent->activeSelf());
    EXPECT_EQ(Shown(pc->Weapons), "");
    EXPECT_EQ(Shown(pc->playerAccessories), "");
    EXPECT_EQ(pc->gameManager.get(), p.gm);
    EXPECT_EQ(pc->holdLayerIndex, animator->GetLayerIndex("Hold Layer"));
}

TEST_F(PlantPlayer, TheHandsHoldOneThingAtATime) {
    PreferenceStore::SetInt(Constants::CurrentWeapon, 1);
    GameManagerPlant& gm = *p.gm;

    // The weapon comes out with its saved model and the attack button.
    pc->OnClickWeapon();
    EXPECT_TRUE(pc->hasWeapon);
    EXPECT_TRUE(pc->weaponParent->activeSelf());
    EXPECT_TRUE(attackButton->activeSelf());
    EXPECT_EQ(Shown(pc->Weapons), "1");
    EXPECT_TRUE(Empty());

    // A seed puts the weapon away and shows one seed model in the hold pose.
    p.planting->SelectPlant(nullptr, PlantData::Load("sunpea"));
    EXPECT_FALSE(pc->hasWeapon);
    EXPECT_FALSE(pc->weaponParent->activeSelf());
    EXPECT_FALSE(attackButton->activeSelf());
    EXPECT_EQ(Shown(pc->seeds).size(), 1u);
    EXPECT_TRUE(Holding());

    // A brainrot puts the seed model away (the seed stays chosen) and hangs in the weapon's hand.
    gm.OnPress_EquipBrainrot(2);
    EXPECT_EQ(Shown(pc->seeds), "");
    EXPECT_TRUE(pc->hasBrainlet);
    EXPECT_TRUE(Holding());
    EXPECT_EQ(pc->brainrotParent->parent(), pc->playerHands[1].get());
    EXPECT_EQ(pc->brainrotParent->localPosition(), Vector3(0, 0, 0));
    EXPECT_NE(p.planting->selectedPlantData, nullptr);

    // Choosing a seed while a brainrot is held puts it away and keeps the hold pose.
    p.planting->SelectPlant(nullptr, PlantData::Load("sunpea"));
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_FALSE(pc->hasBrainlet);
    EXPECT_TRUE(Holding());

    // The weapon button twice: the weapon away, the hands empty, the brainrot not taken back.
    gm.OnPress_EquipBrainrot(3);
    pc->OnClickWeapon();
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_EQ(Shown(gm.playerEquippedBrainrots), "");
    EXPECT_EQ(Shown(pc->seeds), "");
    EXPECT_TRUE(Empty());
    pc->OnClickWeapon();
    EXPECT_FALSE(pc->hasWeapon);
    EXPECT_FALSE(pc->weaponParent->activeSelf());
    EXPECT_FALSE(attackButton->activeSelf());
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_TRUE(Empty());

    // Taking a brainrot with the weapon out puts the weapon away.
    pc->OnClickWeapon();
    gm.OnPress_EquipBrainrot(0);
    EXPECT_FALSE(pc->hasWeapon);
    EXPECT_FALSE(attackButton->activeSelf());
    EXPECT_TRUE(Holding());
}

TEST_F(PlantPlayer, IndexesThatNameNoModelLeaveThePlayerAsItIs) {
    // A stored weapon number without a model: the weapon still comes out, no model changes.
    PreferenceStore::SetInt(Constants::CurrentWeapon, 0);
    pc->OnClickWeapon();
    pc->OnClickWeapon();
    EXPECT_EQ(Shown(pc->Weapons), "0");
    for (int bad : {3, -1, 1 << 30}) {
        Log::ClearRecord();
        PreferenceStore::SetInt(Constants::CurrentWeapon, bad);
        pc->OnClickWeapon();
        EXPECT_TRUE(pc->hasWeapon);
        EXPECT_EQ(Shown(pc->Weapons), "0") << bad;
        EXPECT_TRUE(Logged("PlayerControllerPlant: there is no weapon " + std::to_string(bad))) << bad;
        pc->OnClickWeapon();
    }
    // A brainrot taken with a weapon number that has no hand stays in its holder.
    PreferenceStore::SetInt(Constants::CurrentWeapon, 2);
    Transform* before = pc->brainrotParent->parent();
    p.gm->OnPress_EquipBrainrot(1);
    EXPECT_EQ(pc->brainrotParent->parent(), before);
    EXPECT_TRUE(Logged("PlayerControllerPlant: there is no hand 2"));
    EXPECT_TRUE(Holding());

    // Accessories, skins, weapons and characters from buttons.
    Texture* skin = pc->playerMat->mainTexture();
    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"accessory", [&] { pc->SelectAccessories(7); }},
        {"accessory", [&] { pc->SelectAccessories(-2); }},
        {"skin", [&] { pc->SelectAccessories(17); }},  // a skin beyond the two textures
        {"skin", [&] { pc->ChangePlayerTextureWithCharacter(2); }},
        {"skin", [&] { pc->ChangePlayerTextureWithCharacter(-1); }},
        {"weapon", [&] { pc->ChangeWeapon(3); }},
        {"character", [&] { pc->ChangePlayerCharacter(1); }},
    };
    for (const Case& c : cases) {
        Log::ClearRecord();
        c.call();
        EXPECT_TRUE(Logged(std::string("PlayerControllerPlant: there is no ") + c.what)) << c.what;
        EXPECT_EQ(pc->playerMat->mainTexture(), skin);
        EXPECT_EQ(Shown(pc->playerAccessories), "");
        EXPECT_EQ(Shown(pc->Weapons), "0");
        EXPECT_TRUE(pc->playerModels[0]->activeSelf());
    }
    // And the ones that name something.
    pc->SelectAccessories(15);
    EXPECT_EQ(pc->playerMat->mainTexture(), pc->kidTextures[1]);
    pc->SelectAccessories(0);
    EXPECT_EQ(Shown(pc->playerAccessories), "0");
    pc->ChangeWeapon(2);
    EXPECT_EQ(Shown(pc->Weapons), "2");
    pc->ChangePlayerCharacter(0);
    EXPECT_EQ(pc->seedParent->parent(), pc->playerHands[0].get());
    EXPECT_EQ(pc->weaponParent->transform()->parent(), pc->playerHands[0].get());
    EXPECT_EQ(animator->avatar, pc->playerAvatars[0]);
    pc->ChangePlayerTextureWithCharacter(0);
    EXPECT_EQ(pc->playerMat->mainTexture(), pc->kidTextures[0]);
}

TEST_F(PlantPlayer, DropPointZones) {
    GameManagerPlant& gm = *p.gm;
    Collider& zone = Zone("DropBrainrot");
    BrainrotDropPoint* point = p.points[0];

    // A free point with empty hands: the message, and the current point stays as it was.
    gm.currentDropPoint = p.points[1];
    pc->OnTriggerEnter(zone);
    EXPECT_EQ(gm.MessageText->text, "Equip a Brainrot first to place");
    EXPECT_EQ(gm.currentDropPoint.get(), p.points[1]);
    EXPECT_FALSE(gm.placeBrainrotButton->activeSelf());
    pc->OnTriggerExit(zone);
    EXPECT_FALSE(gm.currentDropPoint);

    // With a brainrot: the place button.
    gm.OnPress_EquipBrainrot(1);
    pc->OnTriggerEnter(zone);
    EXPECT_TRUE(gm.placeBrainrotButton->activeSelf());
    EXPECT_EQ(gm.currentDropPoint.get(), point);
    pc->OnTriggerExit(zone);
    EXPECT_FALSE(gm.placeBrainrotButton->activeSelf());

    // Occupied: the point is current without the button; the message only while holding.
    point->isOccupied = true;
    gm.MessageText->text = "";
    pc->OnTriggerEnter(zone);
    EXPECT_EQ(gm.MessageText->text, "The Slot is already occupied");
    EXPECT_EQ(gm.currentDropPoint.get(), point);
    EXPECT_FALSE(gm.placeBrainrotButton->activeSelf());
    pc->OnTriggerExit(zone);
    gm.DropBrainrot();
    gm.MessageText->text = "";
    pc->OnTriggerEnter(zone);
    EXPECT_EQ(gm.MessageText->text, "");
    EXPECT_EQ(gm.currentDropPoint.get(), point);

    // The shops' panels and the grow area.
    pc->OnTriggerEnter(Zone("PlantShop"));
    pc->OnTriggerEnter(Zone("SellShop"));
    EXPECT_TRUE(gm.plantShopPanel->activeSelf());
    EXPECT_TRUE(gm.sellShopPanel->activeSelf());
    pc->OnTriggerExit(Zone("PlantShop"));
    pc->OnTriggerExit(Zone("SellShop"));
    EXPECT_FALSE(gm.plantShopPanel->activeSelf());
    EXPECT_FALSE(gm.sellShopPanel->activeSelf());
    pc->OnTriggerEnter(Zone("PlantGrowArea"));
    EXPECT_TRUE(pc->isInGrowTrigger);
    EXPECT_FALSE(gm.plantGrowButton->activeSelf());  // no seeds
    pc->OnTriggerExit(Zone("PlantGrowArea"));
    EXPECT_FALSE(pc->isInGrowTrigger);
}

}  // namespace
