/*
 * Builds a plant scene in code and gives the tests direct pointers to its parts. Build creates the
 * manager and the inventory, fills the manager's fields, then joins the list, the planting and the
 * sell panel to one another. PlantTest::Load runs Build as the scene's loader and lets one frame
 * pass, so a test receives components that have already started. Saved values that a test wants
 * read at start must therefore be in the PreferenceStore before Load. A test that needs more
 * objects can call Build from a loader of its own and add them there.
 */
#pragma once
// A small plant scene for the plant-mode tests: the manager with its panels and buttons, the
// inventory with its list, planting with a camera over a patch of planting ground, the sell
// panel, the player's hands and a row of drop points.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/player_brainrot.h"
#include "plant/brainrot_drop_point.h"
#include "plant/game_manager_plant.h"
#include "plant/inventory_ui.h"
#include "plant/plant_button.h"
#include "plant/plant_models.h"
#include "plant/plant_placement_manager.h"
#include "plant/player_controller_plant.h"
#include "plant/player_inventory.h"
#include "plant/sell_manager.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "support/engine_test.h"

namespace plant_test {

// Holds plain pointers and owns nothing: copying it copies the pointers, not the scene.
struct PlantScene {
    GameManagerPlant* gm = nullptr;
    PlayerInventory* inventory = nullptr;
    InventoryUI* list = nullptr;
    PlantPlacementManager* planting = nullptr;
    SellManager* seller = nullptr;
    PlayerControllerPlant* hands = nullptr;
    Transform* growSpot = nullptr;
    // Index i is the point at x = 10 * i. This is a list apart from the manager's, so it keeps its
    // order when a test rearranges that one.
    std::vector<BrainrotDropPoint*> points;
};

// Drop points at x = 0, 10, 20, ... on z = 0; placed and hand models for brainrot ids 0..kinds-1.
inline PlantScene Build(Scene& s, int dropPoints = 3, int kinds = 5) {
    PlantScene p;
    // The ground object below is put on the same number 8. The two must match, or touches would
    // find no planting ground.
    LayerMask::SetLayerName(8, PlantPlacementManager::GroundLayer);
    p.gm = s.CreateObject("Manager")->AddComponent<GameManagerPlant>();
    p.inventory = s.CreateObject("Inventory")->AddComponent<PlayerInventory>();
    // Panels start hidden, so a test that finds one active knows the code under test showed it.
    // The name picks the manager's field, so a new panel needs an entry here and a line in the
    // loop.
    for (const char* panel : {"Shop", "Sell", "Bag", "Coins", "Message", "Pause", "GetCoins", "Loading"}) {
        GameObject* go = s.CreateObject(panel);
        go->SetActive(false);
        if (std::string(panel) == "Shop") p.gm->plantShopPanel = go;
        if (std::string(panel) == "Sell") p.gm->sellShopPanel = go;
        if (std::string(panel) == "Bag") p.gm->inventoryPanel = go;
        if (std::string(panel) == "Coins") p.gm->coinAttractPanel = go;
        if (std::string(panel) == "Message") p.gm->MessagePanel = go;
        if (std::string(panel) == "Pause") p.gm->pausePanel = go;
        if (std::string(panel) == "GetCoins") p.gm->getCoinsPanel = go;
        if (std::string(panel) == "Loading") p.gm->loadingPanel = go;
    }
    // As a child of the Message panel, the text is visible only while that panel is.
    p.gm->MessageText = s.CreateObject("MessageText", p.gm->MessagePanel.get())->AddComponent<Text>();
    p.gm->coinsText = s.CreateObject("CoinsText")->AddComponent<Text>();
    for (const char* button : {"Place", "SellPlaced", "Grow"}) {
        GameObject* go = s.CreateObject(button);
        go->SetActive(false);
        if (std::string(button) == "Place") p.gm->placeBrainrotButton = go;
        if (std::string(button) == "SellPlaced") p.gm->sellBrairotButton = go;
        if (std::string(button) == "Grow") p.gm->plantGrowButton = go;
    }

    GameObject* player = s.CreateObject("Player");
    player->tag = "Player";
    p.hands = player->AddComponent<PlayerControllerPlant>();
    p.gm->player = player;
    p.gm->playerController = p.hands;
    // The position in both lists is the brainrot id, so they must be filled together and in order.
    // With five kinds, ids 0 to 4 have models and 5 has none.
    for (int id = 0; id < kinds; ++id) {
        p.gm->playerEquippedBrainrots.push_back(plant_models::HandBrainrot(player, id));
        p.gm->playerPurchasedBrainlet.push_back(
            World::Get().Template("TestPlaced" + std::to_string(id),
                                  [id](GameObject& root) { root.AddComponent<PlayerBrainrot>()->brainletId = id; }));
    }
    for (int i = 0; i < dropPoints; ++i) {
        GameObject* go = s.CreateObject("Point" + std::to_string(i));
        go->transform()->set_position({10.0f * static_cast<float>(i), 0, 0});
        p.points.push_back(go->AddComponent<BrainrotDropPoint>());
        p.gm->brainrotDropPoints.push_back(p.points.back());
    }

    // The list, with its weapon button and highlight.
    GameObject* bar = s.CreateObject("Bar");
    p.list = bar->AddComponent<InventoryUI>();
    GameObject* weapon = s.CreateObject("Weapon", bar);
    p.list->batButton = weapon->transform();
    p.list->hover = s.CreateObject("Hover", weapon)->transform();
    p.list->buttonParent = s.CreateObject("Buttons", bar)->transform();
    // The labels are created through root.scene(), so they live wherever the template does and not
    // necessarily in the scene being built.
    p.list->buttonPrefab = World::Get().Template("TestListButton", [](GameObject& root) {
        root.AddComponent<Button>();
        auto* labels = root.AddComponent<PlantButton>();
        labels->nameText = root.scene()->CreateObject("Name", &root)->AddComponent<Text>();
        labels->counterText = root.scene()->CreateObject("Count", &root)->AddComponent<Text>();
    });

    // Planting: a camera 20 m above the origin looking down, a patch of ground on the planting
    // layer below it.
    p.planting = s.CreateObject("Planting")->AddComponent<PlantPlacementManager>();
    // The list and the planting refer to each other; the other half of the link is set two lines
    // down.
    p.planting->inventoryUI = p.list;
    p.planting->plantParent = s.CreateObject("Plants")->transform();
    p.list->placementManager = p.planting;
    GameObject* cam = s.CreateObject("Camera");
    // Camera::main() finds the camera by this tag, and the touch tests use it to turn world
    // positions into screen positions.
    cam->tag = "MainCamera";
    cam->transform()->set_position({0, 20, 0});
    // A target straight below would lie along the up axis and leave the camera's roll undefined.
    // The tiny z offset settles it, and over 20 m the view is still practically vertical.
    cam->transform()->LookAt(Vector3{0, 0, 0.001f});
    cam->AddComponent<Camera>();
    GameObject* ground = s.CreateObject("Ground");
    ground->layer = 8;
    auto* box = ground->AddComponent<BoxCollider>();
    // Centred on the origin, the box reaches 5 m each way in x and z and has its top at y = 0.1. A
    // touch at (1, 0.1, 1) hits it, one at (8, 0, 8) misses.
    box->size = {10, 0.2f, 10};
    p.growSpot = s.CreateObject("GrowSpot")->transform();
    // The grow button plants five metres below this spot, so a plant ends up at (2, 0, 3).
    p.growSpot->set_position({2, 5, 3});

    p.seller = s.CreateObject("SellPanel")->AddComponent<SellManager>();
    p.seller->playerInventory = p.inventory;
    p.seller->inventoryUI = p.list;
    p.gm->sellManager = p.seller;
    return p;
}

class PlantTest : public EngineTest {
protected:
    PlantScene Load(int dropPoints = 3) {
        PlantScene p;
        // The loader fills p by reference, so it has to have run before p is returned.
        World::Get().LoadSceneFrom("PlantTest", [&](Scene& s) { p = Build(s, dropPoints); });
        Frames(1);
        return p;
    }
};

}  // namespace plant_test
