/*
 * Turns trigger contacts and button presses into plant-scene buttons, panels and hand models.
 * Entering a zone shows its button or panel and, for brainrots and drop points, records the target
 * in GameManagerPlant; leaving the zone hides it and clears that target again. The methods that
 * fill the hands first put away what was there and set the hold pose last, because putting things
 * away also ends the pose. Start has to find the manager first, since both trigger handlers do
 * nothing without it. Looks and swings are passed on to player_kit.
 */
#include "plant/player_controller_plant.h"

#include <cstddef>

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/player_brainrot.h"
#include "foundation/player_kit.h"
#include "plant/brainrot_drop_point.h"
#include "plant/game_manager_plant.h"
#include "plant/plant_links.h"
#include "plant/player_inventory.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/weapon_collider.h"

BRAINROTS_REGISTER_COMPONENT(PlayerControllerPlant)

using player_kit::Show;

void PlayerControllerPlant::Start() {
    // Unlike the steal-mode player, nothing is put on here: the weapon waits for its button.
    hasBrainlet = false;
    // The weapon methods take this flag as the truth about what is out, so it has to change
    // together with the visibility of weaponParent and attackButton.
    hasWeapon = false;
    attackLayerIndex = animator ? animator->GetLayerIndex("Upper Layer") : -1;
    holdLayerIndex = animator ? animator->GetLayerIndex("Hold Layer") : -1;
    gameManager = GameManagerPlant::instance;
    mediation = FindObjectOfType<Ads_Manager>();
}

// The animator parameter and the layer weight change together: on gives IsHold true with weight 1,
// off gives false with weight 0. Callers go through here so that the two cannot disagree.
void PlayerControllerPlant::SetHold(bool on) {
    if (Animator* a = animator.get()) a->SetBool("IsHold", on);
    player_kit::SetLayerWeight(animator.get(), holdLayerIndex, on ? 1.0f : 0.0f);
}

// ---- the trigger zones ----

void PlayerControllerPlant::OnTriggerEnter(Collider& other) {
    GameManagerPlant* gm = gameManager.get();
    if (!gm) return;
    if (other.CompareTag("WatchBrainrot")) {
        // With a brainrot already in the hands the offer is ignored, and neither the button nor
        // the recorded offer changes.
        if (hasBrainlet) return;
        BrainletForPurchase* offer = other.GetComponentInParent<BrainletForPurchase>();
        if (!offer) return;
        gm->currentBrainlet = offer;
        gm->currenttriggeredBrainrot = offer->brainletId;
        Show(gm->rewardBrainrotButton, true);
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, true);
        // Both fields are filled before CollectCash runs below, so at that call the manager
        // already points at the brainrot the player has walked up to.
        if (PlayerBrainrot* placed = other.GetComponentInParent<PlayerBrainrot>()) {
            gm->playerBrainlet = placed;
            gm->currentTriggeredPlayerBrainrot = placed->brainletId;
        }
        // Standing at a placed brainrot collects what it earned.
        gm->CollectCash();
    } else if (other.CompareTag("DropBrainrot")) {
        BrainrotDropPoint* point = other.GetComponentInParent<BrainrotDropPoint>();
        if (!point) return;
        // An occupied point is recorded even with empty hands, but the place button stays as it
        // was. A free point is recorded only when there is a brainrot to place.
        if (point->isOccupied) {
            if (hasBrainlet) gm->ShowMessage("The Slot is already occupied");
            gm->currentDropPoint = point;
        } else if (hasBrainlet) {
            Show(gm->placeBrainrotButton, true);
            gm->currentDropPoint = point;
        } else {
            gm->ShowMessage("Equip a Brainrot first to place");
        }
    } else if (other.CompareTag("PlantShop")) {
        Show(gm->plantShopPanel, true);
        plant_links::TellTutorial("OnSeedShopReached");
    } else if (other.CompareTag("SellShop")) {
        Show(gm->sellShopPanel, true);
    } else if (other.CompareTag("PlantGrowArea")) {
        isInGrowTrigger = true;
        // The seed list is looked at once, on entry. With no seeds the flag above is still set and
        // the button is left alone.
        PlayerInventory* inventory = PlayerInventory::Instance.get();
        if (inventory && !inventory->ownedPlants.empty()) Show(gm->plantGrowButton, true);
    }
}

void PlayerControllerPlant::OnTriggerExit(Collider& other) {
    GameManagerPlant* gm = gameManager.get();
    if (!gm) return;
    if (other.CompareTag("WatchBrainrot")) {
        // An id of -1 stands for no brainrot, paired with the null pointer below.
        gm->currenttriggeredBrainrot = -1;
        Show(gm->rewardBrainrotButton, false);
        gm->currentBrainlet = nullptr;
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, false);
        gm->playerBrainlet = nullptr;
        gm->currentTriggeredPlayerBrainrot = -1;
    } else if (other.CompareTag("DropBrainrot")) {
        Show(gm->placeBrainrotButton, false);
        gm->currentDropPoint = nullptr;
    } else if (other.CompareTag("PlantShop")) {
        Show(gm->plantShopPanel, false);
    } else if (other.CompareTag("SellShop")) {
        Show(gm->sellShopPanel, false);
    } else if (other.CompareTag("PlantGrowArea")) {
        isInGrowTrigger = false;
        Show(gm->plantGrowButton, false);
    }
}

