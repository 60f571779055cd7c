// The steal scene "Gameplay", for all three variants of GameMode (the brainrot models carry every
// variant; "SelectedMode" picks one when they are shown).
//
// Layout, in metres (y up, the camera looks north, toward +z from behind the player's house):
//   the player's house south of the centre, its door facing north; four rival houses at the
//   corners; the conveyor running west to east across the middle; the ground a walkable square.
// The values a designer tunes are collected in `Layout` below.
#include <string>
#include <vector>

#include "foundation/brainrot_data.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/panel_closer.h"
#include "foundation/player_brainrot.h"
#include "foundation/scene_world.h"
#include "platform/anim/animator.h"
#include "platform/controller/third_person_controller.h"
#include "platform/nav/nav_sources.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render.h"
#include "scenes/ambience_objects.h"
#include "scenes/prefabs.h"
#include "scenes/scene_ui.h"
#include "scenes/settings_panel.h"
#include "steal/ai_controller.h"
#include "steal/alarm_manager.h"
#include "steal/brainrot_follower.h"
#include "steal/brainrot_object_mover.h"
#include "steal/brainrot_steal.h"
#include "steal/enemy_health.h"
#include "steal/env_ride.h"
#include "steal/game_manager_steal.h"
#include "steal/girl_reward.h"
#include "steal/house_trigger.h"
#include "steal/items_changer.h"
#include "steal/player_controller.h"
#include "steal/player_health.h"
#include "steal/player_input_state.h"
#include "steal/player_ride_handler.h"
#include "steal/purchased_brainrot.h"
#include "steal/repeat_ui_timer.h"
#include "steal/rewarded_unlock_object.h"
#include "steal/riding_reward.h"
#include "steal/sleeping_brainrot_guardian.h"
#include "steal/speed_booster.h"
#include "steal/speed_booster_reward.h"
#include "steal/toy_gift.h"
#include "steal/weapon_collider.h"
#include "steal/weapon_trigger.h"

namespace {

using namespace scene_ui;

struct Layout {
    static constexpr float groundSize = 90;
    static constexpr int playerSlots = 10;  // two rows of five
    static constexpr int rivalSlots = 8;
    static constexpr int rivalSpawnLimit = 5;   // stealable brainrots per rival house, at most
    static constexpr float rivalAutoClose = 3;  // seconds until an opened rival door closes
    static constexpr float conveyorSpeed = 2;
    static constexpr float conveyorSpacing = 2;  // seconds between two offers
    static constexpr float conveyorLength = 24;  // 12 s from end to end: about 6 offers on the belt
    static constexpr float walkerSpeed = 4;
    static constexpr float attackClipLength = 0.8f;  // seconds; the hit box is live from 0.2 to 0.5
    static constexpr float attackHitFrom = 0.2f, attackHitTo = 0.5f;
    static constexpr int weaponModels = 6, accessoryModels = 14;
    static constexpr int standWeapon = 2;  // the weapon offered at the stand
    static constexpr float houseWidth = 22, houseDepth = 14, wallHeight = 4, doorWidth = 4;
    static constexpr float guardChaseRange = 10;  // a guard chases a player inside its house
    static constexpr float guardPatrolHalfWidth = 7;
    static constexpr std::size_t guardedHouse = 2;  // index in Houses of the house with the guardian
    static constexpr float guardianStoppingDistance = 0.3f;
    static constexpr Vector3 pitCenter{-35, 0, 2};
    static constexpr float pitSize = 10, pitHeight = 1.0f;
    static constexpr float roamerSpeed = 2.5f;
};

const char* kVariants[3] = {"Brainrot", "Car", "Mech"};

using scene_world::CatalogueSize;
using scene_world::Solid;
using scene_world::WorldLabel;

BoxCollider* Zone(GameObject* go, Vector3 size, Vector3 center = {0, 0, 0}) {
    return scene_world::TriggerBox(go, size, center);
}

// The variant models of a brainrot object, and its selector.
BrainrotSelectorActivator* Variants(GameObject* root, int id) {
    auto* selector = root->AddComponent<BrainrotSelectorActivator>();
    for (int v = 0; v < 3; ++v) {
        selector->brainRotObject.push_back(
            scene_world::HiddenModel(root, kVariants[v], "brainrot_" + std::to_string(id) + "_" + kVariants[v]));
    }
    return selector;
}

GameObject* OwnedTemplate(int id) {
    return World::Get().Template("Owned_" + std::to_string(id), [id](GameObject& root) {
        Variants(&root, id);
        auto* owned = root.AddComponent<PlayerBrainrot>();
        owned->brainletId = id;
        prefabs::BrainrotLabels(&root, owned);
        GameObject* zone = root.scene()->CreateObject("SellZone", &root);
        zone->tag = "SellBrainrot";
        Zone(zone, {2.5f, 2, 2.5f}, {0, 1, 0});
    });
}

GameObject* WalkerTemplate(int id) {
    return World::Get().Template("Walker_" + std::to_string(id), [id](GameObject& root) {
        Variants(&root, id);
        auto* agent = root.AddComponent<NavMeshAgent>();
        agent->speed = Layout::walkerSpeed;
        agent->acceleration = 12;
        agent->stoppingDistance = 0.2f;
        auto* walker = root.AddComponent<PurchasedBrainrot>();
        walker->brainrotId = id;
        prefabs::BrainrotLabels(&root, walker);
    });
}

// A brainrot of a rival house that the player can steal: its models, labels and steal zone.
BrainrotSteal* Stealable(GameObject& root, int id) {
    Variants(&root, id);
    auto* stealable = root.AddComponent<BrainrotSteal>();
    stealable->brainletId = id;
    prefabs::BrainrotLabels(&root, stealable);
    GameObject* zone = root.scene()->CreateObject("StealZone", &root);
    zone->tag = "StealBrainrot";
    Zone(zone, {2.5f, 2, 2.5f}, {0, 1, 0});
    return stealable;
}

GameObject* StealableTemplate(int id) {
    return World::Get().Template("Stealable_" + std::to_string(id), [id](GameObject& root) { Stealable(root, id); });
}

// Walls with a door gap in the north wall, the door, the slot points and the house's own zone.
House* BuildHouse(Scene& s, const std::string& name, Vector3 at, int slots, bool own) {
    GameObject* root = s.CreateObject(name);
    root->transform()->set_position(at);
    const float w = Layout::houseWidth, d = Layout::houseDepth, h = Layout::wallHeight, gap = Layout::doorWidth;
    Solid(s.CreateObject("BackWall", root), {w, h, 0.5f}, {0, h / 2, -d / 2});
    Solid(s.CreateObject("WestWall", root), {0.5f, h, d}, {-w / 2, h / 2, 0});
    Solid(s.CreateObject("EastWall", root), {0.5f, h, d}, {w / 2, h / 2, 0});
    const float side = (w - gap) / 2;
    Solid(s.CreateObject("FrontWallWest", root), {side, h, 0.5f}, {-(gap + side) / 2, h / 2, d / 2});
    Solid(s.CreateObject("FrontWallEast", root), {side, h, 0.5f}, {(gap + side) / 2, h / 2, d / 2});
    GameObject* door = s.CreateObject("Door", root);
    door->transform()->set_localPosition({0, 0, d / 2});
    door->AddComponent<MeshRenderer>()->mesh = "Door";
    auto* doorAnimator = door->AddComponent<Animator>();
    doorAnimator->AddTrigger("Open");
    doorAnimator->AddTrigger("Close");

    House* house = root->AddComponent<House>();
    house->playerHouse = own;
    house->doorAnimator = doorAnimator;
    GameObject* container = s.CreateObject("Interior", root);
    container->SetActive(own);
    house->brainrotContainer = container;
    const int perRow = (slots + 1) / 2;
    for (int i = 0; i < slots; ++i) {
        GameObject* point = s.CreateObject("Slot" + std::to_string(i), root);
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(perRow - 1) / 2) * (w - 4) /
                        static_cast<float>(perRow);
        const float z = i < perRow ? -d / 2 + 2.5f : -d / 2 + 7.0f;
        point->transform()->set_localPosition({x, 0, z});
        house->brainletSpawnPoints.push_back(point->transform());
    }
    Zone(root, {w - 1, h, d - 1}, {0, h / 2, 0});
    return house;
}

