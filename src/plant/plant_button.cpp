/*
 * Registers a component that only holds labels for InventoryUI to fill.
 */
#include "plant/plant_button.h"

BRAINROTS_REGISTER_COMPONENT(PlantButton)
