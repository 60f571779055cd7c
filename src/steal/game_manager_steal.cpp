// GameManagerSteal: creation, start, coins, messages and the scene-wide buttons.
#include "steal/game_manager_steal.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/menu_return.h"
#include "foundation/player_brainrot.h"
#include "foundation/price_format.h"
#include "foundation/sounds_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "steal/house.h"
#include "steal/player_controller.h"

BRAINROTS_REGISTER_COMPONENT(GameManagerSteal)

void GameManagerSteal::Awake() {
    instance = this;
    // Comes after instance is set, so components woken with the environment can already find the
    // manager.
    if (environment) environment->SetActive(true);
    // Replaces any reference the scene set with the result of this lookup.
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
}

void GameManagerSteal::Start() {
    const int mode = Constants::Getprefs(Constants::SelectedMode);
    // A stored value outside 0 to 2 leaves CurrentMode as it was, and being static it outlives a
    // scene load. This has to come before LoadBrainrots, whose preference key is built from the
    // mode.
    if (mode >= 0 && mode <= 2) CurrentMode = static_cast<GameMode>(mode);
    UpdateCoins();
    if (SoundsManager* sounds = SoundsManager::instance.get())
        sounds->PlayMusic_Game(Random::Range(0, static_cast<int>(sounds->gameBG.size())));
    LoadBrainrots();
}

void GameManagerSteal::UpdateCoins() {
    if (coinsText) coinsText->text = "$" + PriceFormat::FormatPrice(Constants::Getprefs(Constants::Cash));
}

void GameManagerSteal::AddCoins(int amount) {
    CoinMath::AddToPref(Constants::Cash, amount);
    if (coinAttractPanel) {
        // Off and on again, so a panel still showing from the last gain is activated afresh.
        coinAttractPanel->SetActive(false);
        coinAttractPanel->SetActive(true);
    }
    UpdateCoins();
}

void GameManagerSteal::SubtractCoins(int amount) {
    // Widened before the minus sign, because the negative of the lowest int does not fit in an
    // int.
    CoinMath::AddToPref(Constants::Cash, -static_cast<long long>(amount));
    UpdateCoins();
}

std::string GameManagerSteal::FormatPrice(int value) { return PriceFormat::FormatPrice(value); }

void GameManagerSteal::ShowMessage(std::string message) {
    if (MessagePanel) MessagePanel->SetActive(true);
    if (MessageText) MessageText->text = std::move(message);
}

void GameManagerSteal::OnPress_Pause() {
    PlayButtonClick();
    if (pausePanel) pausePanel->SetActive(true);
    Time::timeScale = 0;
}

void GameManagerSteal::OnPress_Home() {
    PlayButtonClick();
    MenuReturn::gameplayback = true;
    // The time scale is global: after a pause it would still be 0 in the menu.
    Time::timeScale = 1;
    if (loadingPanel) loadingPanel->SetActive(true);
    SceneManager::LoadScene("MainMenu");
}

// Loads the steal scene itself again.
void GameManagerSteal::ControlsOn() { SceneManager::LoadScene("Gameplay"); }

void GameManagerSteal::OnPress_BackHouse() {
    PlayButtonClick();
    if (!player) return;
    // The player is inactive while it is moved and turned. Without a spawn point it is still
    // switched off and on, in place.
    player->SetActive(false);
    if (playerSpawnPos) {
        player->transform()->set_position(playerSpawnPos->position());
        player->transform()->set_rotation(playerSpawnPos->rotation());
    }
    player->SetActive(true);
}

void GameManagerSteal::LockPlayerHouse() {
    PlayButtonClick();
    if (lockHouseButton) lockHouseButton->SetActive(false);
    if (House* house = playerHouse.get()) {
        // The flag and the door animation change together here and in UnlockPlayerHouse; without a
        // player house just the button is hidden.
        house->isUnlocked = false;
        if (house->doorAnimator) house->doorAnimator->SetTrigger("Close");
    }
}

void GameManagerSteal::UnlockPlayerHouse() {
    PlayButtonClick();
    if (unlockHouseButton) unlockHouseButton->SetActive(false);
    if (House* house = playerHouse.get()) {
        house->isUnlocked = true;
        if (house->doorAnimator) house->doorAnimator->SetTrigger("Open");
    }
}
