#include "steal/player_controller.h"

#include <functional>
#include <string>

#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "steal/player_ride_handler.h"
#include "steal/weapon_trigger.h"

BRAINROTS_REGISTER_COMPONENT(PlayerController)

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void PlayerController::Start() {
    hasBrainlet = false;
    attackLayerIndex = animator ? animator->GetLayerIndex("Upper Layer") : -1;
    pickLayerIndex = animator ? animator->GetLayerIndex("Pick Layer") : -1;
    gameManager = GameManagerSteal::instance;
    // Only the saved weapon is switched on; the others stay as the scene has them.
    const int weapon = Constants::Getprefs(Constants::CurrentWeapon);
    if (InRange(Weapons, weapon)) Show(Weapons[weapon], true);
    mediation = FindObjectOfType<Ads_Manager>();
    ChangePlayerCharacter(0);
    SelectAccessories(Constants::Getprefs(Constants::CurrentAccessory));
}

// ---- the swing ----

void PlayerController::SetLayerWeight(int layerIndex, float weight) {
    if (animator && layerIndex >= 0) animator->SetLayerWeight(layerIndex, weight);
}

void PlayerController::Attack() {
    // Every press restarts the swing and its reset; the hit box follows the clip's events.
    if (attackRoutine.IsRunning()) StopCoroutine(attackRoutine);
    attackRoutine = Coroutine();
    SetLayerWeight(attackLayerIndex, 1);
    if (animator) animator->SetTrigger("AttackTrigger");
    attackRoutine = StartCoroutine(ResetAttack());
}

Sequence PlayerController::ResetAttack() {
    co_await WaitForSeconds{attackClip ? attackClip->length : 0.0f};
    SetLayerWeight(attackLayerIndex, 0);
    attackRoutine = Coroutine();
}

void PlayerController::EnableWeaponCollider() {
    if (weaponCollider) weaponCollider->EnableCollider();
}

void PlayerController::DisableWeaponCollider() {
    if (weaponCollider) weaponCollider->DisableCollider();
}

// ---- carrying pose ----

void PlayerController::PickBrainRot() {
    Show(weaponParent, false);
    if (animator) animator->SetBool("IsPicked", true);
    SetLayerWeight(pickLayerIndex, 1);
}

void PlayerController::DropBrainRot() {
    Show(weaponParent, true);
    if (animator) animator->SetBool("IsPicked", false);
    SetLayerWeight(pickLayerIndex, 0);
}

// ---- what the player wears ----

void PlayerController::ChangeWeapon(int weaponId) {
    if (!InRange(Weapons, weaponId)) return;
    for (const Ref<GameObject>& w : Weapons) Show(w, false);
    Show(Weapons[weaponId], true);
}

void PlayerController::ChangePlayerCharacter(int index) {
    if (!InRange(playerModels, index) || !InRange(playerHands, index) || !InRange(playerAvatars, index)) return;
    for (const Ref<GameObject>& m : playerModels) Show(m, false);
    Show(playerModels[index], true);
    if (animator) animator->avatar = playerAvatars[index];
    // The holder keeps its local pose, so it takes the same place in the new hand.
    if (weaponParent && playerHands[index]) weaponParent->transform()->SetParent(playerHands[index].get(), false);
}

void PlayerController::SelectAccessories(int index) {
    if (index >= 14 && index <= 17) {
        const int skin = index - 14;
        if (playerMat && InRange(kidTextures, skin)) playerMat->set_mainTexture(kidTextures[skin]);
        return;
    }
    if (InRange(playerAccessories, index)) Show(playerAccessories[index], true);
}

void PlayerController::OnPress_HeroItem(int index) {
    if (!mediation) return;
    // The reward may come after the player is gone: the callback holds it weakly.
    Ref<PlayerController> self(this);
    mediation->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(std::function<void()>([self, index] {
        if (PlayerController* p = self.get()) p->ChangePlayerTextureWithCharacter(index);
    })));
}

void PlayerController::ChangePlayerTextureWithCharacter(int index) {
    if (!InRange(kidTextures, index)) return;
    ChangePlayerCharacter(0);
    if (playerMat) playerMat->set_mainTexture(kidTextures[index]);
}

// ---- trigger zones ----

