#include "plant/shop_restock_manager.h"

#include <algorithm>
#include <cmath>

#include "plant/plant_shop_ui.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ShopRestockManager)

void ShopRestockManager::Awake() {
    // The first clock of a scene is the one shops register with; a clock of an unloaded scene
    // reads as none.
    if (Instance) return;
    Instance = this;
    restockTimer = Interval();
}

float ShopRestockManager::Interval() {
    if (std::isfinite(restockInterval) && restockInterval > 0) return restockInterval;
    if (!warned_) {
        warned_ = true;
        Log::Warning("ShopRestockManager: restockInterval " + FormatFloat(restockInterval) + " is not a time; using " +
                     FormatFloat(DefaultInterval) + " seconds");
    }
    return DefaultInterval;
}

void ShopRestockManager::Update() {
    if (restockTimer > 0) {
        restockTimer -= Time::deltaTime;
        return;
    }
    RestockRandomPlant();
    // The overshoot below zero is not carried over.
    restockTimer = Interval();
}

void ShopRestockManager::RegisterShop(PlantShopUI* shop) {
    if (!shop) return;
    for (const Ref<PlantShopUI>& s : activeShops)
        if (s == shop) return;
    activeShops.emplace_back(shop);
}

void ShopRestockManager::UnregisterShop(PlantShopUI* shop) {
    std::erase_if(activeShops, [shop](const Ref<PlantShopUI>& s) { return shop && s == shop; });
}

float ShopRestockManager::GetRemainingTime() { return restockTimer; }

void ShopRestockManager::RestockRandomPlant() {
    // A shop's restock rebuilds its rows; the list is copied so nothing it does can disturb it.
    const std::vector<Ref<PlantShopUI>> shops = activeShops;
    for (const Ref<PlantShopUI>& s : shops)
        if (PlantShopUI* shop = s.get()) shop->RestockNextPlant();
    Log::Info("🌱 Random plant restocked in each shop!");
}

void ShopRestockManager::RestockAllShops() {
    const std::vector<Ref<PlantShopUI>> shops = activeShops;
    for (const Ref<PlantShopUI>& s : shops)
        if (PlantShopUI* shop = s.get()) shop->RestockAll();
    Log::Info("🌿 All shops restocked globally!");
}
