#pragma once
// The plant models that seeds grow into, by the name a seed's catalogue entry gives
// (`PlantData.plantPrefab`). A model is a template: the scene's planting copies it.
#include <string>

#include "platform/core/game_object.h"

namespace plant_models {

// The model named `modelName` (built on first use, the same template afterwards); none, with a
// warning, for an empty name.
GameObject* Prefab(const std::string& modelName);

}  // namespace plant_models
