/*
 * Turns the trigger zones the player enters and leaves into visible buttons and current targets on
 * the shared game manager. Entering a zone picks a branch by its tag, shows the matching button
 * and stores which object the player stands at; leaving hides the button and, for most targets,
 * clears it again. The hasBrainlet flag gates several branches, so a player who carries something
 * gets no new offer to buy, watch or steal. Swing, outfit and skin calls are passed on to the
 * player_kit helpers with this component as their argument.
 */
#include "steal/player_controller.h"

#include <cstddef>
#include <string>

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/player_brainrot.h"
#include "foundation/player_kit.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/brainrot_steal.h"
#include "steal/env_ride.h"
#include "steal/game_manager_steal.h"
#include "steal/player_ride_handler.h"
#include "steal/riding_reward.h"
#include "steal/weapon_trigger.h"

BRAINROTS_REGISTER_COMPONENT(PlayerController)

using player_kit::Show;

void PlayerController::Start() {
    // A value loaded with the scene does not survive this line. PickBrainRot and DropBrainRot
    // change only the pose and leave this flag alone.
    hasBrainlet = false;
    // Without an animator both layer indices stay at -1, so no layer is named.
    attackLayerIndex = animator ? animator->GetLayerIndex("Upper Layer") : -1;
    pickLayerIndex = animator ? animator->GetLayerIndex("Pick Layer") : -1;
    // Cached once; while it is null, both trigger handlers return without doing anything.
    gameManager = GameManagerSteal::instance;
    // Only the saved weapon is switched on; the others stay as the scene has them.
    const int weapon = Constants::Getprefs(Constants::CurrentWeapon);
    // The saved number passes the range check before the cast, because a negative value would turn
    // into a huge size_t index.
    if (player_kit::Inside(Weapons.size(), weapon, *this, "weapon"))
        Show(Weapons[static_cast<std::size_t>(weapon)], true);
    mediation = FindObjectOfType<Ads_Manager>();
    // The character begins at 0 on every start, whereas the weapon and the accessory come from
    // saved preferences.
    ChangePlayerCharacter(0);
    SelectAccessories(Constants::Getprefs(Constants::CurrentAccessory));
}

// ---- the swing ----

void PlayerController::Attack() { player_kit::Attack(*this, animator, attackLayerIndex, attackClip, attackRoutine); }

void PlayerController::EnableWeaponCollider() { player_kit::SwitchHitBox(weaponCollider, true); }

void PlayerController::DisableWeaponCollider() { player_kit::SwitchHitBox(weaponCollider, false); }

// ---- carrying pose ----

void PlayerController::PickBrainRot() {
    // The whole weapon holder is hidden, not the single weapon, so DropBrainRot brings back
    // whichever weapon was shown under it.
    Show(weaponParent, false);
    if (animator) animator->SetBool("IsPicked", true);
    player_kit::SetLayerWeight(animator.get(), pickLayerIndex, 1);
}

// Mirrors PickBrainRot step by step: holder, animator flag, layer weight. A change to one needs
// its counterpart in the other.
void PlayerController::DropBrainRot() {
    Show(weaponParent, true);
    if (animator) animator->SetBool("IsPicked", false);
    player_kit::SetLayerWeight(animator.get(), pickLayerIndex, 0);
}

// ---- what the player wears ----

void PlayerController::ChangeWeapon(int weaponId) { player_kit::ChangeWeapon(*this, weaponId); }

void PlayerController::ChangePlayerCharacter(int index) { player_kit::ChangePlayerCharacter(*this, index); }

void PlayerController::SelectAccessories(int index) { player_kit::SelectAccessories(*this, index); }

void PlayerController::OnPress_HeroItem(int index) { player_kit::OnPress_HeroItem(*this, mediation.get(), index); }

void PlayerController::ChangePlayerTextureWithCharacter(int index) {
    player_kit::ChangePlayerTextureWithCharacter(*this, index);
}

// ---- trigger zones ----

// A ride zone names its ride to the ride button, which shows its offer again.
void PlayerController::ShowRideOffer(Collider& zone) {
    // The ride is looked up on the zone object itself, not on its parents as the brainrot zones
    // do. If it or the offer is absent, the offer keeps its previous index.
    const EnvRide* ride = zone.GetComponent<EnvRide>();
    RidingReward* offer = RidingReward::Instance.get();
    if (!ride || !offer) return;
    offer->currentRideIndex = ride->rideIndex;
    Show(offer->Img, true);
}

// The tags form one else-if chain, so a zone triggers a single branch. An early return inside a
// branch therefore skips nothing that follows.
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
            // A full house clears the target as well as the button, so an offer stored by an
            // earlier zone does not stay current.
            gm->currenttriggeredBrainrot = -1;
            Show(gm->rewardButton, false);
            gm->currentBrainlet = nullptr;
            gm->ShowMessage(GameManagerSteal::NoSlotMessage);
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
        // The component may sit on a parent of the trigger collider, hence the search upward.
        if (auto* owned = other.GetComponentInParent<PlayerBrainrot>()) {
            gm->playerBrainlet = owned;
            gm->currentTriggeredPlayerBrainrot = owned->brainletId;
        }
    } else if (other.CompareTag("StealBrainrot")) {
        if (hasBrainlet) return;
        Show(gm->stealBrairotButton, true);
        if (auto* stealable = other.GetComponentInParent<BrainrotSteal>()) {
            gm->stealBrainlet = stealable;
            gm->currentTriggeredStealBrainrot = stealable->brainletId;
        }
    } else if (other.CompareTag("DropBrainrot")) {
        if (!hasBrainlet) return;
        // The drop runs while stealBrainlet and its id are still set; they are cleared only
        // afterwards. Example: steal id 5, walk out of the steal zone while carrying, and the id
        // stays 5 until this branch sets it to -1.
        gm->DropBrainrot();
        gm->stealBrainlet = nullptr;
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
        // During a ride no further ride is offered; the button can appear again once currentIndex
        // is back at -1.
        if (rides && rides->IsRiding()) return;
        Show(gm->playerRideButton, true);
        ShowRideOffer(other);
    } else if (other.CompareTag("CloseHouse")) {
        if (!gm->playerHouse) return;
        // One button is hidden before the other is shown, so the lock and unlock buttons are not
        // left visible together even if the house changed state since the last entry.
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
        // For the brainrot ids, -1 means that the player stands at none.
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
        // While carrying, the targets keep naming the stolen brainrot until it is dropped.
        if (!hasBrainlet) {
            gm->stealBrainlet = nullptr;
            gm->currentTriggeredStealBrainrot = -1;
        }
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
        // Both are hidden, since the house may have been locked or unlocked while the player stood
        // in the zone.
        Show(gm->lockHouseButton, false);
        Show(gm->unlockHouseButton, false);
    }
}
