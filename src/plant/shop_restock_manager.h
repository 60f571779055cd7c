#pragma once
// The restock clock of the plant scene: every `restockInterval` seconds of game time it refills
// one row of each registered shop. Nothing of it is saved.
#include <vector>

#include "plant/plant_shop_ui.h"
#include "platform/core/component.h"

class ShopRestockManager : public Component {
public:
    static constexpr float DefaultInterval = 300;

    static inline Ref<ShopRestockManager> Instance;
    float restockInterval = DefaultInterval;
    std::vector<Ref<PlantShopUI>> activeShops;
    float restockTimer = 0;

    void Awake() override;
    void Update() override;

    void RegisterShop(PlantShopUI* shop);
    void UnregisterShop(PlantShopUI* shop);
    float GetRemainingTime();
    void RestockRandomPlant();
    void RestockAllShops();

    template <class V>
    void reflect(V& v) {
        v.field("restockInterval", restockInterval);
        v.field("activeShops", activeShops);
        v.field("restockTimer", restockTimer);
        v.method("RegisterShop", &ShopRestockManager::RegisterShop);
        v.method("UnregisterShop", &ShopRestockManager::UnregisterShop);
        v.method("GetRemainingTime", &ShopRestockManager::GetRemainingTime);
        v.method("RestockRandomPlant", &ShopRestockManager::RestockRandomPlant);
        v.method("RestockAllShops", &ShopRestockManager::RestockAllShops);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(ShopRestockManager)

private:
    // The interval the clock runs on: `restockInterval`, or the default (with one warning) when the
    // scene data gives one that is not a positive number, so the clock never restocks every frame.
    float Interval();
    bool warned_ = false;
};