// The left side of the screen: one button every 120 pixels down from y 400.
ScreenRect LeftColumn(int row) { return {40, 400 + 120 * static_cast<float>(row), 200, 100}; }
// The right side: the mode buttons from y 300, the floor buttons from y 720, 100 pixels apart.
ScreenRect RightColumn(float top, int row) { return {860, top + 100 * static_cast<float>(row), 200, 90}; }

// The manager's paid extras: the coin buttons, the mode and floor buttons, the weapon stand's offer
// and the item panel with its four tabs of offers.
void BuildRewardControls(Scene& s, GameManagerSteal* gm, PlayerController* pc, const GameHud& hud) {
    using namespace prefabs;
    using G = GameManagerSteal;
    AddHudButtons(hud,
                  {
                      {"CoinsButton", "+100", LeftColumn(5), kShown, Press(gm, &G::OnPress_GetCoins)},
                      {"CoinsAdButton", "+500 (ad)", LeftColumn(6), kShown, Press(gm, &G::OnPress_GetCoinsRewarded)},
                      {"DoubleRewardButton", "+200 (ad)", LeftColumn(7), kShown, Press(gm, &G::OnPress_DoubleReward)},
                      {"ItemsButton", "Items", LeftColumn(8), kShown, Press(gm, &G::OnPress_Selection)},
                  });
    const char* modes[4] = {"Brainrot", "Car", "All", "Plant"};
    for (int m = 0; m < 4; ++m)
        AddHudButton(hud,
                     {std::string("Mode") + modes[m] + "Button", std::string(modes[m]) + " (ad)", RightColumn(300, m),
                      kShown, Press(gm, &G::OnPress_ModeChange, CallArg{static_cast<long long>(m)})});
    for (int f = 0; f < static_cast<int>(gm->floorTexture.size()); ++f)
        AddHudButton(hud, {"Floor" + std::to_string(f) + "Button", "Floor " + std::to_string(f + 1) + " (ad)",
                           RightColumn(720, f), kShown,
                           Press(gm, &G::OnPress_changerFloor, CallArg{static_cast<long long>(f)})});

    // The weapon stand's panel offers the stand's weapon.
    Label(s, gm->weaponPanel.get(), "WeaponOfferText", "A new weapon!", {340, 1180, 400, 60}, 40);
    MakeButton(s, gm->weaponPanel.get(), "GetWeaponButton", "Take it (ad)", {390, 1260, 300, 110})
        ->onClick.Bind(gm, &GameManagerSteal::OnPress_GetWeapon);

    // The item panel: four tabs over their panels; the selection camera looks at the player.
    GameObject* items = gm->itemChangePanel.get();
    Icon(s, items, "Background", "panel_dark", {60, 300, 960, 1300});
    auto* tabs = items->AddComponent<ItemsChanger>();
    struct Tab {
        const char* name;
        Ref<GameObject> ItemsChanger::*button;
        Ref<GameObject> ItemsChanger::*panel;
    } tabList[4] = {{"Weapons", &ItemsChanger::weaponButton, &ItemsChanger::weaponPanel},
                    {"Cars", &ItemsChanger::carButton, &ItemsChanger::carPanel},
                    {"Brainrots", &ItemsChanger::brainrotButton, &ItemsChanger::brainrotPanel},
                    {"Heroes", &ItemsChanger::heroButton, &ItemsChanger::heroPanel}};
    for (int t = 0; t < 4; ++t) {
        GameObject* panel = Panel(s, items, std::string(tabList[t].name) + "Panel", false);
        Button* tab = MakeButton(s, items, std::string(tabList[t].name) + "Tab", tabList[t].name,
                                 {100 + 225 * static_cast<float>(t), 340, 200, 90});
        tab->onClick.Bind(tabs, &ItemsChanger::OnPress_Panel, CallArg{static_cast<Object*>(panel)});
        tabs->*tabList[t].button = tab->gameObject();
        tabs->*tabList[t].panel = panel;
    }
    auto offer = [&s](GameObject* panel, const std::string& name, int i) {
        return MakeButton(s, panel, name, name + " (ad)",
                          {120 + 300 * static_cast<float>(i % 3), 500 + 180 * static_cast<float>(i / 3), 260, 150});
    };
    for (int w = 0; w < static_cast<int>(pc->Weapons.size()); ++w)
        offer(tabs->weaponPanel.get(), "Weapon" + std::to_string(w), w)
            ->onClick.Bind(gm, &GameManagerSteal::OnPress_GetSpecificWeapon, CallArg{static_cast<long long>(w)});
    const int kinds = CatalogueSize();
    const int carIds[4] = {1, 4, 7, 10}, brainrotIds[4] = {2, 5, 8, 11};
    for (int i = 0; i < 4; ++i) {
        if (carIds[i] < kinds)
            offer(tabs->carPanel.get(), "Car" + std::to_string(carIds[i]), i)
                ->onClick.Bind(gm, &GameManagerSteal::On_GetCar, CallArg{static_cast<long long>(carIds[i])});
        if (brainrotIds[i] < kinds)
            offer(tabs->brainrotPanel.get(), "Brainrot" + std::to_string(brainrotIds[i]), i)
                ->onClick.Bind(gm, &GameManagerSteal::On_GetBrainrot, CallArg{static_cast<long long>(brainrotIds[i])});
    }
    for (int h = 0; h < static_cast<int>(pc->kidTextures.size()); ++h)
        offer(tabs->heroPanel.get(), "Hero" + std::to_string(h), h)
            ->onClick.Bind(pc, &PlayerController::OnPress_HeroItem, CallArg{static_cast<long long>(h)});
    MakeButton(s, items, "DoneButton", "Done", {390, 1460, 300, 110})
        ->onClick.Bind(gm, &GameManagerSteal::OnPress_SaveSelection);
}

