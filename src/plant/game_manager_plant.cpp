// GameManagerPlant: creation, start, coins, messages and the scene-wide buttons.
#include "plant/game_manager_plant.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/menu_return.h"
#include "foundation/player_brainrot.h"
#include "foundation/price_format.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/brainlet_for_purchase.h"

BRAINROTS_REGISTER_COMPONENT(GameManagerPlant)

void GameManagerPlant::Awake() {
    // Set in Awake, before any Start runs in a scene load, so that other components can reach the
    // manager from their own Start.
    instance = this;
    mediation = FindObjectOfType<Ads_Manager>();
}

void GameManagerPlant::Start() {
    LoadPlacedBrainrots();
    UpdateCoins();
}

void GameManagerPlant::AddCoins(int amount) {
    CoinMath::AddToPref(Constants::Cash, amount);
    if (coinAttractPanel) {
        // Off and on again, so that the panel is enabled afresh even when it is still showing from
        // an earlier payment.
        coinAttractPanel->SetActive(false);
        coinAttractPanel->SetActive(true);
    }
    UpdateCoins();
}

void GameManagerPlant::SubtractCoins(int amount) {
    // Widened before the sign changes, because negating the smallest int would overflow. The
    // balance is not compared with the amount here.
    CoinMath::AddToPref(Constants::Cash, -static_cast<long long>(amount));
    UpdateCoins();
}

void GameManagerPlant::UpdateCoins() {
    if (coinsText) coinsText->text = "$" + PriceFormat::FormatPrice(Constants::Getprefs(Constants::Cash));
}

void GameManagerPlant::ShowMessage(std::string message) {
    if (MessagePanel) {
        // The same switch for the message panel: a second message during the first enables it
        // anew.
        MessagePanel->SetActive(false);
        MessagePanel->SetActive(true);
    }
    if (MessageText) MessageText->text = std::move(message);
}

void GameManagerPlant::OnPress_GetCoinsRewarded() {
    PlayButtonClick();
    // The coins are not added here but in GetCoinsReward, which the ads manager calls back.
    // Without a manager the press only clicks.
    if (Ads_Manager* ads = mediation.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &GameManagerPlant::GetCoinsReward));
}

void GameManagerPlant::GetCoinsReward() { AddCoins(500); }

void GameManagerPlant::OnPress_ModeChange(int modeNum) {
    // Choosing the mode already stored does nothing, so no ad is shown for it.
    if (modeNum == Constants::Getprefs(Constants::SelectedMode) || !mediation) return;
    // The steal scene knows the variants 0 to 2 only; any other number would load it in none.
    if (modeNum < 0 || modeNum > 2) {
        Log::Warning("OnPress_ModeChange: " + std::to_string(modeNum) + " is not a mode of the steal scene");
        return;
    }
    // Stored only once the ad has paid: a refused or closed ad leaves the mode of this scene.
    mediation->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [modeNum](GameManagerPlant& gm) {
        // modeNum is captured by value, since this can run after OnPress_ModeChange has returned.
        // The mode is stored before the load so that the next scene finds it.
        Constants::SetPref(Constants::SelectedMode, modeNum);
        gm.LoadStealScene();
    }));
}

void GameManagerPlant::LoadStealScene() { SceneManager::LoadScene("Gameplay"); }

void GameManagerPlant::OnPress_Pause() {
    PlayButtonClick();
    if (pausePanel) pausePanel->SetActive(true);
    // With the scale at 0, game time stands still, and so does whatever advances by
    // Time::deltaTime.
    Time::timeScale = 0;
}

void GameManagerPlant::OnPress_Home() {
    PlayButtonClick();
    MenuReturn::gameplayback = true;
    // The time scale is global and outlives the scene; leaving from the pause panel without this
    // would leave the menu frozen.
    Time::timeScale = 1;
    if (loadingPanel) loadingPanel->SetActive(true);
    SceneManager::LoadScene("MainMenu");
}

void GameManagerPlant::OnPress_ChangePos(Transform* target) {
    PlayButtonClick();
    GameObject* body = player.get();
    if (!body || !target) return;
    // The player is inactive while it moves and comes back with position and rotation both set, so
    // its components never run between the two.
    body->SetActive(false);
    body->transform()->set_position(target->position());
    body->transform()->set_rotation(target->rotation());
    body->SetActive(true);
}
