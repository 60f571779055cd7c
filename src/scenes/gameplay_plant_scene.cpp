// The plant scene "GameplayPlant" ("SelectedMode" 3).
//
// Layout, in metres (y up; the camera looks north, toward +z, over the player's start):
//   the garden (planting ground) to the north with its grow spot at the front edge and a shed
//   before it; the seed shop stall to the west, the sell stall to the east; the row of drop
//   points to the south. The values a designer tunes are collected in `Layout` below.
#include <iterator>
#include <string>
#include <vector>

#include "foundation/brainrot_data.h"
#include "foundation/panel_closer.h"
#include "foundation/player_brainrot.h"
#include "foundation/scene_world.h"
#include "plant/brainrot_drop_point.h"
#include "plant/brainrot_health.h"
#include "plant/damage_popup.h"
#include "plant/fire_path.h"
#include "plant/game_manager_plant.h"
#include "plant/inventory_ui.h"
#include "plant/plant_button.h"
#include "plant/plant_data.h"
#include "plant/plant_item_ui.h"
#include "plant/plant_models.h"
#include "plant/plant_placement_manager.h"
#include "plant/plant_shop.h"
#include "plant/plant_shop_ui.h"
#include "plant/player_controller_plant.h"
#include "plant/player_inventory.h"
#include "plant/sell_manager.h"
#include "plant/shop_restock_manager.h"
#include "plant/tutorial_manager.h"
#include "platform/anim/animator.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_sources.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "scenes/prefabs.h"
#include "scenes/scene_ui.h"
#include "scenes/settings_panel.h"
#include "steal/player_input_state.h"
#include "steal/weapon_collider.h"

