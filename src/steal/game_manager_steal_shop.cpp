// GameManagerSteal: buying from the conveyor, and placing, collecting and selling owned brainrots.
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/player_brainrot.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/path_draw.h"
#include "steal/purchased_brainrot.h"

// Every check that can refuse the purchase runs before anything changes: an offer in reach, a
// catalogue entry, enough cash, a walking model for the id, and last a slot. Only then are the
// coins taken and the walker sent off.
void GameManagerSteal::OnPress_BuyBrainrot() {
    PlayButtonClick();
    BrainletForPurchase* offer = currentBrainlet.get();
    if (!offer) return;
    if (!offer->brainrotData) {
        // No catalogue entry: the offer has no price, and is not for sale.
        Log::Warning("BrainrotData not found for id " + std::to_string(offer->brainletId));
        return;
    }
    // A cash balance equal to the price is enough: at a price of 100, a player with 100 buys and
    // one with 99 is refused.
    if (Constants::Getprefs(Constants::Cash) < offer->brainletPrice) {
        ShowMessage("Not enough cash to buy brainrot!");
        Log::Info("Not enough cash to buy brainrot!");
        return;
    }
    const int id = offer->brainletId;
    House* house = playerHouse.get();
    GameObject* model = id >= 0 && id < static_cast<int>(playerPurchasedBrainlet.size())
                            ? playerPurchasedBrainlet[static_cast<std::size_t>(id)].get()
                            : nullptr;
    if (!model) {
        Log::Warning("no walking model for brainrot " + std::to_string(id));
        return;
    }
    // GetFreePointIndex reserves the slot it returns, so it must stay behind the other checks: a
    // refusal after it would leave the slot taken with no brainrot on its way. Without a house the
    // result is -1 too, and the player gets the same message as for a full one.
    const int slot = house ? house->GetFreePointIndex() : -1;
    if (slot == -1) {
        ShowMessage(NoSlotMessage);
        Log::Info(" No free slot available!");
    } else {
        SubtractCoins(offer->brainletPrice);
        offer->gameObject()->SetActive(false);
        if (purchaseBrairotButton) purchaseBrairotButton->SetActive(false);
        Transform* offerTransform = offer->transform();
        GameObject* walker = Instantiate(model, offerTransform->position(), offerTransform->rotation(), nullptr);
        // In mode 2 an offer can show either variant, so the new walker is switched to the one the
        // offer displays; otherwise the player could receive something other than what was on
        // show.
        if (Constants::Getprefs(Constants::SelectedMode) == 2) {
            auto* from = offer->GetComponent<BrainrotSelectorActivator>();
            auto* to = walker->GetComponent<BrainrotSelectorActivator>();
            if (from && to) to->ObjectActivator(from->currentActiveObject);
        }
        SendWalkerToSlot(*walker, id, slot);
        if (pathDraw) pathDraw->RemoveTarget();
    }
    // Reached after a purchase and after finding the house full; the earlier returns keep both
    // targets.
    currentBrainlet = nullptr;
    currenttriggeredBrainrot = -1;
}

// `slot` must come from a successful GetFreePointIndex: it indexes the spawn points without a
// range check.
void GameManagerSteal::SendWalkerToSlot(GameObject& walker, int id, int slot) {
    House* house = playerHouse.get();
    Transform* point = house ? house->brainletSpawnPoints[static_cast<std::size_t>(slot)].get() : nullptr;
    if (NavMeshAgent* agent = walker.GetComponent<NavMeshAgent>(); agent && point)
        agent->SetDestination(point->position());
    if (PurchasedBrainrot* p = walker.GetComponent<PurchasedBrainrot>()) {
        p->assignedSlot = slot;
        p->recorded = true;
    }
    // The record is written when the walker leaves, not when it arrives, so the save already holds
    // the brainrot during the walk; `recorded` marks that on the walker.
    SaveBrainrotData(id, slot);
}

// For a brainrot that has no record yet, such as a stolen one brought home by DropBrainrot.
void GameManagerSteal::AddBrainrotInHouse(int assignedSlot, int brainrotId) {
    AddBrainrotInHouse(assignedSlot, brainrotId, false);
}

// Creates the owned model as a child of the slot's point. It does not touch the house's occupied
// flags, so the caller has to have the slot taken. Pass `alreadyRecorded` as true when the save
// already holds this id and slot, or a second record is written.
void GameManagerSteal::AddBrainrotInHouse(int assignedSlot, int brainrotId, bool alreadyRecorded) {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySound(sounds->yayy);
    House* house = playerHouse.get();
    if (!house || assignedSlot < 0 || assignedSlot >= house->slotCount() || brainrotId < 0 ||
        brainrotId >= static_cast<int>(playerBrainlets.size()) ||
        !playerBrainlets[static_cast<std::size_t>(brainrotId)]) {
        Log::Warning("cannot place brainrot " + std::to_string(brainrotId) + " in slot " +
                     std::to_string(assignedSlot));
        return;
    }
    Transform* point = house->brainletSpawnPoints[static_cast<std::size_t>(assignedSlot)].get();
    if (!point) return;
    GameObject* owned = Instantiate(playerBrainlets[static_cast<std::size_t>(brainrotId)].get(), point->position(),
                                    point->rotation(), point);
    if (PlayerBrainrot* p = owned->GetComponent<PlayerBrainrot>()) p->assignedSlot = assignedSlot;
    if (!alreadyRecorded) SaveBrainrotData(brainrotId, assignedSlot);
}

void GameManagerSteal::CollectCash() {
    PlayButtonClick();
    if (collectBrairotCashButton) collectBrairotCashButton->SetActive(false);
    if (PlayerBrainrot* p = playerBrainlet.get()) p->CollectEarnings(this);
}

// The price, id and slot are all read from the brainrot, so its object is destroyed last. Removing
// the record and freeing the slot belong together: one keeps the save right, the other lets the
// next brainrot use the place.
void GameManagerSteal::SellBrainrot() {
    PlayButtonClick();
    PlayerBrainrot* p = playerBrainlet.get();
    if (!p) return;
    AddCoins(p->brainletPrice);
    RemoveBrainrotData(p->brainletId, p->assignedSlot);
    if (House* house = playerHouse.get(); house && p->assignedSlot >= 0 && p->assignedSlot < house->slotCount())
        house->FreePoint(p->assignedSlot);
    if (sellBrairotButton) sellBrairotButton->SetActive(false);
    if (collectBrairotCashButton) collectBrairotCashButton->SetActive(false);
    Destroy(p->gameObject());
    // With the target cleared, another press returns at the null check instead of paying again.
    playerBrainlet = nullptr;
}
