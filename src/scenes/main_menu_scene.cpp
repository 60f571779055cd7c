// The menu scene "MainMenu": the main panel with the coin labels, the play, exit, settings, daily
// reward, free coins and store buttons and the promotion tile; the chain of selection panels
// (mode, environment, floor, house, and the hero, accessory and weapon item screens with their
// rows of models, prices and buy, video and confirm buttons), the exit question, the loading
// panel with its progress bar, the daily reward panel, the settings panel and the no-network
// panel.
#include <string>
#include <vector>

#include "foundation/panel_closer.h"
#include "menu/car_selections.h"
#include "menu/character_selection.h"
#include "menu/cross_promotion.h"
#include "menu/daily_reward7.h"
#include "menu/hero_selection.h"
#include "menu/main_menu_handler.h"
#include "menu/network_checker.h"
#include "menu/progress_bar_controller.h"
#include "platform/anim/animation.h"
#include "platform/render/particle_system.h"
#include "platform/render/render.h"
#include "scenes/prefabs.h"
#include "scenes/scene_ui.h"
#include "scenes/settings_panel.h"

namespace {

using namespace scene_ui;

using Handler = MainMenuHandler;

// The label takes its name from the panel, so "ModeSelection" gets "ModeSelectionTitle". Renaming
// a panel therefore renames its title object too. The fixed rectangle puts the title of each panel
// that uses this helper in the same place.
void PanelTitle(Scene& s, GameObject* panel, const std::string& text) {
    Label(s, panel, panel->name + "Title", text, {140, 200, 800, 100}, 72);
}

// The promotion tile: one thumbnail at a time, each opening its own game's page.
void BuildPromotionTile(Scene& s, GameObject* parent) {
    // The component sits on the tile itself and is handed no list of thumbnails. The thumbnail
    // buttons are simply children of the tile.
    GameObject* tile = Panel(s, parent, "CrossPromotion");
    CrossPromotion* promo = tile->AddComponent<CrossPromotion>();
    promo->changeTime = 2.5f;
    struct Thumb {
        const char* name;
        const char* sprite;
        const char* link;
    };
    const Thumb thumbs[] = {
        {"PromoRacing", "promo_racing", "https://play.google.com/store/apps/details?id=com.example.brainrots.racing"},
        {"PromoFarm", "promo_farm", "https://play.google.com/store/apps/details?id=com.example.brainrots.farm"},
        {"PromoPuzzle", "promo_puzzle", "https://play.google.com/store/apps/details?id=com.example.brainrots.puzzle"},
    };
    for (const Thumb& t : thumbs) {
        // All the thumbnails share one rectangle, so they lie exactly on top of each other. The
        // tile only reads properly while a single one of them is visible.
        Button* b = MakeButton(s, tile, t.name, "", {820, 1380, 220, 220});
        b->gameObject()->AddComponent<Image>()->sprite = t.sprite;
        // Each button carries its own link as the bound argument, so one method serves every
        // thumbnail and adding a game takes just one more row in the table.
        b->onClick.Bind(promo, &CrossPromotion::OpenGameURL, CallArg{std::string(t.link)});
    }
}

// The side of the main panel: one button every 120 pixels down from y 1380.
ScreenRect SideColumn(int row) { return {40, 1380 + 120 * static_cast<float>(row), 240, 100}; }

// The handler must already exist when this runs, because the buttons bind to its methods and the
// coin label is stored in it.
GameObject* BuildMainPanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* main = Panel(s, canvas, "MainMenu");
    Label(s, main, "Title", "Brainrots", {240, 300, 600, 120}, 96);
    // The label starts empty and shows no amount until text is set through this pointer.
    menu->cashText = Label(s, main, "CashText", "", {60, 60, 300, 60});
    using namespace prefabs;
    // The three side buttons land at y 1380, 1500 and 1620. Each is 100 high, which leaves a gap
    // of 20 before the next one.
    AddButtons(
        s, main,
        {
            {"FreeCoinsButton", "+100 (ad)", {380, 50, 240, 80}, kShown, Press(menu, &Handler::OnPress_FreeCoins)},
            {"PlayButton", "Play", {290, 900, 500, 160}, kShown, Press(menu, &Handler::OnPress_Play)},
            {"DailyRewardButton", "Daily reward", SideColumn(0), kShown, Press(menu, &Handler::OnPress_DailyRward)},
            {"MoreGamesButton", "More games", SideColumn(1), kShown, Press(menu, &Handler::OnPress_MoreGame)},
            {"RateUsButton", "Rate us", SideColumn(2), kShown, Press(menu, &Handler::OnPress_RateUs)},
            {"SettingsButton", "Settings", {780, 1700, 240, 100}, kShown, Press(menu, &Handler::OnPress_Setting)},
            {"ExitButton", "Exit", place::kBack, kShown, Press(menu, &Handler::OnPress_Exit)},
        });
    BuildPromotionTile(s, main);
    return main;
}

