#include "plant/sell_manager.h"

#include <algorithm>
#include <string>

#include "foundation/brainrot_data.h"
#include "foundation/constants.h"
#include "plant/brainrot_health.h"
#include "plant/game_manager_plant.h"
#include "plant/inventory_ui.h"
#include "plant/player_inventory.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(SellManager)

namespace {

void Show(const std::string& text) {
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->ShowMessage(text);
}
void ShowAndLog(const std::string& text) {
    Show(text);
    Log::Info(text);
}
void Pay(int amount) {
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->AddCoins(amount);
}
// What makes a held object a brainrot: its brainrot-health component with a catalogue entry.
BrainrotData* BrainrotEntryOf(const Transform* held) {
    const BrainrotHealth* health = held->gameObject()->GetComponent<BrainrotHealth>();
    return health ? health->brainrotData : nullptr;
}
// One stack's worth: a count below zero (stored data) is worth nothing rather than a debt.
int Worth(int total, int count, int price) {
    return CoinMath::Add(total, static_cast<long long>(std::max(0, count)) * price);
}

}  // namespace

void SellManager::SellAllBrainrots() {
    PlayerInventory* inventory = playerInventory.get();
    if (!inventory) {
        Log::Warning("SellManager: no playerInventory");
        return;
    }
    if (inventory->ownedBrainrots.empty()) {
        ShowAndLog("No Brainrots to sell!");
        return;
    }
    int total = 0;
    for (const BrainrotItem& stack : inventory->ownedBrainrots)
        if (stack.brainrotData) total = Worth(total, stack.count, stack.brainrotData->brainletSellPrice);
    // Paid before the save, so that its one flush carries the coins and the emptied inventory
    // together: a crash leaves the sale either done or not done.
    Pay(total);
    inventory->ownedBrainrots.clear();
    inventory->SaveInventory();
    if (InventoryUI* list = inventoryUI.get()) list->RefreshInventoryUI();
    Log::Info("🧠 Sold all Brainrots for " + std::to_string(total) + " coins!");
}

void SellManager::SellAllPlants() {
    PlayerInventory* inventory = playerInventory.get();
    if (!inventory) {
        Log::Warning("SellManager: no playerInventory");
        return;
    }
    if (inventory->ownedPlants.empty()) {
        ShowAndLog("No Plants to sell!");
        return;
    }
    int total = 0;
    for (const PlantInventoryItem& stack : inventory->ownedPlants)
        if (stack.plantData) total = Worth(total, stack.count, stack.plantData->coinPrice);
    Pay(total);  // before the save, as above
    inventory->ownedPlants.clear();
    inventory->SaveInventory();
    if (InventoryUI* list = inventoryUI.get()) list->RefreshInventoryUI();
    Log::Info("🌱 Sold all Plants for " + std::to_string(total) + " coins!");
}

void SellManager::SellCurrentBrainrot() {
    Transform* held = handObject.get();
    if (!held) {
        ShowAndLog("No object in hand to sell!");
        return;
    }
    BrainrotData* entry = BrainrotEntryOf(held);
    if (!entry) {
        ShowAndLog("Held object is not a Brainrot!");
        return;
    }
    PlayerInventory* inventory = playerInventory.get();
    GameManagerPlant* gm = GameManagerPlant::instance.get();
    // The hands may still show a brainrot whose stack was sold with all the others: it pays once.
    if (!inventory || !inventory->FindBrainrot(entry)) {
        if (gm) gm->DropBrainrot();
        ShowAndLog("No Brainrots to sell!");
        return;
    }
    const int price = entry->brainletSellPrice;
    Pay(price);  // before RemoveBrainrot saves, as above
    inventory->RemoveBrainrot(entry);
    if (InventoryUI* list = inventoryUI.get()) list->RefreshInventoryUI();
    if (gm) gm->DropBrainrot();
    Log::Info("Sold " + entry->name + " for " + std::to_string(price) + " coins!");
}

void SellManager::CheckPrice() {
    Transform* held = handObject.get();
    if (!held) {
        ShowAndLog("No object in hand to check price!");
        return;
    }
    if (BrainrotData* entry = BrainrotEntryOf(held)) {
        const std::string price = std::to_string(entry->brainletSellPrice);
        Show(" " + entry->name + " sells for " + price + " coins.");
        Log::Info("🧠 " + entry->name + " sells for " + price + " coins.");
        return;
    }
    Log::Info("This item cannot be sold.");
}

void SellManager::AddCoins(int amount) { Log::Info("+" + std::to_string(amount) + " coins added to player wallet!"); }
