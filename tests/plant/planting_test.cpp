// Planting by touch and by the grow button, and the sell panel.
#include <climits>

#include "plant/plant_models.h"
#include "plant_fixture.h"

namespace plant_test {
namespace {

class Planting : public PlantTest {
protected:
    // A touch where the camera sees `world`, beginning in the next frame.
    static void TouchAt(const Vector3& world) {
        const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        InputDevice::Tap({screen.x, screen.y});
    }
    static std::vector<Transform*> Planted(const PlantScene& p) { return p.planting->plantParent->children(); }
    void HoldSeed(const PlantScene& p, const char* id) {
        PlantData* seed = PlantData::Load(id);
        p.planting->SelectPlant(plant_models::Prefab(seed->plantPrefab), seed);
    }
};

TEST_F(Planting, ATouchPlantsOnPlantingGroundWhateverStandsInFront) {
    PreferenceStore::SetString("InventoryData", R"({"brainrots":[],"plants":[{"id":"sunpea","count":2}]})");
    PlantScene p = Load();
    // A building between the camera and the ground, on the default layer.
    GameObject* shed = World::Get().activeScene()->CreateObject("Shed");
    shed->transform()->set_position({1, 10, 1});
    shed->AddComponent<BoxCollider>()->size = {2, 2, 2};
    p.gm->plantGrowButton->SetActive(true);

    TouchAt({1, 0.1f, 1});
    Frames(2);
    EXPECT_TRUE(Planted(p).empty());  // no seed in hand: nothing

    HoldSeed(p, "sunpea");
    TouchAt({1, 0.1f, 1});
    Frames(1);
    ASSERT_EQ(Planted(p).size(), 1u);
    Transform* plant = Planted(p)[0];
    EXPECT_NEAR(plant->position().x, 1, 1e-3);
    EXPECT_NEAR(plant->position().y, 0.1, 1e-3);
    EXPECT_NEAR(plant->position().z, 1, 1e-3);
    EXPECT_NEAR(plant->eulerAngles().x, 270, 1e-3);
    EXPECT_EQ(p.inventory->ownedPlants[0].count, 1);
    EXPECT_FALSE(p.planting->selectedPlantPrefab);
    EXPECT_EQ(p.planting->selectedPlantData, nullptr);
    EXPECT_FALSE(p.gm->plantGrowButton->activeSelf());

    // Off the planting ground: a message and the seed stays in hand.
    Frames(2);  // the first touch has left the list
    HoldSeed(p, "sunpea");
    TouchAt({8, 0, 8});
    Frames(1);
    EXPECT_EQ(p.gm->MessageText->text, "You can only place plants on designated ground areas.");
    EXPECT_TRUE(p.planting->selectedPlantPrefab);
    // A touch that goes on from an earlier frame never plants: only its first frame counts.
    const Vector3 screen = Camera::main()->WorldToScreenPoint({-2, 0.1f, -2});
    const int finger = InputDevice::BeginTouch({screen.x + 400, screen.y + 400});
    Frames(1);
    InputDevice::MoveTouch(finger, {screen.x, screen.y});
    Frames(3);
    InputDevice::EndTouch(finger);
    Frames(2);
    EXPECT_EQ(Planted(p).size(), 1u);
    // The second of two seeds empties the stack; a third touch has no seed in hand.
    TouchAt({-2, 0.1f, -2});
    Frames(1);
    EXPECT_EQ(Planted(p).size(), 2u);
    EXPECT_TRUE(p.inventory->ownedPlants.empty());
    EXPECT_EQ(p.list->buttonParent->childCount(), 0);
    TouchAt({-3, 0.1f, -3});
    Frames(2);
    EXPECT_EQ(Planted(p).size(), 2u);
}

TEST_F(Planting, TheGrowButtonPlantsFiveMetresBelowTheGrowSpot) {
    PlantScene p = Load();
    p.planting->PlacePlantOnButton(p.growSpot);
    EXPECT_EQ(p.gm->MessageText->text, "Equip a seed first to plant");
    EXPECT_TRUE(Planted(p).empty());
    // A seed no longer in the inventory (sold meanwhile) is still planted; nothing changes there.
    HoldSeed(p, "frostcap");
    p.planting->PlacePlantOnButton(p.growSpot);
    ASSERT_EQ(Planted(p).size(), 1u);
    EXPECT_EQ(Planted(p)[0]->position(), (Vector3{2, 0, 3}));
    EXPECT_NEAR(Planted(p)[0]->eulerAngles().x, 270, 1e-3);
    EXPECT_TRUE(p.inventory->ownedPlants.empty());
}

class Selling : public PlantTest {};

TEST_F(Selling, SellingEverythingPaysEachStackAndEmptiesTheSave) {
    PreferenceStore::SetInt("Cash", 0);
    // 2 x 3750 + 125, a stored count below zero worth nothing; seeds 3 x 100 + 1200.
    PreferenceStore::SetString("InventoryData",
                               R"({"brainrots":[{"id":3,"count":2},{"id":0,"count":1},{"id":4,"count":-5}],)"
                               R"("plants":[{"id":"sunpea","count":3},{"id":"frostcap","count":1}]})");
    PlantScene p = Load();
    p.gm->OnPress_EquipBrainrot(3);
    p.seller->SellAllBrainrots();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 7625);
    EXPECT_TRUE(Logged("🧠 Sold all Brainrots for 7625 coins!"));
    EXPECT_TRUE(p.gm->playerEquippedBrainrots[3]->activeSelf());  // the hands stay as they are
    p.seller->SellAllPlants();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 9125);
    EXPECT_TRUE(Logged("🌱 Sold all Plants for 1500 coins!"));
    EXPECT_EQ(PreferenceStore::GetString("InventoryData"), R"({"brainrots":[],"plants":[]})");
    Frames(1);
    EXPECT_EQ(p.list->buttonParent->childCount(), 0);