// The reward buttons that the zones show, each with an "ad" badge (its offer's Img). The offers
// live on an object that is always there, so they are created with the scene (the ride zone
// reaches the ride offer before its button was ever shown).
void BindRewardedOffers(Scene& s, GameManagerSteal* gm, GameObject* canvas) {
    GameObject* offers = s.CreateObject("RewardedOffers", canvas);
    auto bind = [&s](auto* offer, const Ref<GameObject>& button, auto method) {
        const ScreenRect at = button->GetComponent<Button>()->rect;
        offer->Img =
            Icon(s, button.get(), "AdBadge", "ad_badge", {at.x + at.width - 50, at.y - 10, 60, 40})->gameObject();
        button->GetComponent<Button>()->onClick.Bind(offer, method);
    };
    bind(offers->AddComponent<ToyGift>(), gm->rewardButton, &ToyGift::GrantReward);
    bind(offers->AddComponent<GirlReward>(), gm->girlRewardButton, &GirlReward::GrantReward);
    bind(offers->AddComponent<SpeedBoosterReward>(), gm->speedBoosterButton, &SpeedBoosterReward::GrantReward);
    bind(offers->AddComponent<RidingReward>(), gm->playerRideButton, &RidingReward::GrantReward);
}

// Ad stands beside the conveyor: a brainrot on a plinth that becomes the player's after a few
// rewarded videos, with its count over it. In its zone the manager's reward button (ToyGift)
// counts the videos.
void BuildAdStands(Scene& s) {
    struct Stand {
        const char* name;
        int id;
        int required;
        Vector3 at;
    } stands[] = {{"AdStandLeft", 6, 3, {-20, 0, 2}}, {"AdStandRight", 9, 2, {20, 0, 2}}};
    for (const Stand& st : stands) {
        if (st.id >= CatalogueSize() || !BrainrotData::Load(st.id)) continue;  // no entry: not offered
        GameObject* stand = s.CreateObject(st.name);
        stand->transform()->set_position(st.at);
        Solid(s.CreateObject("Plinth", stand), {2, 0.4f, 2}, {0, 0.2f, 0}, "Cube", false);
        Variants(stand, st.id);
        auto* offer = stand->AddComponent<BrainletForPurchase>();
        offer->brainletId = st.id;
        offer->nameText = WorldLabel(stand, "Name", 3.4f);
        auto* unlock = stand->AddComponent<RewardedUnlockObject>();
        unlock->id = st.id;
        unlock->requiredAdsToWatch = st.required;
        GameObject* label = s.CreateObject(std::string(st.name) + "Count");
        label->transform()->set_position(st.at);
        unlock->currentVideoValue = WorldLabel(label, "CountText", 3.9f);
        GameObject* zone = s.CreateObject("WatchZone", stand);
        zone->tag = "WatchBrainrot";
        Zone(zone, {3, 2, 3}, {0, 1, 0});
    }
}