// Four mode cards: 0..2 the steal-mode variants, 3 plant mode. Each card highlights itself and
// picks its mode; the first one is highlighted when the scene opens.
GameObject* BuildModePanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* panel = Panel(s, canvas, "ModeSelection", false);
    PanelTitle(s, panel, "Choose a mode");
    const char* captions[4] = {"Steal brainrots", "Steal cars", "Steal everything", "Plant vs brainrots"};
    // The loop counter is the mode number itself: it goes into the object names, picks the caption
    // and is passed to the handler. Reordering the captions alone would put the wrong text on a
    // mode.
    for (int mode = 0; mode < 4; ++mode) {
        // The cards start at y 420, 720, 1020 and 1320. With a height of 240 that leaves 60 pixels
        // between them, and the last card ends at 1560.
        const float y = 420.0f + 300.0f * static_cast<float>(mode);
        const std::string name = "Mode" + std::to_string(mode);
        Button* b = MakeButton(s, panel, name + "Button", captions[mode], {190, y, 700, 240});
        // One press makes two calls with the same mode number, one for the highlight and one for
        // the choice. Both must get the same value, or the highlighted card would differ from the
        // mode picked.
        b->onClick.Bind(menu, &Handler::SelectedModeHover, CallArg{static_cast<long long>(mode)});
        b->onClick.Bind(menu, &Handler::OnPress_ModeSelect, CallArg{static_cast<long long>(mode)});
        // Hover and modePop each gain one entry per pass, so the index in both lists equals the
        // mode number. The highlight is 10 pixels larger than the card on every side: for mode 0
        // it is 720 by 260 from (180, 410), around a card of 700 by 240 from (190, 420).
        menu->Hover.push_back(
            Icon(s, b->gameObject(), name + "Hover", "mode_hover", {180, y - 10, 720, 260}, mode == 0)->gameObject());
        UIAnimation* pop = b->gameObject()->AddComponent<UIAnimation>();
        pop->animationName = "ModePop";
        pop->duration = 0.6f;
        pop->loop = true;
        // Only the first card starts with its animation enabled, in step with the highlight above.
        // If one starting condition changes, the other has to follow.
        pop->set_enabled(mode == 0);
        menu->modePop.push_back(pop);
    }
    MakeButton(s, panel, "ModeBackButton", "Back", prefabs::place::kBack)
        ->onClick.Bind(menu, &Handler::OnPress_ModeBack);
    return panel;
}

GameObject* BuildEnvPanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* panel = Panel(s, canvas, "envSelection", false);
    PanelTitle(s, panel, "Choose a place");
    Icon(s, panel, "CityPreview", "env_city", {190, 420, 700, 700});
    // There is a single place to go to, so the call carries no index, unlike the mode and floor
    // buttons.
    MakeButton(s, panel, "EnvSelectButton", "Go", {290, 1300, 500, 140})
        ->onClick.Bind(menu, &Handler::OnPress_EnvSelection);
    return panel;
}

