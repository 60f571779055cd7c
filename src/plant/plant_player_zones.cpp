/*
 * Translates the player's trigger contacts into state and buttons on the scene manager. Entering a
 * zone picks a branch by the collider's tag, records what was touched in the manager's current
 * fields and shows the matching button or panel; leaving it hides them and resets those fields.
 * Without a manager both handlers do nothing. The hold methods switch the seed models in the hand.
 */
#include "plant/plant_player_zones.h"

#include "plant/brainrot_drop_point.h"
#include "plant/game_manager_plant.h"
#include "plant/plant_links.h"
#include "plant/player_inventory.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/player_brainrot.h"

BRAINROTS_REGISTER_COMPONENT(PlantPlayerZones)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void PlantPlayerZones::Start() {
    hasBrainlet = false;
    hasWeapon = false;
}

void PlantPlayerZones::OnTriggerEnter(Collider& other) {
    GameManagerPlant* gm = GameManagerPlant::instance.get();
    if (!gm) return;
    if (other.CompareTag("WatchBrainrot")) {
        // Full hands get no offer: the button stays as it was and the manager's current brainlet
        // is not replaced.
        if (hasBrainlet) return;
        BrainletForPurchase* offer = other.GetComponentInParent<BrainletForPurchase>();
        if (!offer) return;
        gm->currentBrainlet = offer;
        gm->currenttriggeredBrainrot = offer->brainletId;
        Show(gm->rewardBrainrotButton, true);
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, true);
        // The tag sits on the collider, while the component may sit on a parent object. If none is
        // found, the manager keeps its earlier values.
        if (PlayerBrainrot* placed = other.GetComponentInParent<PlayerBrainrot>()) {
            gm->playerBrainlet = placed;
            gm->currentTriggeredPlayerBrainrot = placed->brainletId;
        }
        // Runs after the fields above are set, so the manager already points at the brainrot just
        // entered.
        gm->CollectCash();
    } else if (other.CompareTag("DropBrainrot")) {
        BrainrotDropPoint* point = other.GetComponentInParent<BrainrotDropPoint>();
        if (!point) return;
        // An occupied slot becomes the current one whether or not the hands are full, but it never
        // shows the place button. A free slot becomes current only when there is a brainrot to
        // place.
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
        PlayerInventory* inventory = PlayerInventory::Instance.get();
        // The flag above is set even with no seeds; only the button depends on owning at least
        // one.
        if (inventory && !inventory->ownedPlants.empty()) Show(gm->plantGrowButton, true);
    }
}

void PlantPlayerZones::OnTriggerExit(Collider& other) {
    GameManagerPlant* gm = GameManagerPlant::instance.get();
    if (!gm) return;
    if (other.CompareTag("WatchBrainrot")) {
        // -1 stands for no brainrot, here and for the placed one below.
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

void PlantPlayerZones::PickBrainRot() { OnPlantUnhold(); }

void PlantPlayerZones::DropBrainRot() {}

void PlantPlayerZones::OnPlantHold() {
    // All models are hidden first, so a model shown by an earlier hold cannot stay beside the new
    // one.
    for (auto& seed : seeds) Show(seed, false);
    // The index relies on Range leaving out its upper bound: with 3 models it is 0, 1 or 2. An
    // empty list is skipped, as it has no valid index.
    if (!seeds.empty()) Show(seeds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(seeds.size())))], true);
    hasWeapon = false;
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->DropBrainrot();
}

void PlantPlayerZones::OnPlantUnhold() {
    for (auto& seed : seeds) Show(seed, false);
}