// ---- stealing: the drop zone at home, the alarm, the guards, the guardian, the roaming brainrots ----

GameObject* Figure(Scene& s, const std::string& name, const std::string& mesh, const std::string& caption, Vector3 at) {
    GameObject* go = s.CreateObject(name);
    go->transform()->set_position(at);
    GameObject* model = s.CreateObject("Model", go);
    model->AddComponent<MeshRenderer>()->mesh = mesh;
    WorldLabel(go, "Label", 2.6f)->text = caption;
    return go;
}

// A guard of a rival house, patrolling between points along the house's back wall.
void PlaceGuard(Scene& s, House* house, int index, Transform* player) {
    const Vector3 at = house->transform()->position();
    const float back = -Layout::houseDepth / 2 + 2.5f;
    GameObject* guard = Figure(s, "Guard" + std::to_string(index), "Guard", "Guard",
                               at + Vector3{-Layout::guardPatrolHalfWidth, 0, back});
    guard->tag = "Enemy";
    auto* body = guard->AddComponent<CapsuleCollider>();
    body->center = {0, 1, 0};
    body->radius = 0.5f;
    body->height = 2;
    auto* rb = guard->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* agent = guard->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = 0.2f;
    auto* animator = guard->AddComponent<Animator>();
    animator->AddFloat("Speed");
    animator->AddBool("IsChasing");
    animator->AddTrigger("Attack");
    animator->AddTrigger("Hit");
    auto* ai = guard->AddComponent<AIController>();
    ai->player = player;
    ai->chaseRange = Layout::guardChaseRange;
    for (int p = 0; p < 3; ++p) {
        GameObject* point = s.CreateObject("PatrolPoint" + std::to_string(p), house->gameObject());
        point->transform()->set_localPosition({(static_cast<float>(p) - 1) * Layout::guardPatrolHalfWidth, 0, back});
        ai->waypoints.push_back(point->transform());
    }
    guard->AddComponent<EnemyHealth>()->anim = animator;
}

void PlaceStealing(Scene& s, GameManagerSteal* gm, GameObject* player, int kinds) {
    // Where a carried brainrot is dropped: just inside the door of the player's house.
    GameObject* drop = s.CreateObject("DropZone");
    drop->tag = "DropBrainrot";
    drop->transform()->set_position(gm->playerHouse->transform()->position() +
                                    Vector3{0, 0, Layout::houseDepth / 2 - 4});
    drop->AddComponent<MeshRenderer>()->mesh = "DropPad";
    WorldLabel(drop, "Label", 0.5f)->text = "Drop stolen brainrots here";
    Zone(drop, {6, 2, 3}, {0, 1, 0});

    s.CreateObject("AlarmManager")->AddComponent<AlarmManager>();

    // One guard in each rival house.
    for (std::size_t h = 1; h < gm->Houses.size(); ++h)
        PlaceGuard(s, gm->Houses[h].get(), static_cast<int>(h) - 1, player->transform());

    // The guarded brainrot of the second rival house, just inside its door, and its guardian
    // asleep beside it.
    House* guarded = gm->Houses[Layout::guardedHouse].get();
    const Vector3 spot = guarded->transform()->position() + Vector3{0, 0, Layout::houseDepth / 2 - 3.5f};
    GameObject* treasure = s.CreateObject("GuardedBrainrot", guarded->gameObject());
    treasure->transform()->set_position(spot);
    BrainrotSteal* stealable = Stealable(*treasure, kinds - 1);
    treasure->AddComponent<GuardedBrainrot>();
    stealable->isGuarded = true;
    GameObject* home = s.CreateObject("GuardianHome", guarded->gameObject());
    home->transform()->set_position(spot + Vector3{2.5f, 0, 0});
    GameObject* guardianObject = Figure(s, "SleepingGuardian", "Guardian", "Guardian", home->transform()->position());
    auto* guardianAgent = guardianObject->AddComponent<NavMeshAgent>();
    guardianAgent->acceleration = 20;
    guardianAgent->angularSpeed = 360;
    guardianAgent->stoppingDistance = Layout::guardianStoppingDistance;
    auto* guardianAnimator = guardianObject->AddComponent<Animator>();
    guardianAnimator->AddFloat("Speed");
    guardianAnimator->AddBool("sleep");
    GameObject* zzz = s.CreateObject("SleepingParticles", guardianObject);
    zzz->transform()->set_localPosition({0, 2.2f, 0});
    zzz->AddComponent<ParticleSystem>()->loop = true;
    auto* guardian = guardianObject->AddComponent<SleepingBrainrotGuardian>();
    guardian->agent = guardianAgent;
    guardian->anim = guardianAnimator;
    guardian->player = player->transform();
    guardian->homePoint = home->transform();
    guardian->SleepingParticles = zzz;
    stealable->guardian = guardian;

    // The brainrot pit: a raised yard that the roaming brainrots cannot leave (too high a step for
    // them), and the player reaches with a jump.
    GameObject* pit = s.CreateObject("BrainrotPit");
    pit->transform()->set_position(Layout::pitCenter);
    Solid(pit, {Layout::pitSize, Layout::pitHeight, Layout::pitSize}, {0, Layout::pitHeight / 2, 0}, "Cube", false);
    auto* pitFloor = pit->AddComponent<NavWalkable>();
    pitFloor->size = {Layout::pitSize, Layout::pitHeight, Layout::pitSize};
    pitFloor->center = {0, Layout::pitHeight / 2, 0};
    WorldLabel(pit, "Label", Layout::pitHeight + 3)->text = "Brainrot pit";
    for (int f = 0; f < 2; ++f) {
        const Vector3 at = Layout::pitCenter + Vector3{f == 0 ? -2.5f : 2.5f, Layout::pitHeight, 0};
        GameObject* roamer = Figure(s, "RoamingBrainrot" + std::to_string(f),
                                    "brainrot_" + std::to_string(f) + "_Brainrot", "Roaming brainrot", at);
        auto* collider = roamer->AddComponent<CapsuleCollider>();
        collider->center = {0, 0.75f, 0};
        collider->radius = 0.5f;
        collider->height = 1.5f;
        roamer->AddComponent<Rigidbody>()->isKinematic = true;
        auto* roamerAgent = roamer->AddComponent<NavMeshAgent>();
        roamerAgent->speed = Layout::roamerSpeed;
        roamerAgent->stoppingDistance = 0.3f;
        roamer->AddComponent<BrainrotFollower>()->player = player->transform();
    }
}

