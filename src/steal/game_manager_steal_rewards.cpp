// GameManagerSteal: what the steal scene pays for with ads. The coin buttons, the floor and the
// mode, the weapon offers, the rewarded brainrot and car, and the item panel with its camera.
//
// Every reward runs later than its press, when the ad reports the reward, and only then: what a
// reward changes (the stored floor and mode included) is written in its callback, so a refused or
// closed ad leaves everything as it was. Callbacks hold the manager weakly.
#include <string>

#include "ads/ads_manager.h"
#include "ads/remote_configuration_setting.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/render.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/player_controller.h"
#include "steal/purchased_brainrot.h"

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// The scene that shows a mode: the plant scene for 3, the steal scene (in that variant) for 0 to 2.
const char* SceneOfMode(int mode) { return mode == 3 ? "GameplayPlant" : "Gameplay"; }

}  // namespace

// ---- coins ----

void GameManagerSteal::OnPress_GetCoins() {
    PlayButtonClick();
    if (RemoteConfigurationSetting::IsGamePlayAds)
        if (Ads_Manager* ads = mediation.get()) ads->ShowInterstitial();
    AddCoins(100);
}

void GameManagerSteal::OnPress_GetCoinsRewarded() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [](GameManagerSteal& gm) { gm.AddCoins(500); }));
}

void GameManagerSteal::OnPress_DoubleReward() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &GameManagerSteal::DoubleReward));
}

void GameManagerSteal::DoubleReward() { AddCoins(200); }

// ---- floor and mode ----

void GameManagerSteal::OnPress_changerFloor(int floorNum) {
    Ads_Manager* ads = mediation.get();
    if (floorNum == Constants::Getprefs(Constants::SelectedFloor) || !ads) return;
    if (floorNum < 0 || floorNum >= static_cast<int>(floorTexture.size())) {
        Log::Warning("OnPress_changerFloor: the scene has no floor " + std::to_string(floorNum));
        return;
    }
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [floorNum](GameManagerSteal& gm) {
        Constants::SetPref(Constants::SelectedFloor, floorNum);
        gm.FloorChanged();
    }));
}

void GameManagerSteal::FloorChanged() {
    const int floor = Constants::Getprefs(Constants::SelectedFloor);
    if (!floorMat || floor < 0 || floor >= static_cast<int>(floorTexture.size())) return;
    floorMat->set_mainTexture(floorTexture[static_cast<std::size_t>(floor)]);
}

void GameManagerSteal::OnPress_ModeChange(int modeNum) {
    Ads_Manager* ads = mediation.get();
    if (modeNum == Constants::Getprefs(Constants::SelectedMode) || !ads) return;
    if (modeNum < 0 || modeNum > 3) {
        Log::Warning("OnPress_ModeChange: " + std::to_string(modeNum) + " is not a mode of the game");
        return;
    }
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [modeNum](GameManagerSteal&) {
        Constants::SetPref(Constants::SelectedMode, modeNum);
        SceneManager::LoadScene(SceneOfMode(modeNum));
    }));
}

// ---- weapons ----

void GameManagerSteal::OnPress_GetWeapon() {
    Ads_Manager* ads = mediation.get();
    if (!ads || !Online()) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &GameManagerSteal::GetWeapon));
}

void GameManagerSteal::GetWeapon() {
    // The weapon of the zone the player stands in when the reward comes (0 once they left it).
    if (PlayerController* pc = playerController.get()) pc->ChangeWeapon(currentTriggeredWeapon);
    Show(weaponPanel, false);
}

void GameManagerSteal::OnPress_GetSpecificWeapon(int weaponNum) {
    Ads_Manager* ads = mediation.get();
    if (!ads || !Online()) return;
    ads->ShowRewardedVideo(
        Ads_Manager::RewardUserDelegate(this, [weaponNum](GameManagerSteal& gm) { gm.GetSpecificWeapon(weaponNum); }));
}

void GameManagerSteal::GetSpecificWeapon(int weaponNum) {
    if (PlayerController* pc = playerController.get()) pc->ChangeWeapon(weaponNum);
    OnPress_SaveSelection();
}

// ---- the rewarded brainrot and car ----

bool GameManagerSteal::HasWalkingModel(int id) const {
    return id >= 0 && id < static_cast<int>(playerPurchasedBrainlet.size()) &&
           playerPurchasedBrainlet[static_cast<std::size_t>(id)];
}

GameObject* GameManagerSteal::SendRewardedWalker(int id, const Transform& from) {
    // An id from the scene data is checked before anything is reserved.
    if (!HasWalkingModel(id)) {
        Log::Error("no walking model for brainrot " + std::to_string(id) + ": nothing unlocked");
        return nullptr;
    }
    House* house = playerHouse.get();
    const int slot = house ? house->GetFreePointIndex() : -1;
    if (slot == -1) {
        ShowMessage(NoSlotMessage);
        Log::Info(" No free slot available!");
        return nullptr;
    }
    GameObject* walker = Instantiate(playerPurchasedBrainlet[static_cast<std::size_t>(id)].get(), from.position(),
                                     from.rotation(), nullptr);
    SendWalkerToSlot(*walker, id, slot);
    return walker;
}

namespace {

// Offers a brainrot (variant 0) or car (variant 1) of the item panel for an ad, when the house
// has room now; the slot is reserved only when the reward comes.
void OfferRewardedWalker(GameManagerSteal& gm, int objNum, int variant) {
    Ads_Manager* ads = gm.mediation.get();
    if (!ads || !gm.playerHouse || !gm.playerHouse->HasFreePoint()) return;
    if (!gm.HasWalkingModel(objNum)) {
        Log::Error("no walking model for brainrot " + std::to_string(objNum) + ": nothing offered");
        return;
    }
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(&gm, [objNum, variant](GameManagerSteal& m) {
        if (variant == 1) m.UnlockCar(objNum, 0);
        else m.UnlockObject(objNum);
    }));
}

void UnlockWalker(GameManagerSteal& gm, int objectNum, int variant) {
    const Transform* from = gm.player ? gm.player->transform() : gm.transform();
    if (GameObject* walker = gm.SendRewardedWalker(objectNum, *from)) {
        if (auto* selector = walker->GetComponent<BrainrotSelectorActivator>()) selector->ObjectActivator(variant);
        gm.OnPress_SaveSelection();
    } else if (!gm.HasWalkingModel(objectNum)) {
        return;
    }
    Log::Info(gm.gameObject()->name + " unlocked!");
}

}  // namespace

void GameManagerSteal::On_GetBrainrot(int objNum) { OfferRewardedWalker(*this, objNum, 0); }

void GameManagerSteal::UnlockObject(int objectNum) { UnlockWalker(*this, objectNum, 0); }

void GameManagerSteal::On_GetCar(int objNum) { OfferRewardedWalker(*this, objNum, 1); }

void GameManagerSteal::UnlockCar(int objectNum, int /*car*/) { UnlockWalker(*this, objectNum, 1); }

// ---- the item panel ----

void GameManagerSteal::OnPress_Selection() {
    PlayButtonClick();
    Show(playerControls, false);
    Show(playerCam, false);
    Show(selectionCam, true);
    Show(itemChangePanel, true);
}

void GameManagerSteal::OnPress_SaveSelection() {
    PlayButtonClick();
    Show(selectionCam, false);
    Show(itemChangePanel, false);
    Show(playerControls, true);
    Show(playerCam, true);
}
