#pragma once
// A button target that gives one seed of a kind, with no price and no stock.
#include "plant/plant_data.h"
#include "platform/core/component.h"

class PlantShop : public Component {
public:
    void BuyPlant(PlantData* plant);

    template <class V>
    void reflect(V& v) {
        v.method("BuyPlant", &PlantShop::BuyPlant);
    }
    BRAINROTS_COMPONENT(PlantShop)
};
