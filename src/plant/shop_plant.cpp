#include "plant/shop_plant.h"

#include <algorithm>

ShopPlant::ShopPlant(PlantData* seed) : data(seed) { Restock(); }

bool ShopPlant::TryBuy() {
    if (currentStock <= 0) return false;
    --currentStock;
    return true;
}

// PlantData::Load reads a negative catalogue stock as 0; an entry made some other way is held to
// the same floor, so a shop never shows a stock below zero.
void ShopPlant::Restock() { currentStock = data ? std::max(0, data->stock) : 0; }