// ---- the world: the scenery the manager switches on, the walkable ground and its floor ----

void BuildGround(Scene& s, GameManagerSteal* gm) {
    // The scenery stays outside the ground, so that the navigation mesh built at load sees it.
    GameObject* environment = s.CreateObject("Environment");
    environment->SetActive(false);
    gm->environment = environment;
    for (int i = 0; i < 8; ++i) {
        GameObject* tree = s.CreateObject("Tree" + std::to_string(i), environment);
        tree->transform()->set_position({-40.0f + 11.0f * static_cast<float>(i), 0, 42});
        tree->AddComponent<MeshRenderer>()->mesh = "Tree";
    }
    GameObject* ground = s.CreateObject("Ground");
    Solid(ground, {Layout::groundSize, 1, Layout::groundSize}, {0, -0.5f, 0}, "Cube", false);
    auto* walkable = ground->AddComponent<NavWalkable>();
    walkable->size = {Layout::groundSize, 1, Layout::groundSize};
    walkable->center = {0, -0.5f, 0};
    gm->floorMat = Material::Get("Floor");
    for (int i = 0; i < 4; ++i) gm->floorTexture.push_back(Texture::Get("floor_" + std::to_string(i)));
    // The material's own texture, until a floor change replaces it.
    if (!gm->floorMat->mainTexture()) gm->floorMat->set_mainTexture(gm->floorTexture[0]);
    ground->GetComponent<MeshRenderer>()->set_sharedMaterial(gm->floorMat);
}

// The model arrays, indexed by brainrot id (none for an id without an entry).
void ListBrainrotModels(GameManagerSteal* gm, int kinds) {
    for (int id = 0; id < kinds; ++id) {
        const bool known = BrainrotData::Load(id) != nullptr;
        gm->playerBrainlets.push_back(known ? OwnedTemplate(id) : nullptr);
        gm->playerPurchasedBrainlet.push_back(known ? WalkerTemplate(id) : nullptr);
    }
}

// ---- houses: the player's south of the centre, four rivals at the corners, and the zones ----
// around the player's house (the door switch inside it, the weapon stand, the girl of the
// character reward and the sprint pad)

void BuildHouses(Scene& s, GameManagerSteal* gm, int kinds) {
    gm->playerHouse = BuildHouse(s, "PlayerHouse", {0, 0, -22}, Layout::playerSlots, true);
    gm->Houses.push_back(gm->playerHouse);
    const Vector3 rivals[4] = {{-30, 0, 26}, {30, 0, 26}, {-30, 0, -22}, {30, 0, -22}};
    for (int r = 0; r < 4; ++r) {
        House* house = BuildHouse(s, "RivalHouse" + std::to_string(r), rivals[r], Layout::rivalSlots, false);
        house->maxSpawnLimit = Layout::rivalSpawnLimit;
        house->autoCloseDelay = Layout::rivalAutoClose;
        // Each rival house keeps a few kinds of its own, cheaper ones near the player's house.
        for (int k = 0; k < 6 && kinds > 0; ++k)
            if (BrainrotData::Load((r * 3 + k) % kinds))
                house->BrainrotLists.push_back(StealableTemplate((r * 3 + k) % kinds));
        gm->Houses.push_back(house);
        GameObject* front = s.CreateObject("HouseTrigger", house->gameObject());
        front->transform()->set_localPosition({0, 0, Layout::houseDepth / 2 + 2.5f});
        Zone(front, {6, 3, 4}, {0, 1.5f, 0});
        front->AddComponent<HouseTrigger>()->houseId = static_cast<int>(gm->Houses.size()) - 1;
    }

    auto standZone = [&s](const std::string& name, const std::string& tag, Vector3 at) {
        GameObject* stand = s.CreateObject(name);
        stand->tag = tag;
        stand->transform()->set_position(at);
        stand->AddComponent<MeshRenderer>()->mesh = name;
        Zone(stand, {2.5f, 2, 2.5f}, {0, 1, 0});
        return stand;
    };
    standZone("HouseDoorSwitch", "CloseHouse", {-5, 0, -17});
    standZone("WeaponStand", "Weapon", {-16, 0, -10})->AddComponent<WeaponTrigger>()->weaponId = Layout::standWeapon;
    standZone("GirlStand", "Girl", {16, 0, -10});
    standZone("SpeedBoosterPad", "SpeedBooster", {0, 0, -4});
}

