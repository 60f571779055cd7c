#pragma once
// Drives the menu scene "MainMenu": the coin labels, the menu music and the panels.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class MainMenuHandler : public Component {
public:
    static inline Ref<MainMenuHandler> Instance;
    static inline bool gameplayback = false;

    Ref<GameObject> environment;
    Ref<GameObject> MainMenu;
    Ref<GameObject> settingPanel;
    Ref<Text> cashText;
    Ref<Text> cashText2;

    void Awake() override;
    void Start() override;
    void OnPress_Setting();
    void UpdateCoins();

    template <class V>
    void reflect(V& v) {
        v.field("environment", environment);
        v.field("MainMenu", MainMenu);
        v.field("settingPanel", settingPanel);
        v.field("cashText", cashText);
        v.field("cashText2", cashText2);
        v.method("OnPress_Setting", &MainMenuHandler::OnPress_Setting);
        v.method("UpdateCoins", &MainMenuHandler::UpdateCoins);
    }
    static void reflectStatic(Reflector& r) {
        r.field("Instance", Instance);
        r.field("gameplayback", gameplayback);
    }
    BRAINROTS_COMPONENT(MainMenuHandler)
};