// ---- the weapon ----

void PlayerControllerPlant::OnClickWeapon() {
    // A second press puts the weapon away and returns early, leaving the hold pose untouched.
    // PickBrainRot relies on this branch.
    if (hasWeapon) {
        Show(attackButton, false);
        Show(weaponParent, false);
        hasWeapon = false;
        return;
    }
    Show(weaponParent, true);
    Show(attackButton, true);
    // The saved weapon's model; the others stay as they are. A stored number without a model
    // leaves the models as they are.
    const int weapon = Constants::Getprefs(Constants::CurrentWeapon);
    // The stored number is checked before the cast, because a negative one would turn into a huge
    // index.
    if (player_kit::Inside(Weapons.size(), weapon, *this, "weapon"))
        Show(Weapons[static_cast<std::size_t>(weapon)], true);
    hasWeapon = true;
    // The weapon puts away the seed model (the seed stays chosen for planting) and the brainrot.
    OnPlantUnhold();
    if (GameManagerPlant* gm = gameManager.get()) gm->DropBrainrot();
    SetHold(false);
}

void PlayerControllerPlant::Attack() {
    player_kit::Attack(*this, animator, attackLayerIndex, attackClip, attackRoutine);
}

void PlayerControllerPlant::EnableWeaponCollider() { player_kit::SwitchHitBox(weaponCollider, true); }

void PlayerControllerPlant::DisableWeaponCollider() { player_kit::SwitchHitBox(weaponCollider, false); }

// ---- what the hands hold ----

void PlayerControllerPlant::PickBrainRot() {
    // The test matters because OnClickWeapon is a toggle: called with the weapon away, it would
    // bring it out.
    if (hasWeapon) OnClickWeapon();
    // The brainrot is held in the hand that holds the saved weapon.
    const int hand = Constants::Getprefs(Constants::CurrentWeapon);
    // If the number does not fit the list, or that hand is unset, the holder stays under its
    // present parent and the pose below is still taken.
    if (brainrotParent && player_kit::Inside(playerHands.size(), hand, *this, "hand")) {
        if (Transform* bone = playerHands[static_cast<std::size_t>(hand)].get()) {
            brainrotParent->SetParent(bone, false);
            // The position is relative to the new parent, so zero puts the holder exactly on the
            // hand bone.
            brainrotParent->set_localPosition({0, 0, 0});
        }
    }
    // This has to come before SetHold(true), since it switches the pose off: IsHold goes false,
    // then true.
    OnPlantUnhold();
    SetHold(true);
}

void PlayerControllerPlant::DropBrainRot() { SetHold(false); }

void PlayerControllerPlant::OnPlantHold() {
    // Hiding every seed first leaves exactly one shown after the random pick, whichever was shown
    // before. The pick relies on Range leaving out its upper bound: with three seeds the index is
    // 0, 1 or 2. An empty list skips it, as there would be no valid index.
    for (const Ref<GameObject>& seed : seeds) Show(seed, false);
    if (!seeds.empty()) Show(seeds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(seeds.size())))], true);
    SetHold(true);
    Show(attackButton, false);
    Show(weaponParent, false);
    // The weapon is put away directly rather than through OnClickWeapon, so this also works when
    // it is already away.
    hasWeapon = false;
    // Putting the brainrot away ends the hold pose; the seed takes it again.
    if (GameManagerPlant* gm = gameManager.get()) gm->DropBrainrot();
    SetHold(true);
}

// Which seed was picked is not remembered, so all are hidden. The pose ends even if something else
// is held; a caller that wants it must call SetHold(true) afterwards.
void PlayerControllerPlant::OnPlantUnhold() {
    for (const Ref<GameObject>& seed : seeds) Show(seed, false);
    SetHold(false);
}

// ---- what the player wears ----

void PlayerControllerPlant::OnPress_HeroItem(int index) { player_kit::OnPress_HeroItem(*this, mediation.get(), index); }

void PlayerControllerPlant::ChangePlayerTextureWithCharacter(int index) {
    // The seed and brainrot holders stay where they are.
    player_kit::ChangePlayerTextureWithCharacter(*this, index);
}

void PlayerControllerPlant::SelectAccessories(int index) { player_kit::SelectAccessories(*this, index); }

void PlayerControllerPlant::ChangeWeapon(int weaponId) { player_kit::ChangeWeapon(*this, weaponId); }

void PlayerControllerPlant::ChangePlayerCharacter(int index) {
    // When the helper refuses the change, the seed holder stays where it is. The index goes into
    // playerHands without another check, so a true result has to mean that it fits that list too.
    if (!player_kit::ChangePlayerCharacter(*this, index)) return;
    if (Transform* bone = playerHands[static_cast<std::size_t>(index)].get(); bone && seedParent) {
        seedParent->SetParent(bone, false);
        seedParent->set_localPosition({0, 0, 0});
    }
}