GameObject* BuildFloorPanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* panel = Panel(s, canvas, "floorSelection", false);
    PanelTitle(s, panel, "Choose a floor");
    // Floors count from 0 in the object name and the argument but from 1 in the caption: the
    // middle button is "Floor1Button", reads "Floor 2" and passes 1. The buttons start at y 480,
    // 800 and 1120.
    for (int floor = 0; floor < 3; ++floor) {
        const float y = 480.0f + 320.0f * static_cast<float>(floor);
        MakeButton(s, panel, "Floor" + std::to_string(floor) + "Button", "Floor " + std::to_string(floor + 1),
                   {290, y, 500, 220})
            ->onClick.Bind(menu, &Handler::OnPress_FloorSelect, CallArg{static_cast<long long>(floor)});
    }
    return panel;
}

// The preview and the button use the same rectangles as the environment panel, so a layout change
// in one should be repeated in the other.
GameObject* BuildHousePanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* panel = Panel(s, canvas, "HouseSelection", false);
    PanelTitle(s, panel, "Your house");
    Icon(s, panel, "HousePreview", "house_preview", {190, 420, 700, 700});
    MakeButton(s, panel, "HouseSelectButton", "Move in", {290, 1300, 500, 140})
        ->onClick.Bind(menu, &Handler::HouseSelect);
    return panel;
}

// This makes only the hidden panel and its title. The caller then adds the screen component to the
// panel and passes both to BuildItemRow, which needs that component for its bindings.
GameObject* BuildItemPanel(Scene& s, GameObject* canvas, const std::string& name, const std::string& title) {
    GameObject* panel = Panel(s, canvas, name, false);
    PanelTitle(s, panel, title);
    return panel;
}

// The name is more than a label: BuildItemRow uses it as the mesh name of the model. The price is
// in coins, with 0 for a free item.
struct Item {
    const char* name;
    int price;
};

// The heroes, accessories and weapons of the menu: item 0 of each row is free. Accessories 14 to
// 17 are the kid outfits, which come with their own body texture.
const std::vector<Item> kHeroes = {
    {"Sunny Sal", 0},     {"Rocket Rita", 500}, {"Captain Crumb", 1200},
    {"Noodle Ned", 2500}, {"Velvet Vex", 4000}, {"Pixel Pip", 6000},
};
// Position matters here, because the index names the objects and decides which entries are the kid
// outfits. Inserting an accessory before "Kid Dino Suit" would push the outfits out of the range
// 14 to 17.
const std::vector<Item> kAccessories = {
    {"Rusty Shovel", 0},     {"Party Hat", 300},       {"Banana Cape", 450},    {"Toaster Helmet", 600},
    {"Pizza Backpack", 800}, {"Rubber Duck", 950},     {"Viking Horns", 1100},  {"Disco Shades", 1300},
    {"Jetpack Mug", 1600},   {"Crown of Socks", 1900}, {"Frog Slippers", 2200}, {"Traffic Cone", 2600},
    {"Golden Spoon", 3000},  {"Spare Halo", 3500},     {"Kid Dino Suit", 4000}, {"Kid Astronaut", 4500},
    {"Kid Pirate", 5000},    {"Kid Wizard", 6000},
};
// BuildItemRow takes its length from the list, so a new line here is enough to create the model,
// the effect and the price entry. The mesh of that name must exist as well.
const std::vector<Item> kWeapons = {
    {"Wooden Bat", 0},      {"Frying Pan", 400},    {"Baguette Sword", 900},
    {"Plunger Mace", 1500}, {"Fish Slapper", 2400}, {"Laser Spatula", 3600},
};

