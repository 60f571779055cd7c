// The menu scene "MainMenu": the main panel with the coin labels and the settings button, and
// the settings panel.
#include "foundation/scene_ui.h"
#include "foundation/settings_panel.h"
#include "menu/main_menu_handler.h"

namespace {

using namespace scene_ui;

// Parents come before what hangs on them: mainPanel goes on canvas, then the labels and the button
// go on mainPanel.
void BuildMainMenu(Scene& s) {
    GameObject* environment = s.CreateObject("MenuEnvironment");
    GameObject* canvas = s.CreateObject("Canvas");
    GameObject* mainPanel = Panel(s, canvas, "MainMenu");
    Label(s, mainPanel, "Title", "Brainrots", {240, 300, 600, 120}, 96);

    MainMenuHandler* menu = s.CreateObject("MainMenuHandler")->AddComponent<MainMenuHandler>();
    menu->environment = environment;
    menu->MainMenu = mainPanel;
    menu->cashText = Label(s, mainPanel, "CashText", "", {60, 60, 300, 60});
    // This label hangs on the canvas itself, not on mainPanel, so hiding the main panel leaves it
    // visible.
    menu->cashText2 = Label(s, canvas, "CashText2", "", {720, 60, 300, 60});
    menu->settingPanel = settings_panel::Build(s, canvas);
    // The click binds to menu, so the handler has to exist before the button is wired.
    MakeButton(s, mainPanel, "SettingsButton", "Settings", {780, 1700, 240, 100})
        ->onClick.Bind(menu, &MainMenuHandler::OnPress_Setting);
}

}  // namespace

BRAINROTS_REGISTER_SCENE("MainMenu", BuildMainMenu)