    p.seller->SellAllBrainrots();
    EXPECT_EQ(p.gm->MessageText->text, "No Brainrots to sell!");
    p.seller->SellAllPlants();
    EXPECT_EQ(p.gm->MessageText->text, "No Plants to sell!");
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 9125);

    // A total beyond the int range stops at its end.
    p.inventory->ownedBrainrots.push_back({BrainrotData::Load(12), INT_MAX});
    PreferenceStore::SetInt("Cash", 0);
    p.seller->SellAllBrainrots();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), INT_MAX);
}

TEST_F(Selling, TheBrainrotInTheHandsSellsOnceForItsPrice) {
    PreferenceStore::SetInt("Cash", 0);
    PreferenceStore::SetString("InventoryData", R"({"brainrots":[{"id":3,"count":1},{"id":2,"count":1}],"plants":[]})");
    PlantScene p = Load();
    p.seller->SellCurrentBrainrot();
    EXPECT_EQ(p.gm->MessageText->text, "No object in hand to sell!");
    p.seller->CheckPrice();
    EXPECT_EQ(p.gm->MessageText->text, "No object in hand to check price!");

    // Something in the hands without brainrot hit points.
    p.seller->handObject = World::Get().activeScene()->CreateObject("Seed")->transform();
    p.seller->SellCurrentBrainrot();
    EXPECT_EQ(p.gm->MessageText->text, "Held object is not a Brainrot!");
    p.gm->MessageText->text.clear();
    p.seller->CheckPrice();
    EXPECT_TRUE(Logged("This item cannot be sold."));
    EXPECT_EQ(p.gm->MessageText->text, "");

    p.gm->OnPress_EquipBrainrot(3);
    p.seller->CheckPrice();
    EXPECT_EQ(p.gm->MessageText->text, " 3 sells for 3750 coins.");
    EXPECT_TRUE(Logged("🧠 3 sells for 3750 coins."));
    p.seller->SellCurrentBrainrot();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 3750);
    EXPECT_TRUE(Logged("Sold 3 for 3750 coins!"));
    EXPECT_EQ(p.inventory->ownedBrainrots.size(), 1u);
    EXPECT_EQ(p.gm->lastEquippedId, -1);
    EXPECT_FALSE(p.gm->playerEquippedBrainrots[3]->activeSelf());
    EXPECT_FALSE(p.seller->handObject);

    // Held while its stack was sold with the others: it is not paid a second time.
    p.inventory->AddBrainrot(BrainrotData::Load(3));
    p.gm->OnPress_EquipBrainrot(3);
    p.seller->SellAllBrainrots();
    const int afterAll = PreferenceStore::GetInt("Cash");
    p.seller->SellCurrentBrainrot();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), afterAll);
    EXPECT_EQ(p.gm->lastEquippedId, -1);
}

}  // namespace
}  // namespace plant_test