namespace {

using namespace scene_ui;

struct Layout {
    static constexpr float groundSize = 80;
    static constexpr int groundLayer = 8;  // named "PlantGround"
    static constexpr Vector3 gardenCenter{0, 0, 14};
    static constexpr Vector3 gardenSize{20, 0.2f, 12};
    static constexpr Vector3 growSpot{0, 5.1f, 16};  // a plant grows 5 m below it, on the garden
    static constexpr Vector3 growArea{0, 0, 7};      // the zone in front of the garden
    static constexpr Vector3 shed{8, 0, 4};          // stands between the camera and the garden's east side
    static constexpr Vector3 seedShop{-16, 0, 0};
    static constexpr Vector3 sellShop{16, 0, 0};
    static constexpr int dropPoints = 6;
    static constexpr float dropRowZ = -12, dropSpacing = 5;
    static constexpr Vector3 playerStart{0, 1.1f, -4};
    static constexpr float restockSeconds = 300;
    static constexpr float attackClipLength = 0.8f;  // seconds; the hit box is live from 0.2 to 0.5
    static constexpr float attackHitFrom = 0.2f, attackHitTo = 0.5f;
    static constexpr int weaponModels = 6, accessoryModels = 14;
    static constexpr Vector3 handBone{0.4f, 0, 0.3f};       // from the body's middle, 1 m above the feet
    static constexpr Vector3 tutorialSpotHeight{0, 1, 0};   // where the player's middle is
    static constexpr Vector3 weaponHitBox{-0.4f, 0, 0.9f};  // from the hand: before the body, at its height
    // Brainrots with hit points just beyond the garden's far edge (z 20): each within a plant's
    // reach (10 m) of the garden's far half and of the plant the grow button grows, none of the
    // garden's near edge.
    static constexpr Vector3 wildBrainrots[] = {{0, 0, 24}, {-6, 0, 23}, {6, 0, 23}};
    // Damage numbers in the world rise at about a metre a second.
    static constexpr float damageNumberSpeed = 1.5f;
};

// The two shelves of the seed shop.
const char* kSeedShelf[] = {"sunpea", "chillipop", "thornbloom"};
const char* kRareShelf[] = {"frostcap", "boomberry", "voltvine"};

using scene_world::CatalogueSize;
using scene_world::Solid;
using scene_world::WorldLabel;

// A tagged trigger zone standing on the ground at `at`.
GameObject* Zone(Scene& s, const std::string& name, const std::string& tag, Vector3 at, Vector3 size,
                 GameObject* parent = nullptr) {
    GameObject* go = s.CreateObject(name, parent);
    go->tag = tag;
    go->transform()->set_position(at);
    scene_world::TriggerBox(go, size, {0, size.y / 2, 0});
    return go;
}

// The number that floats up from a brainrot at each hit.
GameObject* DamageNumberTemplate() {
    return World::Get().Template("DamageNumber", [](GameObject& root) {
        Text* t = root.AddComponent<Text>();
        t->fontSize = 32;
        t->color = Color::Red();
        // Placed in the world (no overlay), so its speed is in metres, not screen pixels.
        root.AddComponent<DamagePopup>()->floatSpeed = Layout::damageNumberSpeed;
    });
}

// A brainrot with hit points, loose in the scene: the plants shoot it, and once defeated it goes
// into the player's inventory.
void WildBrainrot(Scene& s, GameObject* parent, int id, Vector3 at) {
    GameObject* go = s.CreateObject("WildBrainrot_" + std::to_string(id), parent);
    go->tag = "BuyBrainrot";
    go->transform()->set_position(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {1.2f, 1.6f, 1.2f};
    box->center = {0, 0.8f, 0};
    GameObject* model = s.CreateObject("Model", go);
    model->AddComponent<MeshRenderer>()->mesh = "brainrot_" + std::to_string(id) + "_Brainrot";
    auto* health = go->AddComponent<BrainrotHealth>();
    health->brainrotId = id;
    health->damagePopupPrefab = DamageNumberTemplate();
    GameObject* bar = s.CreateObject("HealthBar", go);
    bar->transform()->set_localPosition({0, 2.2f, 0});
    health->healthSlider = bar->AddComponent<Slider>();
    health->healthText = WorldLabel(go, "HealthText", 2.6f);
}

// A brainrot standing on a drop point: it earns, and its zone collects and sells it.
GameObject* PlacedTemplate(int id) {
    return World::Get().Template("PlantPlaced_" + std::to_string(id), [id](GameObject& root) {
        GameObject* model = root.scene()->CreateObject("Model", &root);
        model->AddComponent<MeshRenderer>()->mesh = "brainrot_" + std::to_string(id) + "_Brainrot";
        auto* owned = root.AddComponent<PlayerBrainrot>();
        owned->brainletId = id;
        prefabs::BrainrotLabels(&root, owned);
        Zone(*root.scene(), "SellZone", "SellBrainrot", {0, 0, 0}, {2.5f, 2, 2.5f}, &root);
    });
}

// A shop row: icon, name, rarity, stock, price, the buy button and the watch-ad button.
GameObject* RowTemplate() {
    return World::Get().Template("PlantShopRow", [](GameObject& root) {
        Scene& s = *root.scene();
        auto* row = root.AddComponent<PlantItemUI>();
        row->icon = Icon(s, &root, "Icon", "", {60, 0, 120, 120});
        row->nameText = Label(s, &root, "Name", "", {200, 0, 360, 50}, 36);
        row->rarityText = Label(s, &root, "Rarity", "", {200, 60, 200, 40}, 28);
        row->stockText = Label(s, &root, "Stock", "", {420, 60, 200, 40}, 28);
        row->purchasePrice = Label(s, &root, "Price", "", {600, 0, 120, 50}, 36);
        row->buyButton = MakeButton(s, &root, "BuyButton", "Buy", {740, 0, 140, 100});
        MakeButton(s, &root, "WatchButton", "Ad", {900, 0, 120, 100})->onClick.Bind(row, &PlantItemUI::OnWatchClicked);
    });
}

GameObject* ListButtonTemplate() {
    return World::Get().Template("InventoryListButton", [](GameObject& root) {
        Scene& s = *root.scene();
        auto* button = root.AddComponent<Button>();
        button->rect = {0, 0, 140, 140};
        auto* labels = root.AddComponent<PlantButton>();
        labels->nameText = Label(s, &root, "Name", "", {0, 100, 140, 36}, 24);
        labels->counterText = Label(s, &root, "Count", "", {100, 0, 40, 36}, 24);
    });
}

PlantShopUI* BuildShelf(Scene& s, GameObject* panel, const std::string& name, const char* const* seeds, int count,
                        float top) {
    GameObject* shelf = Panel(s, panel, name);
    auto* shop = shelf->AddComponent<PlantShopUI>();
    Label(s, shelf, "Title", name == "SeedShelf" ? "Seeds" : "Rare seeds", {140, top, 500, 70}, 48);
    shop->restockTimerText = Label(s, shelf, "RestockTimer", "", {640, top, 360, 60}, 32);
    shop->contentParent = Panel(s, shelf, "Rows")->transform();
    shop->plantItemPrefab = RowTemplate();
    for (int i = 0; i < count; ++i) {
        if (PlantData* seed = PlantData::Load(seeds[i])) shop->availablePlants.push_back(seed);
        else Log::Error(std::string("GameplayPlant: no seed \"") + seeds[i] + "\" in the catalogue");
    }
    return shop;
}

// ---- the world: the ground, the garden with its shed and grow spot, the stalls, the drop ----
// points and the wild brainrots

struct GardenParts {
    GameObject* plants = nullptr;    // what grows in the garden goes under it
    GameObject* growSpot = nullptr;  // where the grow button plants
};

GardenParts BuildGarden(Scene& s, GameManagerPlant* gm, int kinds) {
    GameObject* ground = s.CreateObject("Ground");
    Solid(ground, {Layout::groundSize, 1, Layout::groundSize}, {0, -0.5f, 0}, "Grass", false);
    auto* walkable = ground->AddComponent<NavWalkable>();
    walkable->size = {Layout::groundSize, 1, Layout::groundSize};
    walkable->center = {0, -0.5f, 0};

    // The planting ground: the only place a touch plants a seed.
    GameObject* garden = s.CreateObject("Garden");
    garden->layer = Layout::groundLayer;
    garden->transform()->set_position(Layout::gardenCenter);
    Solid(garden, Layout::gardenSize, {0, 0, 0}, "Soil", false);
    GameObject* shed = s.CreateObject("GardenShed");
    shed->transform()->set_position(Layout::shed);
    Solid(shed, {3, 8, 3}, {0, 4, 0}, "Shed");
    GameObject* plants = s.CreateObject("Plants");
    GameObject* growSpot = s.CreateObject("GrowSpot");
    growSpot->transform()->set_position(Layout::growSpot);
    Zone(s, "GrowArea", "PlantGrowArea", Layout::growArea, {6, 2, 3});

    // The stalls.
    GameObject* seedStall = s.CreateObject("SeedShopStall");
    seedStall->transform()->set_position(Layout::seedShop + Vector3{-3, 0, 0});
    Solid(seedStall, {2, 3, 4}, {0, 1.5f, 0}, "SeedStall");
    Zone(s, "SeedShopZone", "PlantShop", Layout::seedShop, {4, 2, 4});
    GameObject* sellStall = s.CreateObject("SellShopStall");
    sellStall->transform()->set_position(Layout::sellShop + Vector3{3, 0, 0});
    Solid(sellStall, {2, 3, 4}, {0, 1.5f, 0}, "SellStall");
    Zone(s, "SellShopZone", "SellShop", Layout::sellShop, {4, 2, 4});

    // The drop points, west to east, each with its zone.
    GameObject* dropRow = s.CreateObject("DropPoints");
    for (int i = 0; i < Layout::dropPoints; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(Layout::dropPoints - 1) / 2) * Layout::dropSpacing;
        GameObject* point = Zone(s, "DropPoint" + std::to_string(i), "DropBrainrot", {x, 0, Layout::dropRowZ},
                                 {3, 2, 3}, dropRow);
        point->AddComponent<MeshRenderer>()->mesh = "DropPad";
        gm->brainrotDropPoints.push_back(point->AddComponent<BrainrotDropPoint>());
    }
    for (int id = 0; id < kinds; ++id)
        gm->playerPurchasedBrainlet.push_back(BrainrotData::Load(id) ? PlacedTemplate(id) : nullptr);

    // Brainrots with hit points, beyond the garden's far edge.
    GameObject* wild = s.CreateObject("WildBrainrots");
    for (int i = 0; i < static_cast<int>(std::size(Layout::wildBrainrots)) && i < kinds; ++i)
        if (BrainrotData::Load(i)) WildBrainrot(s, wild, i, Layout::wildBrainrots[i]);
    return {plants, growSpot};
}

// ---- the player: its body, swing, accessories, what its hand holds, the camera and the ----
// tutorial's guidance line

struct PlayerParts {
    GameObject* object = nullptr;
    PlayerControllerPlant* controller = nullptr;
    GameObject* camera = nullptr;
    GameObject* guide = nullptr;
};

PlayerParts BuildPlayer(Scene& s, GameManagerPlant* gm, int kinds) {
    GameObject* player = s.CreateObject("Player");
    player->tag = "Player";
    player->transform()->set_position(Layout::playerStart);
    auto* capsule = player->AddComponent<CharacterController>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    auto* controller = player->AddComponent<ThirdPersonController>();
    player->AddComponent<PlayerInputState>();  // feeds the controller from the touch controls
    auto* playerAnimator = player->AddComponent<Animator>();
    playerAnimator->AddTrigger("AttackTrigger");
    playerAnimator->AddBool("IsHold");
    const int upperLayer = playerAnimator->AddLayer("Upper Layer");
    playerAnimator->AddLayer("Hold Layer");
    // The swing: the hit box is live in the middle of the clip.
    AnimationClip* attackClip = scene_world::AttackSwing(playerAnimator, upperLayer, Layout::attackClipLength,
                                                         Layout::attackHitFrom, Layout::attackHitTo);
    auto* pc = player->AddComponent<PlayerControllerPlant>();
    gm->player = player;
    gm->playerController = pc;
    pc->animator = playerAnimator;
    pc->attackClip = attackClip;
    pc->playerMat = Material::Get("PlayerBody");
    for (int k = 0; k < 4; ++k) pc->kidTextures.push_back(Texture::Get("KidSkin" + std::to_string(k)));

    // One character, the hero; its right hand holds the weapon, the seed or the brainrot. Every
    // weapon is held in that hand, so it is listed once per weapon number.
    GameObject* model = s.CreateObject("PlayerModel", player);
    GameObject* hero = s.CreateObject("Character_Hero", model);
    hero->AddComponent<MeshRenderer>()->mesh = "Character_Hero";
    pc->playerModels.push_back(hero);
    pc->playerAvatars.push_back(Avatar::Get("HeroAvatar"));
    GameObject* hand = s.CreateObject("Hand", hero);
    hand->transform()->set_localPosition(Layout::handBone);
    for (int w = 0; w < Layout::weaponModels; ++w) pc->playerHands.push_back(hand->transform());
    for (int a = 0; a < Layout::accessoryModels; ++a)
        pc->playerAccessories.push_back(
            scene_world::HiddenModel(model, "Accessory" + std::to_string(a), "Accessory" + std::to_string(a)));

    // The weapon, away until its button: the models and the hit box, at body height in front.
    GameObject* weaponParent = s.CreateObject("WeaponParent", hand);
    pc->weaponParent = weaponParent;
    for (int w = 0; w < Layout::weaponModels; ++w)
        pc->Weapons.push_back(
            scene_world::HiddenModel(weaponParent, "WeaponModel" + std::to_string(w), "Weapon" + std::to_string(w)));
    GameObject* hitBox = s.CreateObject("Weapon", weaponParent);
    hitBox->transform()->set_localPosition(Layout::weaponHitBox);
    hitBox->AddComponent<BoxCollider>()->size = {0.8f, 1, 1.2f};
    pc->weaponCollider = hitBox->AddComponent<WeaponCollider>();
    weaponParent->SetActive(false);

    GameObject* seedParent = s.CreateObject("SeedParent", hand);
    pc->seedParent = seedParent->transform();
    for (int i = 0; i < 3; ++i)
        pc->seeds.push_back(
            scene_world::HiddenModel(seedParent, "Seed" + std::to_string(i), "seed_" + std::to_string(i)));
    // The hand models carry no tag and no collider: no plant aims at what the player holds. Each
    // carries its brainrot's health, switched off, by which the sell panel knows what is held.
    GameObject* brainrotParent = s.CreateObject("BrainrotParent", hand);
    pc->brainrotParent = brainrotParent->transform();
    for (int id = 0; id < kinds; ++id)
        gm->playerEquippedBrainrots.push_back(BrainrotData::Load(id) ? plant_models::HandBrainrot(brainrotParent, id)
                                                                     : nullptr);

    GameObject* cameraObject = s.CreateObject("PlayerCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->set_position({0, 30, -30});
    cameraObject->transform()->LookAt(Vector3{0, 0, 4});
    cameraObject->AddComponent<Camera>();
    controller->cameraTransform = cameraObject->transform();

    // The guidance line of the tutorial, drawn from the player along the navigation mesh; the
    // tutorial shows and hides it. Its agent only plans: it neither moves the player nor walks.
    GameObject* guide = s.CreateObject("GuideLine", player);
    auto* guideAgent = guide->AddComponent<NavMeshAgent>();
    guideAgent->updatePosition = false;
    guideAgent->updateRotation = false;
    guideAgent->speed = 0;
    guide->AddComponent<LineRenderer>();
    guide->AddComponent<FirePath>()->arrowMaterial = Material::Get("GuideArrow");
    return {player, pc, cameraObject, guide};
}

// ---- the screen ----

// The on-screen controls: pause and coins at the top; down the left side the steal modes, the
// teleports and the skin; attack; the actions of the zones at the bottom right, where those of
// one zone never show together. Returns the pause button.
Button* BuildControls(Scene& s, const GameHud& hud, GameManagerPlant* gm, PlayerControllerPlant* pc,
                      PlantPlacementManager* planting, GameObject* growSpot) {
    using namespace prefabs;
    using G = GameManagerPlant;
    gm->coinsText = hud.coinsText;
    gm->coinAttractPanel = hud.coinEffect;
    const auto top = AddHudButtons(
        hud, {
                 {"PauseButton", "Pause", place::kCornerButton, kShown, Press(gm, &G::OnPress_Pause)},
                 {"GetCoinsButton", "+500 (ad)", {700, 40, 220, 100}, kShown, Press(gm, &G::OnPress_GetCoinsRewarded)},
             });
    const char* modes[3] = {"Brainrots", "Cars", "All"};
    for (int mode = 0; mode < 3; ++mode)
        AddHudButton(hud, {std::string("StealMode") + modes[mode] + "Button",
                           std::string("Steal: ") + modes[mode] + " (ad)",
                           {40, 160 + 120 * static_cast<float>(mode), 320, 100},
                           kShown,
                           Press(gm, &G::OnPress_ModeChange, CallArg{static_cast<long long>(mode)})});
    // Teleports, each to a spot beside what it names.
    struct Spot {
        const char* name;
        Vector3 at;
    } spots[] = {{"SeedShop", Layout::seedShop + Vector3{0, 1.1f, -4}},
                 {"SellShop", Layout::sellShop + Vector3{0, 1.1f, -4}},
                 {"Garden", Layout::growArea + Vector3{0, 1.1f, -4}},
                 {"DropPoints", Vector3{0, 1.1f, Layout::dropRowZ + 4}}};
    for (int i = 0; i < 4; ++i) {
        GameObject* target = s.CreateObject(std::string("Teleport_") + spots[i].name);
        target->transform()->set_position(spots[i].at);
        AddHudButton(hud, {std::string("To") + spots[i].name + "Button",
                           spots[i].name,
                           {40, 560 + 120 * static_cast<float>(i), 260, 100},
                           kShown,
                           Press(gm, &G::OnPress_ChangePos, CallArg{static_cast<Object*>(target->transform())})});
    }
    AddHudButtons(hud, {
                           {"AttackButton",
                            "Attack",
                            {820, 1000, 220, 160},
                            kHidden,
                            Press(pc, &PlayerControllerPlant::Attack),
                            &pc->attackButton},
                           {"SkinButton",
                            "Skin (ad)",
                            {40, 1040, 260, 100},
                            kShown,
                            Press(pc, &PlayerControllerPlant::OnPress_HeroItem, CallArg{0LL})},
                           {"PlaceBrainrotButton", "Place here", place::kAction, kHidden,
                            Press(gm, &G::OnPlaceBrainrot), &gm->placeBrainrotButton},
                           {"SellBrainrotButton", "Sell", place::kSecondAction, kHidden,
                            Press(gm, &G::OnPress_SellBrainrot), &gm->sellBrairotButton},
                           {"RewardBrainrotButton", "Get it (ad)", place::kThirdAction, kHidden, nullptr,
                            &gm->rewardBrainrotButton},
                           // Planting by the button also empties the hand.
                           {"PlantGrowButton", "Plant here", place::kAction, kHidden,
                            [=](Button& b) {
                                b.onClick.Bind(planting, &PlantPlacementManager::PlacePlantOnButton,
                                               CallArg{static_cast<Object*>(growSpot->transform())});
                                b.onClick.Bind(pc, &PlayerControllerPlant::OnPlantUnhold);
                            },
                            &gm->plantGrowButton},
                       });
    return top.at("PauseButton");
}

// The inventory bar: the weapon button, then the list.
InventoryUI* BuildInventoryBar(Scene& s, GameObject* canvas, GameManagerPlant* gm, PlayerControllerPlant* pc,
                               PlantPlacementManager* planting) {
    GameObject* bar = Panel(s, canvas, "InventoryPanel");
    gm->inventoryPanel = bar;
    auto* list = bar->AddComponent<InventoryUI>();
    Button* weapon = MakeButton(s, bar, "WeaponButton", "Bat", {40, 1740, 140, 140});
    list->batButton = weapon->transform();
    list->hover = Icon(s, weapon->gameObject(), "Hover", "slot_hover", {40, 1740, 140, 140})->transform();
    weapon->onClick.Bind(list, &InventoryUI::SetHoverParent, CallArg{static_cast<Object*>(weapon->transform())});
    weapon->onClick.Bind(pc, &PlayerControllerPlant::OnClickWeapon);
    list->buttonParent = Panel(s, bar, "ListButtons")->transform();
    list->buttonPrefab = ListButtonTemplate();
    list->placementManager = planting;
    planting->inventoryUI = list;
    return list;
}

// The seed shop (two shelves under one panel), the sell panel, and the offer of coins for an ad
// when there are too few.
void BuildShopPanels(Scene& s, GameObject* canvas, GameManagerPlant* gm, PlayerInventory* inventory,
                     InventoryUI* list) {
    GameObject* shopPanel = prefabs::Dialog(s, canvas, "PlantShopPanel", "Background", {40, 300, 1000, 1300},
                                            "panel_shop");
    BuildShelf(s, shopPanel, "SeedShelf", kSeedShelf, 3, 320);
    BuildShelf(s, shopPanel, "RareShelf", kRareShelf, 3, 960);
    gm->plantShopPanel = shopPanel;

    GameObject* sellPanel = prefabs::Dialog(s, canvas, "SellShopPanel", "Background", {140, 500, 800, 900},
                                            "panel_shop");
    auto* seller = sellPanel->AddComponent<SellManager>();
    seller->playerInventory = inventory;
    seller->inventoryUI = list;
    struct Sale {
        const char* name;
        const char* caption;
        void (SellManager::*press)();
    } sales[] = {{"SellAllBrainrotsButton", "Sell all brainrots", &SellManager::SellAllBrainrots},
                 {"SellAllPlantsButton", "Sell all seeds", &SellManager::SellAllPlants},
                 {"SellCurrentButton", "Sell the one in hand", &SellManager::SellCurrentBrainrot},
                 {"CheckPriceButton", "Check price", &SellManager::CheckPrice}};
    for (int i = 0; i < 4; ++i)  // one under the other, from y 600
        MakeButton(s, sellPanel, sales[i].name, sales[i].caption, {240, 600 + 160 * static_cast<float>(i), 600, 120})
            ->onClick.Bind(seller, sales[i].press);
    gm->sellShopPanel = sellPanel;
    gm->sellManager = seller;

    GameObject* getCoins = prefabs::Dialog(s, canvas, "GetCoinsPanel", "Background", {140, 700, 800, 500});
    Label(s, getCoins, "Offer", "Watch an ad for 500 coins", {180, 740, 720, 120}, 40);
    MakeButton(s, getCoins, "WatchButton", "Watch", {190, 1020, 320, 120})
        ->onClick.Bind(gm, &GameManagerPlant::OnPress_GetCoinsRewarded);
    auto* getCoinsCloser = getCoins->AddComponent<PanelCloser>();
    MakeButton(s, getCoins, "CloseButton", "Close", {570, 1020, 320, 120})
        ->onClick.Bind(getCoinsCloser, &PanelCloser::OnPress_Close);
    gm->getCoinsPanel = getCoins;
}

// The tutorial of a first game: its hints, spots and guidance line.
void BuildTutorial(Scene& s, GameObject* canvas, const PlayerParts& player) {
    auto* tutorial = s.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->player = player.object->transform();
    tutorial->cam = player.camera->transform();
    tutorial->pathArrow = player.guide;
    auto spot = [&s](const std::string& name, Vector3 at) {
        GameObject* go = s.CreateObject(name);
        go->transform()->set_position(at);
        return go->transform();
    };
    tutorial->seedShopPos = spot("TutorialSeedShopSpot", Layout::seedShop + Layout::tutorialSpotHeight);
    tutorial->growPlantPos = spot("TutorialGrowSpot", Layout::growArea + Layout::tutorialSpotHeight);
    auto arrow = [&s](const std::string& name, Vector3 at) {
        GameObject* go = s.CreateObject(name);
        go->transform()->set_position(at + Vector3{0, 3.5f, 0});
        go->AddComponent<MeshRenderer>()->mesh = "TutorialArrow";
        go->SetActive(false);
        return go;
    };
    tutorial->seedShopArrow = arrow("SeedShopArrow", Layout::seedShop);
    tutorial->growPlantArrow = arrow("GrowPlantArrow", Layout::growArea);
    auto hint = [&](const std::string& name, ScreenRect rect) {
        return Icon(s, canvas, name, "tutorial_hand", rect, false)->gameObject();
    };
    tutorial->buySeedHand = hint("BuySeedHand", {860, 420, 120, 120});       // beside the first buy button
    tutorial->pickPlantHand = hint("PickPlantHand", {200, 1600, 120, 120});  // above the inventory list
    tutorial->growPlantHand = hint("GrowPlantHand", {480, 700, 120, 120});   // over the garden
}

void BuildGameplayPlant(Scene& s) {
    const int kinds = CatalogueSize();
    LayerMask::SetLayerName(Layout::groundLayer, PlantPlacementManager::GroundLayer);

    GameManagerPlant* gm = s.CreateObject("GameManagerPlant")->AddComponent<GameManagerPlant>();
    PlayerInventory* inventory = s.CreateObject("PlayerInventory")->AddComponent<PlayerInventory>();
    ShopRestockManager* clock = s.CreateObject("ShopRestockManager")->AddComponent<ShopRestockManager>();
    clock->restockInterval = Layout::restockSeconds;
    s.CreateObject("PlantShop")->AddComponent<PlantShop>();

    const GardenParts garden = BuildGarden(s, gm, kinds);
    const PlayerParts player = BuildPlayer(s, gm, kinds);
    auto* planting = s.CreateObject("PlantPlacementManager")->AddComponent<PlantPlacementManager>();
    planting->plantParent = garden.plants->transform();

    const GameHud hud = BuildGameHud(s);
    Button* pauseButton = BuildControls(s, hud, gm, player.controller, planting, garden.growSpot);
    InventoryUI* list = BuildInventoryBar(s, hud.canvas, gm, player.controller, planting);
    BuildShopPanels(s, hud.canvas, gm, inventory, list);
    const prefabs::Message message = prefabs::MessagePanel(s, hud.canvas);
    gm->MessagePanel = message.panel;
    gm->MessageText = message.text;
    BuildTutorial(s, hud.canvas, player);
    // Pausing opens the settings panel; its close resumes the game.
    prefabs::PausePanel(s, hud.canvas, gm, &GameManagerPlant::OnPress_Home, pauseButton);
    gm->loadingPanel = prefabs::LoadingPanel(s, hud.canvas);
}

}  // namespace

BRAINROTS_REGISTER_SCENE("GameplayPlant", BuildGameplayPlant)