// What the three screens have in common: the rows of models and effects (one per item) under
// `stage`, the turntable animation, the price and coin labels, and the buy, video, confirm and
// paging buttons with the not-enough-coins notice.
template <class Screen>
void BuildItemRow(Scene& s, GameObject* panel, GameObject* stage, Screen* screen, const std::string& prefix,
                  const std::vector<Item>& items) {
    // All the models and effects of the row hang under this one object, so a single animation
    // turns whichever of them is visible.
    GameObject* turntable = s.CreateObject(prefix + "Turntable", stage);
    Animation* spin = turntable->AddComponent<Animation>();
    spin->clip = AnimationClip::Get(prefix + "Spin");
    // The clip does not start by itself. The screen receives the animation in the next line and
    // has to start it.
    spin->playAutomatically = false;
    // The template fits any screen type that has members with exactly these names, such as
    // shovelAnimation, CarModle and PreviousModleBtn. That is why heroes and weapons use shovel
    // and car names too, and renaming a member in one screen class breaks the build here.
    screen->shovelAnimation = spin;
    // Each pass adds one entry to CarModle, ShovelParticle and Price, so one index addresses the
    // same item in all three. For heroes, index 2 gives "Hero2Model", "Hero2Sparkle" and the price
    // 1200.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string id = prefix + std::to_string(i);
        GameObject* model = s.CreateObject(id + "Model", turntable);
        model->AddComponent<MeshRenderer>()->mesh = items[i].name;
        // Every model starts inactive, even the free item 0, and so does every effect. Nothing
        // stands on the turntable until the screen activates an entry.
        model->SetActive(false);
        screen->CarModle.push_back(model);
        GameObject* effect = s.CreateObject(id + "Sparkle", turntable);
        effect->AddComponent<ParticleSystem>();
        effect->SetActive(false);
        screen->ShovelParticle.push_back(effect);
        screen->Price.push_back(items[i].price);
    }
    // Both labels start empty, since the coins and the price depend on the player and on the item
    // being shown.
    screen->MyCash = Label(s, panel, prefix + "MyCash", "", {700, 320, 340, 60});
    screen->PriceText = Label(s, panel, prefix + "PriceText", "", {440, 1160, 200, 60});
    using namespace prefabs;
    // Paging at the sides; buy and the video side by side where select shows once the item is owned.
    AddButtons(
        s, panel,
        {
            {prefix + "PreviousButton", "<", {60, 760, 140, 140}, kShown, Press(screen, &Screen::PreviousModleBtn)},
            {prefix + "NextButton", ">", {880, 760, 140, 140}, kShown, Press(screen, &Screen::NextModleBtn)},
            {prefix + "BuyButton", "Buy", {140, 1300, 380, 140}, kShown, Press(screen, &Screen::Buy), &screen->BuyBtn},
            {prefix + "VideoButton",
             "Unlock (ad)",
             {560, 1300, 380, 140},
             kShown,
             Press(screen, &Screen::OnPress_UnlockShovel),
             &screen->watchVideo},
            {prefix + "SelectButton",
             "Select",
             {290, 1300, 500, 140},
             kShown,
             Press(screen, &Screen::CarSelect),
             &screen->SelectBtn},
        });
    // The notice starts hidden and its text begins at y 1480, just below the buttons, which end at
    // 1440. As a child of the panel it disappears whenever the panel is closed.
    GameObject* noCash = Panel(s, panel, prefix + "NoCash", false);
    Label(s, noCash, prefix + "NoCashText", "Not enough coins!", {240, 1480, 600, 80}, 48);
    screen->NoCash = noCash;
}

// The box spans x 140 to 940. "Yes" starts 60 pixels from its left edge and "No" ends 60 pixels
// from its right edge, so moving or resizing the box means moving both buttons too.
GameObject* BuildExitPanel(Scene& s, GameObject* canvas, Handler* menu) {
    GameObject* panel = prefabs::Dialog(s, canvas, "Exit", "ExitBackground", {140, 700, 800, 500});
    Label(s, panel, "ExitQuestion", "Do you want to quit?", {180, 760, 720, 120}, 56);
    prefabs::AddButtons(s, panel,
                        {
                            {"ExitYesButton",
                             "Yes",
                             {200, 1000, 300, 120},
                             prefabs::kShown,
                             prefabs::Press(menu, &Handler::OnPress_ExitYes)},
                            {"ExitNoButton",
                             "No",
                             {580, 1000, 300, 120},
                             prefabs::kShown,
                             prefabs::Press(menu, &Handler::OnPress_ExitNo)},
                        });
    return panel;
}

