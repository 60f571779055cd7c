/*
 * Moves the player through the menu by switching panel objects on and off. A timed step hides the
 * current panel, shows Loading and has the next method called by name after a delay; that method
 * shows the next panel and, at some steps, asks for an interstitial. The mode goes into prefs when
 * it is pressed, and NextScene reads it back at the end of the chain to pick the scene. Awake
 * finds the ad manager used by the later ad calls, which are skipped when there is none.
 */
#include "menu/main_menu_handler.h"

#include <array>

#include "ads/ads_manager.h"
#include "ads/remote_configuration_setting.h"
#include "foundation/constants.h"
#include "foundation/menu_return.h"
#include "foundation/price_format.h"
#include "foundation/sounds_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/core/build_settings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(MainMenuHandler)

bool& MainMenuHandler::gameplayback = MenuReturn::gameplayback;

namespace {

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// A panel that is not set is skipped, so the rest of a step still runs.
void Show(const Ref<GameObject>& panel, bool on) {
    if (GameObject* go = panel.get()) go->SetActive(on);
}

constexpr float kStepDelay = 2.5f;
constexpr float kSceneDelay = 2.0f;
constexpr int kFreeCoins = 100;

}  // namespace

// ---- creation and start ----

void MainMenuHandler::Awake() {
    Instance = this;
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Show(environment, true);
}

void MainMenuHandler::Start() {
    if (!cashText || !cashText2) Log::Warning("MainMenuHandler: a coin label (cashText, cashText2) is not set");
    Show(MainMenu, true);
    UpdateCoins();
    // The time scale is static state, so a value set by another scene could otherwise carry over
    // into the menu.
    Time::timeScale = 1;
    if (Ads_Manager* ads = mediation.get()) ads->HideMediumBanner();
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayMusic_Menu();
    if (gameplayback) {
        // The flag is static and outlives this object, so it is used up here; left set, the next
        // start of the menu would skip the main panel too.
        gameplayback = false;
        Show(MainMenu, false);
        Show(ModeSelection, true);
    }
}

// ---- the chain of panels ----

void MainMenuHandler::TimedStep(const Ref<GameObject>& from, const char* next, float delay) {
    Show(from, false);
    Show(Loading, true);
    // The next method is named by a string, which the compiler does not check; renaming a step
    // means changing its string and its entry in reflect as well.
    Invoke(next, delay);
}

void MainMenuHandler::Arrive(const Ref<GameObject>& to) {
    Show(Loading, false);
    Show(to, true);
}

void MainMenuHandler::OnPress_Play() {
    PlayButtonClick();
    Show(MainMenu, false);
    Show(ModeSelection, true);
    Analytics::LogEvent("On_Press_Play");
}

void MainMenuHandler::OnPress_ModeSelect(int modeNum) {
    // Stored as given, with no range check; NextScene deals with a mode that has no scene.
    Constants::SetPref(Constants::SelectedMode, modeNum);
    TimedStep(ModeSelection, "ModeSelected", kStepDelay);
}

void MainMenuHandler::ModeSelected() {
    Arrive(envSelection);
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_One,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_One);
}

// Leads from the environment straight to the hero panel; the floor and house panels form a
// separate branch that joins the chain there.
void MainMenuHandler::OnPress_EnvSelection() { TimedStep(envSelection, "EnvSelected", kStepDelay); }

void MainMenuHandler::EnvSelected() { Arrive(heroSelection); }

void MainMenuHandler::OnPress_FloorSelect(int index) {
    Constants::SetPref(Constants::SelectedFloor, index);
    TimedStep(floorSelection, "FloorSelected", kStepDelay);
}

void MainMenuHandler::FloorSelected() {
    Arrive(HouseSelection);
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_Two,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Two);
}

// Unlike the timed steps, this swap is immediate and shows no loading panel.
void MainMenuHandler::HouseSelect() {
    Show(HouseSelection, false);
    Show(heroSelection, true);
}

// HeroSelection::CarSelect calls this after storing the hero number.
void MainMenuHandler::OnHeroSelect() { TimedStep(heroSelection, "HeroSelected", kStepDelay); }

// Uses the same two ad switches as FloorSelected, so changing them affects both steps.
void MainMenuHandler::HeroSelected() {
    Arrive(ShovelSelection);
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_Two,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Two);
}

void MainMenuHandler::OnPress_AccessorySelect() {
    PlayButtonClick();
    TimedStep(ShovelSelection, "AccessorySelected", kStepDelay);
}

void MainMenuHandler::AccessorySelected() { Arrive(weaponSelection); }

void MainMenuHandler::On_NextScene() {
    PlayButtonClick();
    // The weapon panel stays on under the loading panel.
    Show(Loading, true);
    Invoke("NextScene", kSceneDelay);
}

std::string MainMenuHandler::SceneForMode(int mode) {
    static const std::array<const char*, 4> scenes = {"Gameplay", "Gameplay", "Gameplay", "GameplayPlant"};
    // Modes 0 to 2 share one scene and 3 has its own; 4 fails the size test and gives an empty
    // string, which NextScene takes as no scene.
    if (mode < 0 || mode >= static_cast<int>(scenes.size())) return {};
    return scenes[static_cast<std::size_t>(mode)];
}

void MainMenuHandler::NextScene() {
    const int mode = Constants::Getprefs(Constants::SelectedMode);
    const std::string scene = SceneForMode(mode);
    if (scene.empty()) {
        // Nothing will load: take the loading panel (and the weapon panel under it) away and let
        // the player choose a mode again.
        Log::Error("MainMenuHandler: SelectedMode " + std::to_string(mode) +
                   " has no game scene (0..3); back to the mode choice");
        Show(Loading, false);
        Show(weaponSelection, false);
        Show(ModeSelection, true);
        return;
    }
    SceneManager::LoadScene(scene);
}

