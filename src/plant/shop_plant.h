#pragma once
// The stock of one seed in one shop, owned by its shop (PlantShopUI::shopPlants).
#include "plant/plant_data.h"

struct ShopPlant {
    PlantData* data = nullptr;
    int currentStock = 0;

    ShopPlant() = default;
    // Starts at the seed's catalogue stock.
    explicit ShopPlant(PlantData* seed);

    // One fewer, when there is one left.
    bool TryBuy();
    // Back to the catalogue stock.
    void Restock();

    template <class V>
    void reflect(V& v) {
        v.field("data", data);
        v.field("currentStock", currentStock);
    }
};