// The progress bar fills over the first loading step and then stays full.
GameObject* BuildLoadingPanel(Scene& s, GameObject* canvas) {
    GameObject* panel = Panel(s, canvas, "Loading", false);
    Icon(s, panel, "LoadingBackground", "loading_background", {0, 0, 1080, 1920});
    Label(s, panel, "LoadingText", "Loading...", {340, 900, 400, 80}, 56);
    // The bar is an object of its own inside the hidden panel. It is not hidden itself, so opening
    // the loading panel is enough to make it active.
    GameObject* bar = Panel(s, panel, "ProgressBar");
    ProgressBarController* progress = bar->AddComponent<ProgressBarController>();
    progress->duration = 2.0f;
    Image* fill = Icon(s, bar, "ProgressFill", "progress_fill", {140, 1500, 800, 60});
    // The empty fill matches the "0%" text set below, so the bar and the number agree before any
    // progress is made.
    fill->set_fillAmount(0);
    progress->progressBar = fill;
    progress->percentageText = Label(s, bar, "ProgressText", "0%", {490, 1580, 100, 50}, 36);
    return panel;
}

// The seven-day daily reward: its panel of day buttons with their claimed marks, the claim and
// the wait, the skip-the-wait and double buttons, the reward message. The component sits beside
// the panel (not on it) so that it starts with the scene and opens the panel itself.
GameObject* BuildDailyRewardPanel(Scene& s, GameObject* canvas) {
    GameObject* panel = prefabs::Dialog(s, canvas, "DailyReward", "DailyRewardBackground", {90, 300, 900, 1300});
    Label(s, panel, "DailyRewardTitle", "Daily reward", {240, 340, 600, 100}, 72);
    // The buttons below bind to this component, so it has to exist before they are made.
    DailyReward7* daily = s.CreateObject("DailyReward7", canvas)->AddComponent<DailyReward7>();
    // The product is 86400 seconds, one full day between rewards.
    daily->secondsToWait = 24 * 60 * 60;
    daily->DailyRewardPanel = panel;
    for (int d = 0; d < 7; ++d) {
        // Four days fit in the upper row and three in the lower. For d = 5, the button "Day6", x
        // is 130 + 210 * 1 = 340 and y is 760.
        const float x = 130.0f + 210.0f * static_cast<float>(d % 4);
        const float y = d < 4 ? 520.0f : 760.0f;
        Button* day = MakeButton(s, panel, "Day" + std::to_string(d + 1), "Day " + std::to_string(d + 1),
                                 {x, y, 190, 200});
        // Each tick has the same name, "Claimed", and no pointer to it is stored. Code that wants
        // one has to look it up under its day button, so the name should stay as it is.
        Icon(s, day->gameObject(), "Claimed", "tick", {x + 60, y + 60, 80, 80}, false);
        UIAnimation* pulse = day->gameObject()->AddComponent<UIAnimation>();
        pulse->animationName = "pulse";
        pulse->set_enabled(false);
        // No day number is passed, so GetReward cannot tell which of the seven buttons or the
        // claim button was pressed. The day has to come from the component's own state.
        day->onClick.Bind(daily, &DailyReward7::GetReward);
        // The list is filled in day order, so rewardButton[0] is "Day 1" and rewardButton[6] is
        // "Day 7".
        daily->rewardButton.push_back(day);
    }
    daily->displayText = Label(s, panel, "DailyRewardStatus", "", {190, 1020, 700, 70}, 40);
    Button* claim = MakeButton(s, panel, "ClaimButton", "Claim", {290, 1120, 500, 120});
    claim->onClick.Bind(daily, &DailyReward7::GetReward);
    daily->Claim = claim->gameObject();
    // The cross covers the middle of the claim button: x 490 to 590 within 290 to 790, with the
    // same top edge. It starts hidden.
    daily->Cross = Icon(s, panel, "Cross", "cross", {490, 1120, 100, 100}, false)->gameObject();
    prefabs::AddButtons(s, panel,
                        {
                            {"ClaimNextButton",
                             "Next day now (ad)",
                             {290, 1260, 500, 110},
                             prefabs::kHidden,
                             prefabs::Press(daily, &DailyReward7::WatchVideoToGetNext),
                             &daily->ClaimNextBtn},
                            {"DailyRewardClose",
                             "Close",
                             {390, 1460, 300, 100},
                             prefabs::kShown,
                             prefabs::Press(daily, &DailyReward7::OnClose)},
                        });

    // The message is a child of the daily reward panel, so it can only be seen while that panel is
    // open as well.
    GameObject* message = prefabs::Dialog(s, panel, "RewardMessage", "RewardMessageBackground", {190, 700, 700, 500});
    daily->rewardText = Label(s, message, "RewardText", "", {290, 760, 500, 80}, 56);
    daily->rewardText2 = Label(s, message, "RewardText2", "", {240, 860, 600, 60}, 36);
    MakeButton(s, message, "DoubleButton", "Double it (ad)", {290, 980, 500, 110})
        ->onClick.Bind(daily, &DailyReward7::DoubleReward);
    daily->RewardPrefabs = message;
    return panel;
}

