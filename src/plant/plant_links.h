#pragma once
// The plant-mode component that the inventory, the shops and planting call without building on
// it: the tutorial's step events. It is reached by the names the game gives them, as a delayed
// call by name would reach them, so these parts work with a scene that has no tutorial and need
// no change when it joins.
#include "platform/core/game_object.h"

namespace plant_links {

// `TutorialManager.instance.<stepEvent>()` ("OnSeedShopReached", "OnSeedBuy", "OnPickPlant",
// "OnGrowPlant") when the scene has a tutorial; nothing otherwise.
void TellTutorial(const char* stepEvent);

}  // namespace plant_links