// ---- the player: its body, swing, characters, weapons and accessories, the rides it takes, ----
// the brainrots it carries, its guide line and the two cameras

struct PlayerParts {
    GameObject* object = nullptr;
    PlayerController* controller = nullptr;
    PlayerRideHandler* rides = nullptr;
    PathDraw* pathDraw = nullptr;
};

PlayerParts BuildPlayer(Scene& s, GameManagerSteal* gm, int kinds) {
    GameObject* spawn = s.CreateObject("PlayerSpawn");
    spawn->transform()->set_position({0, 1.1f, -12});
    gm->playerSpawnPos = spawn->transform();
    GameObject* player = s.CreateObject("Player");
    player->tag = "Player";
    player->transform()->set_position({0, 1.1f, -12});
    auto* capsule = player->AddComponent<CharacterController>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    gm->player = player;
    auto* controller = player->AddComponent<ThirdPersonController>();
    PlayerInputState* inputs = player->AddComponent<PlayerInputState>();  // feeds the controller
    auto* playerAnimator = player->AddComponent<Animator>();
    playerAnimator->AddTrigger("Hit");
    playerAnimator->AddBool("isRiding");
    playerAnimator->AddTrigger("AttackTrigger");
    playerAnimator->AddBool("IsPicked");
    const int upperLayer = playerAnimator->AddLayer("Upper Layer");
    playerAnimator->AddLayer("Pick Layer");
    // The swing: the hit box is live in the middle of the clip.
    AnimationClip* attackClip = scene_world::AttackSwing(playerAnimator, upperLayer, Layout::attackClipLength,
                                                         Layout::attackHitFrom, Layout::attackHitTo);
    auto* health = player->AddComponent<PlayerHealth>();
    health->BloodParticles = s.CreateObject("BloodParticles", player)->AddComponent<ParticleSystem>();
    GameObject* model = s.CreateObject("PlayerModel", player);
    model->AddComponent<MeshRenderer>()->mesh = "Hero";
    auto* pc = player->AddComponent<PlayerController>();
    gm->playerController = pc;
    pc->animator = playerAnimator;
    pc->attackClip = attackClip;
    pc->playerMat = Material::Get("PlayerBody");
    // Two characters (the hero and the girl of the character reward), each with its hand and rig.
    const char* characters[2] = {"Hero", "Girl"};
    for (int c = 0; c < 2; ++c) {
        GameObject* body = s.CreateObject(std::string("Character_") + characters[c], model);
        body->AddComponent<MeshRenderer>()->mesh = std::string("Character_") + characters[c];
        body->SetActive(c == 0);
        GameObject* hand = s.CreateObject("Hand", body);
        hand->transform()->set_localPosition({0.4f, 1.0f, 0.2f});
        pc->playerModels.push_back(body);
        pc->playerHands.push_back(hand->transform());
        pc->playerAvatars.push_back(Avatar::Get(std::string(characters[c]) + "Avatar"));
    }
    GameObject* weaponParent = s.CreateObject("WeaponParent", model);
    pc->weaponParent = weaponParent;
    for (int w = 0; w < Layout::weaponModels; ++w)
        pc->Weapons.push_back(
            scene_world::HiddenModel(weaponParent, "WeaponModel" + std::to_string(w), "Weapon" + std::to_string(w)));
    // The hit box: where the swing goes, from 0.3 to 1.8 m above the feet and 0.4 to 1.6 m in
    // front of the player, on the player's line. The weapons hang from the hand (1 m above the
    // capsule's centre, 0.4 m to the right, 0.2 m forward), so it is placed from there.
    GameObject* weapon = s.CreateObject("Weapon", weaponParent);
    weapon->transform()->set_localPosition({-0.4f, -0.95f, 0.8f});
    weapon->AddComponent<BoxCollider>()->size = {0.8f, 1.5f, 1.2f};
    pc->weaponCollider = weapon->AddComponent<WeaponCollider>();
    for (int a = 0; a < Layout::accessoryModels; ++a)
        pc->playerAccessories.push_back(
            scene_world::HiddenModel(model, "Accessory" + std::to_string(a), "Accessory" + std::to_string(a)));
    for (int k = 0; k < 4; ++k) pc->kidTextures.push_back(Texture::Get("KidSkin" + std::to_string(k)));

    // The rides: one beside each side of the sprint pad, and the copy the player sits on.
    auto* rides = player->AddComponent<PlayerRideHandler>();
    rides->playerRoot = model;
    rides->playerAnimator = playerAnimator;
    rides->PlayerFootParticles = s.CreateObject("PlayerFootParticles", player);
    const Vector3 ridePlaces[2] = {{-8, 0, -4}, {8, 0, -4}};
    for (int i = 0; i < 2; ++i) {
        GameObject* envRide = s.CreateObject("Ride" + std::to_string(i));
        envRide->transform()->set_position(ridePlaces[i]);
        envRide->AddComponent<MeshRenderer>()->mesh = "Ride" + std::to_string(i);
        GameObject* zone = s.CreateObject("RideZone", envRide);
        zone->tag = "PlayerRide";
        Zone(zone, {3, 2, 3}, {0, 1, 0});
        zone->AddComponent<EnvRide>()->rideIndex = i;
        GameObject* carried = s.CreateObject("PlayerRide" + std::to_string(i), player);
        carried->SetActive(false);
        GameObject* seat = s.CreateObject("Seat", carried);
        seat->transform()->set_localPosition({0, 0.6f, 0});
        rides->envRides.push_back(envRide);
        rides->playerRides.push_back(carried);
        rides->seatPoints.push_back(seat->transform());
    }
    s.CreateObject("SpeedBooster")->AddComponent<SpeedBooster>()->inputs = inputs;
    // The stolen brainrot over the player's head, one model per kind.
    for (int id = 0; id < kinds; ++id) {
        if (!BrainrotData::Load(id)) {
            gm->playerStealBrainlets.push_back(nullptr);
            continue;
        }
        GameObject* carried = s.CreateObject("Carried_" + std::to_string(id), player);
        carried->transform()->set_localPosition({0, 2.2f, 0});
        Variants(carried, id);
        carried->SetActive(false);
        gm->playerStealBrainlets.push_back(carried);
    }
    GameObject* guide = s.CreateObject("GuideLine", player);
    auto* guideAgent = guide->AddComponent<NavMeshAgent>();
    guideAgent->updatePosition = false;
    guideAgent->updateRotation = false;
    guide->AddComponent<LineRenderer>();
    PathDraw* pathDraw = guide->AddComponent<PathDraw>();
    pathDraw->arrowMaterial = Material::Get("GuideArrow");
    gm->pathDraw = pathDraw;

    GameObject* cameraObject = s.CreateObject("PlayerCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->set_position({0, 14, -34});
    cameraObject->transform()->LookAt(Vector3{0, 0, -6});
    cameraObject->AddComponent<Camera>();
    // It follows the player from behind and above; dragging turns it ("Mouse X", "Mouse Y").
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->target = player->transform();
    follow->targetOffset = {0, 1, 0};
    follow->distance = 15;
    follow->pitch = 32;
    gm->playerCam = cameraObject;
    controller->cameraTransform = cameraObject->transform();
    controller->followCamera = follow;
    // The item panel's camera faces the player from the front and goes where the player goes.
    GameObject* selectionCam = s.CreateObject("SelectionCamera", player);
    selectionCam->transform()->set_localPosition({0, 1.5f, 4.5f});
    selectionCam->transform()->LookAt(player->transform()->position() + Vector3{0, 0.5f, 0});
    selectionCam->AddComponent<Camera>();
    selectionCam->SetActive(false);
    gm->selectionCam = selectionCam;
    return {player, pc, rides, pathDraw};
}

// ---- the conveyor: one offer of every kind, released in id order ----

void BuildConveyor(Scene& s, int kinds, PathDraw* pathDraw) {
    GameObject* conveyor = s.CreateObject("Conveyor");
    GameObject* start = s.CreateObject("ConveyorStart", conveyor);
    start->transform()->set_position({-Layout::conveyorLength / 2, 0, 6});
    GameObject* end = s.CreateObject("ConveyorEnd", conveyor);
    end->transform()->set_position({Layout::conveyorLength / 2, 0, 6});
    auto* mover = conveyor->AddComponent<BrainrotObjectMover>();
    mover->startPoint = start->transform();
    mover->endPoint = end->transform();
    mover->speed = Layout::conveyorSpeed;
    mover->delayBetweenStarts = Layout::conveyorSpacing;
    mover->pathDraw = pathDraw;
    for (int id = 0; id < kinds; ++id) {
        if (!BrainrotData::Load(id)) continue;  // not for sale
        GameObject* offerObject = s.CreateObject("Offer_" + std::to_string(id), conveyor);
        offerObject->transform()->set_position(start->transform()->position());
        Variants(offerObject, id);
        auto* offer = offerObject->AddComponent<BrainletForPurchase>();
        offer->brainletId = id;
        prefabs::BrainrotLabels(offerObject, offer);
        offer->pathDraw = pathDraw;
        GameObject* zone = s.CreateObject("BuyZone", offerObject);
        zone->tag = "BuyBrainrot";
        Zone(zone, {2.5f, 2.5f, 3.0f}, {0, 1.25f, 0});
        mover->brainrotObjects.push_back(offerObject);
    }
}

// ---- the screen ----

// The on-screen controls: pause and the way home in the top right corner; the actions of the
// zones at the bottom right, where those of one zone never show together; the reward buttons
// that the zones show, down the left side; attack.
Button* BuildControls(const GameHud& hud, GameManagerSteal* gm, const PlayerParts& player) {
    using namespace prefabs;
    using G = GameManagerSteal;
    gm->playerControls = hud.controls;
    gm->coinsText = hud.coinsText;
    gm->coinAttractPanel = hud.coinEffect;
    const auto buttons = AddHudButtons(
        hud, {
                 {"PauseButton", "Pause", place::kCornerButton, kShown, Press(gm, &G::OnPress_Pause)},
                 {"BackHouseButton", "Home base", {940, 160, 100, 100}, kShown, Press(gm, &G::OnPress_BackHouse)},
                 {"BuyBrainrotButton", "Buy", place::kAction, kHidden, Press(gm, &G::OnPress_BuyBrainrot),
                  &gm->purchaseBrairotButton},
                 {"SellBrainrotButton", "Sell", place::kAction, kHidden, Press(gm, &G::SellBrainrot),
                  &gm->sellBrairotButton},
                 {"CollectCashButton", "Collect", place::kSecondAction, kHidden, Press(gm, &G::CollectCash),
                  &gm->collectBrairotCashButton},
                 {"UnlockHouseButton", "Open (ad)", place::kAction, kHidden, Press(gm, &G::OnPress_UnlockHouse),
                  &gm->purchaseHouseButton},
                 {"LockDoorButton", "Lock door", place::kThirdAction, kHidden, Press(gm, &G::LockPlayerHouse),
                  &gm->lockHouseButton},
                 {"UnlockDoorButton", "Open door", place::kThirdAction, kHidden, Press(gm, &G::UnlockPlayerHouse),
                  &gm->unlockHouseButton},
                 {"StealButton", "Steal", place::kAction, kHidden, Press(gm, &G::OnPress_StealBrainrot),
                  &gm->stealBrairotButton},
                 // Pressed through the offers that BindRewardedOffers puts on them.
                 {"RewardButton", "Reward", LeftColumn(0), kHidden, nullptr, &gm->rewardButton},
                 {"GirlRewardButton", "Reward", LeftColumn(1), kHidden, nullptr, &gm->girlRewardButton},
                 {"SpeedBoosterButton", "Speed", LeftColumn(2), kHidden, nullptr, &gm->speedBoosterButton},
                 {"PlayerRideButton", "Ride", LeftColumn(3), kHidden, nullptr, &gm->playerRideButton},
                 {"AttackButton",
                  "Attack",
                  {780, 1680, 260, 180},
                  kShown,
                  Press(player.controller, &PlayerController::Attack)},
                 {"ExitRideButton", "Exit ride", LeftColumn(4), kHidden,
                  Press(player.rides, &PlayerRideHandler::StopRide), &player.rides->ExitRideButton},
             });
    return buttons.at("PauseButton");
}

// The ad timer: its countdown, its warning, and two offer panels in the cycle.
void BuildAdTimer(Scene& s, const GameHud& hud) {
    RepeatUITimer* timer = s.CreateObject("RepeatUITimer", hud.canvas)->AddComponent<RepeatUITimer>();
    timer->timerText = Label(s, hud.controls, "AdTimerText", "01:00", {440, 40, 200, 60}, 40);
    GameObject* warning = Panel(s, hud.canvas, "AdTimerBg", false);
    Label(s, warning, "AdTimerWarning", "An ad is coming...", {340, 110, 400, 60}, 36);
    timer->AdTimerBg = warning;
    for (int p = 0; p < 2; ++p) {
        GameObject* offerPanel = prefabs::Dialog(s, hud.canvas, "CoinOfferPanel" + std::to_string(p), "Background",
                                                 {140, 600, 800, 700});
        Label(s, offerPanel, "Title", p == 0 ? "Free coins!" : "More coins!", {340, 640, 400, 80}, 56);
        MakeButton(s, offerPanel, "Claim100", "Take 100", {190, 900, 300, 120})
            ->onClick.Bind(timer, &RepeatUITimer::GetReward);
        MakeButton(s, offerPanel, "Watch200", "Watch for 200", {590, 900, 300, 120})
            ->onClick.Bind(timer, &RepeatUITimer::DoubleReward);
        MakeButton(s, offerPanel, "Close", "No thanks", {390, 1100, 300, 100})
            ->onClick.Bind(timer, &RepeatUITimer::CloseAdPanel);
        timer->completePanel.push_back(offerPanel);
    }
}

void BuildGameplay(Scene& s) {
    const int kinds = CatalogueSize();
    GameManagerSteal* gm = s.CreateObject("GameManagerSteal")->AddComponent<GameManagerSteal>();
    BuildGround(s, gm);
    ListBrainrotModels(gm, kinds);
    BuildHouses(s, gm, kinds);
    const PlayerParts player = BuildPlayer(s, gm, kinds);
    BuildConveyor(s, kinds, player.pathDraw);
    PlaceStealing(s, gm, player.object, kinds);

    const GameHud hud = BuildGameHud(s);
    Button* pauseButton = BuildControls(hud, gm, player);
    const prefabs::Message message = prefabs::MessagePanel(s, hud.canvas);
    gm->MessagePanel = message.panel;
    gm->MessageText = message.text;
    BuildAdTimer(s, hud);
    // Pausing opens the settings panel; its close resumes the game.
    prefabs::PausePanel(s, hud.canvas, gm, &GameManagerSteal::OnPress_Home, pauseButton);
    gm->weaponPanel = Panel(s, hud.canvas, "WeaponPanel", false);
    gm->itemChangePanel = Panel(s, hud.canvas, "ItemChangePanel", false);
    BuildRewardControls(s, gm, player.controller, hud);
    BindRewardedOffers(s, gm, hud.canvas);
    BuildAdStands(s);
    gm->loadingPanel = prefabs::LoadingPanel(s, hud.canvas);

    // Ambience: the sky and the light over a day, pedestrians along the edge, a few movers.
    ambience_objects::PlaceDayNightCycle(s);
    ambience_objects::PlacePedestrianCrowd(s, ambience_objects::GameplayCrowd());
    ambience_objects::PlaceDecorativeMovers(s, {0, 0, 14});
}

}  // namespace

BRAINROTS_REGISTER_SCENE("Gameplay", BuildGameplay)