// The handler is created before the panels because their buttons bind to it. Each builder then
// returns its panel, and the result is stored in the handler field that opens or closes it later.
void BuildMainMenu(Scene& s) {
    // The menu keeps the default sky and light that every scene load starts from.
    // Hidden in the scene data: the handler shows it when it is created.
    GameObject* environment = s.CreateObject("MenuEnvironment");
    environment->SetActive(false);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();

    Handler* menu = s.CreateObject("MainMenuHandler")->AddComponent<Handler>();
    menu->environment = environment;
    menu->MainMenu = BuildMainPanel(s, canvas, menu);
    menu->cashText2 = Label(s, canvas, "CashText2", "", {720, 60, 300, 60});
    menu->ModeSelection = BuildModePanel(s, canvas, menu);
    menu->envSelection = BuildEnvPanel(s, canvas, menu);
    menu->floorSelection = BuildFloorPanel(s, canvas, menu);
    menu->HouseSelection = BuildHousePanel(s, canvas, menu);

    // The hero, the accessories and the weapons are shown on the menu's own stage, not on the panels.
    GameObject* heroStage = s.CreateObject("HeroStage", environment);
    heroStage->SetActive(false);
    GameObject* hero = BuildItemPanel(s, canvas, "heroSelection", "Choose a hero");
    HeroSelection* heroes = hero->AddComponent<HeroSelection>();
    BuildItemRow(s, hero, heroStage, heroes, "Hero", kHeroes);
    heroes->characterObject = heroStage;
    heroes->playerMat = Material::Get("PlayerBody");
    // There is one skin per hero under the same index, from "HeroSkin0" to "HeroSkin5". A seventh
    // hero would make this loop ask for "HeroSkin6".
    for (std::size_t i = 0; i < kHeroes.size(); ++i)
        heroes->playerTexture.push_back(Texture::Get("HeroSkin" + std::to_string(i)));
    MakeButton(s, hero, "HeroBackButton", "Back", prefabs::place::kBack)
        ->onClick.Bind(menu, &Handler::OnHeroSelectionBack);
    menu->heroSelection = hero;

    GameObject* accessoryStage = s.CreateObject("AccessoryStage", environment);
    accessoryStage->SetActive(false);
    GameObject* accessory = BuildItemPanel(s, canvas, "ShovelSelection", "Choose an accessory");
    // Despite its name, CarSelections runs the accessory screen here.
    CarSelections* accessories = accessory->AddComponent<CarSelections>();
    BuildItemRow(s, accessory, accessoryStage, accessories, "Accessory", kAccessories);
    accessories->accessoriesObject = accessoryStage;
    // The kid model belongs to the stage and not to the turntable, so it is outside the object
    // that carries the spin animation.
    GameObject* kid = s.CreateObject("KidModel", accessoryStage);
    kid->AddComponent<MeshRenderer>()->mesh = "Kid";
    kid->SetActive(false);
    accessories->playerModel = kid;
    // The kid model wears its own material, so paging accessories never undoes the hero choice.
    accessories->kidMat = Material::Get("KidBody");
    // The count matches the four kid outfits, accessories 14 to 17. It is not derived from the
    // list, so another outfit needs a change here too.
    for (int k = 0; k < 4; ++k) accessories->kidTextures.push_back(Texture::Get("KidSkin" + std::to_string(k)));
    // This screen has two ways out, and each calls its own handler method. The one named after the
    // shovel selection belongs to the "Modes" button below, not to "Back".
    MakeButton(s, accessory, "AccessoryBackButton", "Back", prefabs::place::kBack)
        ->onClick.Bind(menu, &Handler::OnPress_SelectionBack);
    MakeButton(s, accessory, "AccessoryModesButton", "Modes", {800, 1760, 240, 100})
        ->onClick.Bind(menu, &Handler::OnPress_ShovelSelectionBack);
    menu->ShovelSelection = accessory;

    GameObject* weaponStage = s.CreateObject("WeaponStage", environment);
    weaponStage->SetActive(false);
    GameObject* weapon = BuildItemPanel(s, canvas, "weaponSelection", "Choose a weapon");
    // CharacterSelection drives the weapons here, while the heroes have HeroSelection. Its
    // characterObject is therefore the weapon stage.
    CharacterSelection* weapons = weapon->AddComponent<CharacterSelection>();
    BuildItemRow(s, weapon, weaponStage, weapons, "Weapon", kWeapons);
    weapons->characterObject = weaponStage;
    MakeButton(s, weapon, "WeaponBackButton", "Back", prefabs::place::kBack)
        ->onClick.Bind(menu, &Handler::OnPress_WeaponSelectionBack);
    menu->weaponSelection = weapon;

    menu->Exit = BuildExitPanel(s, canvas, menu);
    menu->DailyReward = BuildDailyRewardPanel(s, canvas);
    // This copies the pointer stored in the line before, so it must stay after the daily reward
    // panel has been built.
    accessories->DailyReward = menu->DailyReward;
    menu->Loading = BuildLoadingPanel(s, canvas);
    // Despite the field name, this is a hidden image on the canvas and not a ParticleSystem.
    menu->coinParticle = Icon(s, canvas, "CoinParticle", "coin_burst", {390, 40, 300, 120}, false)->gameObject();
    menu->settingPanel = settings_panel::Build(s, canvas);

    GameObject* offline = prefabs::Dialog(s, canvas, "NoNetworkPanel", "NoNetworkBackground", {140, 800, 800, 300});
    Label(s, offline, "NoNetworkText", "No internet connection", {180, 900, 720, 100}, 48);
    // The checker has an object of its own because the panel starts hidden; a component on the
    // panel would be inactive along with it. The dialog has no button, so the player cannot
    // dismiss it.
    NetworkChecker* checker = s.CreateObject("NetworkChecker")->AddComponent<NetworkChecker>();
    checker->noNetworkPanel = offline;
    checker->checkInterval = 1.0f;
}

}  // namespace

// BuildMainMenu is local to this file, so this registration is what makes it reachable, under the
// scene name "MainMenu".
BRAINROTS_REGISTER_SCENE("MainMenu", BuildMainMenu)
