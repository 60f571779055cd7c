#include "menu/main_menu_handler.h"

#include "foundation/constants.h"
#include "foundation/price_format.h"
#include "foundation/sounds_manager.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(MainMenuHandler)

void MainMenuHandler::Awake() {
    Instance = this;
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    if (environment) environment->SetActive(true);
}

void MainMenuHandler::Start() {
    if (MainMenu) MainMenu->SetActive(true);
    UpdateCoins();
    Time::timeScale = 1;
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayMusic_Menu();
}

void MainMenuHandler::OnPress_Setting() {
    PlayButtonClick();
    if (settingPanel) settingPanel->SetActive(true);
}

void MainMenuHandler::UpdateCoins() {
    const std::string text = "$" + PriceFormat::FormatPrice(Constants::Getprefs(Constants::Cash));
    if (cashText) cashText->text = text;
    if (cashText2) cashText2->text = text;
}
