#pragma once
// Drives the menu scene "MainMenu": the coin labels, the menu music, the chain of panels from the
// main panel through mode, environment, hero, accessory and weapon to the game scene (every
// forward step through the loading panel), the remote-switched menu interstitials, free coins for
// a rewarded video, and the settings, exit, daily-reward and store-link buttons. After a game's
// Home button the menu opens directly at the mode panel.
#include <string>
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class MainMenuHandler : public Component {
public:
    static inline Ref<MainMenuHandler> Instance;
    // Set by the game scenes' Home buttons; the menu clears it when it starts. The flag itself
    // lives in foundation, where both game modes reach it.
    static bool& gameplayback;

    Ref<GameObject> environment;
    Ref<GameObject> DailyReward;
    Ref<GameObject> MainMenu;
    Ref<GameObject> ModeSelection;
    Ref<GameObject> envSelection;
    Ref<GameObject> floorSelection;
    Ref<GameObject> HouseSelection;
    Ref<GameObject> heroSelection;
    Ref<GameObject> ShovelSelection;
    Ref<GameObject> weaponSelection;
    Ref<GameObject> Exit;
    Ref<GameObject> Loading;
    Ref<GameObject> settingPanel;
    Ref<GameObject> coinParticle;
    Ref<Text> cashText;
    Ref<Text> cashText2;
    std::vector<Ref<GameObject>> Hover;
    std::vector<Ref<UIAnimation>> modePop;
    Ref<Ads_Manager> mediation;

    void Awake() override;
    void Start() override;
    // The daily reward reads `gameplayback` when it starts and expects it as the game left it;
    // this handler clears it in its own start, so it runs after the rest of the menu scene.
    int ExecutionOrder() const override { return 100; }

    void OnPress_Play();
    void OnPress_ModeSelect(int modeNum);
    void ModeSelected();
    void OnPress_EnvSelection();
    void EnvSelected();
    void OnPress_FloorSelect(int index);
    void FloorSelected();
    void HouseSelect();
    void OnHeroSelect();
    void HeroSelected();
    void OnPress_AccessorySelect();
    void AccessorySelected();
    void On_NextScene();
    void NextScene();
    void OnPress_ModeBack();
    void OnHeroSelectionBack();
    void OnPress_SelectionBack();
    void OnPress_ShovelSelectionBack();
    void OnPress_WeaponSelectionBack();
    void OnPress_Exit();
    void OnPress_ExitNo();
    void OnPress_ExitYes();
    void OnPress_Setting();
    void OnPress_DailyRward();
    void OnPress_MoreGame();
    void OnPress_RateUs();
    void OnPress_Quillmarsh();
    void OnPress_FreeCoins();
    void AddCoins();
    void UpdateCoins();
    void SelectedModeHover(int mode);
    void ShowInters_Three();
    void ShowInters();

    // What a menu interstitial slot asks for, from its two switches and the state of the device.
    enum class MenuAd { None, SecondNetwork, Mediation };
    static MenuAd ChooseMenuInterstitial(bool slotOn, bool secondNetworkOn, bool hasAdManager, bool online);
    // The game scene of a "SelectedMode" value; empty for a value that has none.
    static std::string SceneForMode(int mode);

    template <class V>
    void reflect(V& v) {
        v.field("environment", environment);
        v.field("DailyReward", DailyReward);
        v.field("MainMenu", MainMenu);
        v.field("ModeSelection", ModeSelection);
        v.field("envSelection", envSelection);
        v.field("floorSelection", floorSelection);
        v.field("HouseSelection", HouseSelection);
        v.field("heroSelection", heroSelection);
        v.field("ShovelSelection", ShovelSelection);
        v.field("weaponSelection", weaponSelection);
        v.field("Exit", Exit);
        v.field("Loading", Loading);
        v.field("settingPanel", settingPanel);
        v.field("coinParticle", coinParticle);
        v.field("cashText", cashText);
        v.field("cashText2", cashText2);
        v.field("Hover", Hover);
        v.field("modePop", modePop);
        v.field("mediation", mediation);
        v.method("OnPress_Play", &MainMenuHandler::OnPress_Play);
        v.method("OnPress_ModeSelect", &MainMenuHandler::OnPress_ModeSelect);
        v.method("ModeSelected", &MainMenuHandler::ModeSelected);
        v.method("OnPress_EnvSelection", &MainMenuHandler::OnPress_EnvSelection);
        v.method("EnvSelected", &MainMenuHandler::EnvSelected);
        v.method("OnPress_FloorSelect", &MainMenuHandler::OnPress_FloorSelect);
        v.method("FloorSelected", &MainMenuHandler::FloorSelected);
        v.method("HouseSelect", &MainMenuHandler::HouseSelect);
        v.method("OnHeroSelect", &MainMenuHandler::OnHeroSelect);
        v.method("HeroSelected", &MainMenuHandler::HeroSelected);
        v.method("OnPress_AccessorySelect", &MainMenuHandler::OnPress_AccessorySelect);
        v.method("AccessorySelected", &MainMenuHandler::AccessorySelected);
        v.method("On_NextScene", &MainMenuHandler::On_NextScene);
        v.method("NextScene", &MainMenuHandler::NextScene);
        v.method("OnPress_ModeBack", &MainMenuHandler::OnPress_ModeBack);
        v.method("OnHeroSelectionBack", &MainMenuHandler::OnHeroSelectionBack);
        v.method("OnPress_SelectionBack", &MainMenuHandler::OnPress_SelectionBack);
        v.method("OnPress_ShovelSelectionBack", &MainMenuHandler::OnPress_ShovelSelectionBack);
        v.method("OnPress_WeaponSelectionBack", &MainMenuHandler::OnPress_WeaponSelectionBack);
        v.method("OnPress_Exit", &MainMenuHandler::OnPress_Exit);
        v.method("OnPress_ExitNo", &MainMenuHandler::OnPress_ExitNo);
        v.method("OnPress_ExitYes", &MainMenuHandler::OnPress_ExitYes);
        v.method("OnPress_Setting", &MainMenuHandler::OnPress_Setting);
        v.method("OnPress_DailyRward", &MainMenuHandler::OnPress_DailyRward);
        v.method("OnPress_MoreGame", &MainMenuHandler::OnPress_MoreGame);
        v.method("OnPress_RateUs", &MainMenuHandler::OnPress_RateUs);
        v.method("OnPress_Quillmarsh", &MainMenuHandler::OnPress_Quillmarsh);
        v.method("OnPress_FreeCoins", &MainMenuHandler::OnPress_FreeCoins);
        v.method("AddCoins", &MainMenuHandler::AddCoins);
        v.method("UpdateCoins", &MainMenuHandler::UpdateCoins);
        v.method("SelectedModeHover", &MainMenuHandler::SelectedModeHover);
        v.method("ShowInters_Three", &MainMenuHandler::ShowInters_Three);
        v.method("ShowInters", &MainMenuHandler::ShowInters);
    }
    static void reflectStatic(Reflector& r) {
        r.field("Instance", Instance);
        r.field("gameplayback", gameplayback);
    }
    BRAINROTS_COMPONENT(MainMenuHandler)

private:
    // One timed step of the chain: `from` off, the loading panel on, `next` called after `delay`.
    void TimedStep(const Ref<GameObject>& from, const char* next, float delay);
    // The loading panel off and `to` on: the end of a timed step.
    void Arrive(const Ref<GameObject>& to);
    void ShowMenuInterstitial(bool slotOn, bool secondNetworkOn);
};
