#pragma once
// The plant models that seeds grow into, by the name a seed's catalogue entry gives
// (`PlantData.plantPrefab`). A model is a template: the scene's planting copies it.
#include <string>

#include "platform/core/game_object.h"

namespace plant_models {

// The model named `modelName` (built on first use, the same template afterwards); none, with a
// warning, for an empty name.
GameObject* Prefab(const std::string& modelName);

// The hidden model of brainrot `id` that the player's hands show, under `parent`. It carries the
// brainrot's `BrainrotHealth` with its catalogue entry, by which the sell panel knows what the
// hands hold; that component is switched off, so the model in the hands takes no hits (the H key
// hits every active brainrot with hit points) and is never defeated into the inventory.
GameObject* HandBrainrot(GameObject* parent, int id);

}  // namespace plant_models
