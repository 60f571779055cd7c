/*
 * Adds the given seed to the player's inventory when one exists; a null seed is refused with a
 * warning.
 */
#include "plant/plant_shop.h"

#include "plant/player_inventory.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(PlantShop)

void PlantShop::BuyPlant(PlantData* plant) {
    if (!plant) {
        Log::Warning("PlantShop: BuyPlant without a seed");
        return;
    }
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->AddPlant(plant);
    Log::Info("Bought " + plant->plantName);
}
