#pragma once
// A seed shop panel: one row (PlantItemUI) per seed of its list with icon, name, rarity, price and
// stock. The stock entries belong to the shop and live as long as the scene; the scene's restock
// clock refills one row of every registered shop at a time, in turn.
#include <vector>

#include "plant/plant_data.h"
#include "plant/shop_plant.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class PlantItemUI;

class PlantShopUI : public Component {
public:
    Ref<Transform> contentParent;
    Ref<GameObject> plantItemPrefab;  // row model, carrying a PlantItemUI
    std::vector<PlantData*> availablePlants;
    Ref<Text> restockTimerText;  // may be absent
    // One entry per row, in row order. Filled once, all at a time, and never resized after that,
    // so rows and reward callbacks may keep an entry's place.
    std::vector<ShopPlant> shopPlants;
    int nextRestockIndex = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void PopulateShop();
    void RestockNextPlant();
    void RestockAll();
    void TryBuyPlant(ShopPlant& entry);

    // The current row showing `entry`, if one is built.
    PlantItemUI* RowOf(const ShopPlant* entry) const;
    // "Restock in: MM:SS" for a clock at `seconds` (below zero reads as zero).
    static std::string RestockText(float seconds);

    template <class V>
    void reflect(V& v) {
        v.field("contentParent", contentParent);
        v.field("plantItemPrefab", plantItemPrefab);
        v.field("availablePlants", availablePlants);
        v.field("restockTimerText", restockTimerText);
        v.field("shopPlants", shopPlants);
        v.field("nextRestockIndex", nextRestockIndex);
        v.method("PopulateShop", &PlantShopUI::PopulateShop);
        v.method("RestockNextPlant", &PlantShopUI::RestockNextPlant);
        v.method("RestockAll", &PlantShopUI::RestockAll);
    }
    BRAINROTS_COMPONENT(PlantShopUI)
};