void PlayerController::OnTriggerEnter(Collider& other) {
    GameManagerSteal* gm = gameManager.get();
    if (!gm) return;
    if (other.CompareTag("BuyBrainrot")) {
        if (hasBrainlet) return;
        Show(gm->purchaseBrairotButton, true);
        if (auto* offer = other.GetComponentInParent<BrainletForPurchase>()) {
            gm->currentBrainlet = offer;
            gm->currenttriggeredBrainrot = offer->brainletId;
        }
    } else if (other.CompareTag("WatchBrainrot")) {
        if (hasBrainlet) return;
        // Only asks whether a slot is free: the slot is reserved when the reward comes.
        if (gm->playerHouse && !gm->playerHouse->HasFreePoint()) {
            gm->currenttriggeredBrainrot = -1;
            Show(gm->rewardButton, false);
            gm->currentBrainlet = nullptr;
            gm->ShowMessage("There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots");
            Log::Info(" No free slot available!");
            return;
        }
        if (auto* offer = other.GetComponentInParent<BrainletForPurchase>()) {
            gm->currentBrainlet = offer;
            gm->currenttriggeredBrainrot = offer->brainletId;
        }
        Show(gm->rewardButton, true);
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, true);
        Show(gm->collectBrairotCashButton, true);
        if (auto* owned = other.GetComponentInParent<PlayerBrainrot>()) {
            gm->playerBrainlet = owned;
            gm->currentTriggeredPlayerBrainrot = owned->brainletId;
        }
    } else if (other.CompareTag("StealBrainrot")) {
        if (hasBrainlet) return;
        Show(gm->stealBrairotButton, true);
    } else if (other.CompareTag("DropBrainrot")) {
        if (!hasBrainlet) return;
        gm->currentTriggeredStealBrainrot = -1;
    } else if (other.CompareTag("Weapon")) {
        Show(gm->weaponPanel, true);
        if (auto* weapon = other.GetComponent<WeaponTrigger>()) gm->currentTriggeredWeapon = weapon->weaponId;
    } else if (other.CompareTag("Girl")) {
        Show(gm->girlRewardButton, true);
    } else if (other.CompareTag("SpeedBooster")) {
        Show(gm->speedBoosterButton, true);
    } else if (other.CompareTag("PlayerRide")) {
        const PlayerRideHandler* rides = PlayerRideHandler::Instance.get();
        if (rides && rides->IsRiding()) return;
        Show(gm->playerRideButton, true);
    } else if (other.CompareTag("CloseHouse")) {
        if (!gm->playerHouse) return;
        if (gm->playerHouse->isUnlocked) {
            Show(gm->unlockHouseButton, false);
            Log::Info("House is unlocked, showing lock button.");
            Show(gm->lockHouseButton, true);
        } else {
            Show(gm->lockHouseButton, false);
            Show(gm->unlockHouseButton, true);
            Log::Info("House is locked, showing unlock button.");
        }
    }
}

void PlayerController::OnTriggerExit(Collider& other) {
    GameManagerSteal* gm = gameManager.get();
    if (!gm) return;
    if (other.CompareTag("BuyBrainrot")) {
        Show(gm->purchaseBrairotButton, false);
        gm->currentBrainlet = nullptr;
        gm->currenttriggeredBrainrot = -1;
    } else if (other.CompareTag("WatchBrainrot")) {
        gm->currenttriggeredBrainrot = -1;
        Show(gm->rewardButton, false);
        gm->currentBrainlet = nullptr;
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, false);
        Show(gm->collectBrairotCashButton, false);
        gm->playerBrainlet = nullptr;
        gm->currentTriggeredPlayerBrainrot = -1;
    } else if (other.CompareTag("StealBrainrot")) {
        Show(gm->stealBrairotButton, false);
        // While carrying, the target keeps naming the stolen brainrot until it is dropped.
        if (!hasBrainlet) gm->currentTriggeredStealBrainrot = -1;
    } else if (other.CompareTag("Weapon")) {
        Show(gm->weaponPanel, false);
        gm->currentTriggeredWeapon = 0;
    } else if (other.CompareTag("Girl")) {
        Show(gm->girlRewardButton, false);
    } else if (other.CompareTag("SpeedBooster")) {
        Show(gm->speedBoosterButton, false);
    } else if (other.CompareTag("PlayerRide")) {
        Show(gm->playerRideButton, false);
    } else if (other.CompareTag("CloseHouse")) {
        Show(gm->lockHouseButton, false);
        Show(gm->unlockHouseButton, false);
    }
}