// ---- back and side buttons ----

void MainMenuHandler::OnPress_ModeBack() {
    PlayButtonClick();
    Show(ModeSelection, false);
    Show(MainMenu, true);
}

void MainMenuHandler::OnHeroSelectionBack() {
    Show(heroSelection, false);
    Show(envSelection, true);
}

// Goes one step back to the hero panel, while OnPress_ShovelSelectionBack leaves the same panel
// for the mode choice.
void MainMenuHandler::OnPress_SelectionBack() {
    PlayButtonClick();
    Show(ShovelSelection, false);
    Show(heroSelection, true);
}

void MainMenuHandler::OnPress_ShovelSelectionBack() {
    PlayButtonClick();
    Show(ShovelSelection, false);
    Show(ModeSelection, true);
}

void MainMenuHandler::OnPress_WeaponSelectionBack() {
    PlayButtonClick();
    Show(weaponSelection, false);
    Show(ShovelSelection, true);
}

void MainMenuHandler::OnPress_Exit() {
    PlayButtonClick();
    Show(MainMenu, false);
    Show(Exit, true);
}

void MainMenuHandler::OnPress_ExitNo() {
    PlayButtonClick();
    Show(Exit, false);
    Show(MainMenu, true);
}

void MainMenuHandler::OnPress_ExitYes() {
    PlayButtonClick();
    Application::Quit();
}

void MainMenuHandler::OnPress_Setting() {
    PlayButtonClick();
    Show(settingPanel, true);
}

void MainMenuHandler::OnPress_DailyRward() { Show(DailyReward, true); }

void MainMenuHandler::OnPress_MoreGame() {
    PlayButtonClick();
    Application::OpenURL(BuildSettings::GetString("links.makerStore"));
}

void MainMenuHandler::OnPress_RateUs() {
    PlayButtonClick();
    Application::OpenURL(BuildSettings::GetString("links.gameStore"));
}

void MainMenuHandler::OnPress_Quillmarsh() {}

// ---- coins ----

void MainMenuHandler::OnPress_FreeCoins() {
    PlayButtonClick();
    Ads_Manager* ads = mediation.get();
    // Without an ad manager or a network the press ends after the click sound. No coins are added
    // here: AddCoins is handed over as the reward callback.
    if (!ads || !Online()) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &MainMenuHandler::AddCoins));
}

void MainMenuHandler::AddCoins() {
    CoinMath::AddToPref(Constants::Cash, kFreeCoins);
    if (GameObject* effect = coinParticle.get()) {
        // Off and then on, so that an effect still on from an earlier reward is started afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    UpdateCoins();
}

void MainMenuHandler::UpdateCoins() {
    const std::string text = "$" + PriceFormat::FormatPrice(Constants::Getprefs(Constants::Cash));
    if (Text* t = cashText.get()) t->text = text;
    if (Text* t = cashText2.get()) t->text = text;
}

// ---- mode highlight ----

void MainMenuHandler::SelectedModeHover(int mode) {
    for (const Ref<GameObject>& h : Hover) Show(h, false);
    for (const Ref<UIAnimation>& a : modePop)
        if (UIAnimation* anim = a.get()) anim->set_enabled(false);
    // A negative mode becomes a huge index in this cast, so the sign is tested on mode itself.
    const auto index = static_cast<std::size_t>(mode);
    if (mode < 0 || index >= Hover.size() || index >= modePop.size()) {
        Log::Warning("MainMenuHandler: no mode button " + std::to_string(mode) + " to highlight (" +
                     std::to_string(Hover.size()) + " highlights, " + std::to_string(modePop.size()) + " animations)");
        // A mode past the end of just one list still gets what the other list has: with 4
        // highlights and 3 animations, mode 3 logs the warning, shows Hover[3] and starts no
        // animation.
        if (mode < 0) return;
    }
    if (index < Hover.size()) Show(Hover[index], true);
    if (index < modePop.size())
        if (UIAnimation* anim = modePop[index].get()) anim->set_enabled(true);
}

// ---- menu interstitials ----

MainMenuHandler::MenuAd MainMenuHandler::ChooseMenuInterstitial(bool slotOn, bool secondNetworkOn, bool hasAdManager,
                                                                bool online) {
    // The slot switch comes first, then the choice of network. With the slot on, an ad manager
    // present and the device offline, the result is SecondNetwork if that switch is on and None if
    // it is off.
    if (!slotOn) return MenuAd::None;
    // The second network's call makes no network test of its own here.
    if (secondNetworkOn) return hasAdManager ? MenuAd::SecondNetwork : MenuAd::None;
    return hasAdManager && online ? MenuAd::Mediation : MenuAd::None;
}

void MainMenuHandler::ShowMenuInterstitial(bool slotOn, bool secondNetworkOn) {
    Ads_Manager* ads = mediation.get();
    // Both results that show an ad require hasAdManager, so ads is not null in the cases that use
    // it; a new case must keep to that.
    switch (ChooseMenuInterstitial(slotOn, secondNetworkOn, ads != nullptr, Online())) {
        case MenuAd::SecondNetwork: ads->ShowAdmobInterstitial(); break;
        case MenuAd::Mediation: ads->ShowInterstitial(); break;
        case MenuAd::None: break;
    }
}

void MainMenuHandler::ShowInters_Three() {
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_three,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Three);
}

void MainMenuHandler::ShowInters() {
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_Four,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Four);
}
