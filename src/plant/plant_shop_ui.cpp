/*
 * Keeps a shop's stock entries and rebuilds its visible rows from them. PopulateShop runs when the
 * panel is enabled and after each restock; it replaces the rows but creates the entries only while
 * there are none, so stock outlasts the rows. Start registers the shop with the restock clock, and
 * Update shows that clock's remaining time.
 */
#include "plant/plant_shop_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plant/game_manager_plant.h"
#include "plant/plant_item_ui.h"
#include "plant/player_inventory.h"
#include "plant/shop_restock_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(PlantShopUI)

void PlantShopUI::OnEnable() { PopulateShop(); }

void PlantShopUI::Start() {
    if (ShopRestockManager* clock = ShopRestockManager::Instance.get()) clock->RegisterShop(this);
    else
        Log::Warning("PlantShopUI " + gameObject()->name +
                     ": no restock clock in the scene; this shop is never restocked");
}

void PlantShopUI::Update() {
    ShopRestockManager* clock = ShopRestockManager::Instance.get();
    if (restockTimerText && clock) restockTimerText->text = RestockText(clock->restockTimer);
}

std::string PlantShopUI::RestockText(float seconds) {
    // A frame's overshoot below zero, or a clock set to something that is not a time, reads 00:00.
    const double s = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 1e9) : 0.0;
    // Both parts round down: 125.7 seconds gives 2 minutes and 5 seconds, shown as 02:05. Minutes
    // do not roll over into hours, so 3700 seconds reads 61:40.
    const long long minutes = static_cast<long long>(std::floor(s / 60.0));
    const long long rest = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "Restock in: %02lld:%02lld", minutes, rest);
    return buf;
}

void PlantShopUI::PopulateShop() {
    Transform* parent = contentParent.get();
    if (parent) {
        // The child list is copied, so the loop does not depend on how Destroy changes the
        // parent's own list.
        const std::vector<Transform*> old = parent->children();
        for (Transform* row : old) Destroy(row->gameObject());
    }
    // Filling only an empty list keeps the current stock when the panel is opened again. It also
    // keeps the entries at their addresses, which the rows hold as pointers.
    if (shopPlants.empty()) {
        shopPlants.reserve(availablePlants.size());
        for (PlantData* seed : availablePlants) {
            if (seed) shopPlants.emplace_back(seed);
            else Log::Warning("PlantShopUI " + gameObject()->name + ": an empty seed in availablePlants is left out");
        }
    }
    if (!parent || !plantItemPrefab) {
        Log::Warning("PlantShopUI " + gameObject()->name + ": no contentParent or plantItemPrefab; no rows shown");
        return;
    }
    for (ShopPlant& entry : shopPlants) {
        GameObject* row = Instantiate(plantItemPrefab.get(), parent);
        PlantItemUI* item = row ? row->GetComponent<PlantItemUI>() : nullptr;
        if (!item) {
            Log::Warning("PlantShopUI " + gameObject()->name + ": the row model carries no PlantItemUI");
            continue;
        }
        // Has to come before Setup, which reads `shop` to decide whether the row depends on a
        // living shop.
        item->shop = this;
        item->Setup(entry);
    }
}

PlantItemUI* PlantShopUI::RowOf(const ShopPlant* entry) const {
    Transform* parent = contentParent.get();
    if (!parent || !entry) return nullptr;
    // Rows of a rebuild in this frame come after the ones that are about to go.
    PlantItemUI* found = nullptr;
    // The loop runs to the end on purpose: the last match wins, which is the newest row.
    for (Transform* row : parent->children())
        if (PlantItemUI* item = row->gameObject()->GetComponent<PlantItemUI>(); item && item->shopPlant == entry)
            found = item;
    return found;
}

void PlantShopUI::RestockNextPlant() {
    if (shopPlants.empty()) return;
    const int count = static_cast<int>(shopPlants.size());
    // The index is a reflected field and may hold a number outside the list; such a value starts
    // again at the first entry.
    if (nextRestockIndex < 0 || nextRestockIndex >= count) nextRestockIndex = 0;
    ShopPlant& entry = shopPlants[static_cast<std::size_t>(nextRestockIndex)];
    // The new amount replaces what was left instead of adding to it.
    entry.currentStock = Random::Range(2, 6);
    Log::Info("🌱 " + (entry.data ? entry.data->plantName : std::string()) + " restocked with " +
              std::to_string(entry.currentStock) + " items!");
    // The rows copy the stock into their text, so they are rebuilt to show the new number.
    PopulateShop();
    // The turn wraps around: with 3 entries, index 2 is followed by (2 + 1) % 3 = 0.
    nextRestockIndex = (nextRestockIndex + 1) % count;
}

void PlantShopUI::RestockAll() {
    for (ShopPlant& entry : shopPlants) entry.Restock();
    PopulateShop();
    Log::Info("🌿 Shop restocked!");
}

// TryBuy decides whether the sale goes through, and the seed is added only on success. This method
// itself checks and takes no coins.
void PlantShopUI::TryBuyPlant(ShopPlant& entry) {
    const std::string name = entry.data ? entry.data->plantName : std::string();
    if (entry.TryBuy()) {
        if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->AddPlant(entry.data);
        Log::Info("Bought " + name + ", Remaining stock: " + std::to_string(entry.currentStock));
        return;
    }
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->ShowMessage(name + " is out of stock!");
    Log::Info(name + " is out of stock!");
}
