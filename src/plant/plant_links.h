#pragma once
// The plant-mode components that the inventory, the shops, planting and selling call without
// building on them: the tutorial's step events and a brainrot's hit points. Both are reached by
// the names the game gives them, as a delayed call by name would reach them, so these parts work
// with a scene that has neither and need no change when they join it.
#include "foundation/brainrot_data.h"
#include "platform/core/game_object.h"

namespace plant_links {

// `TutorialManager.instance.<stepEvent>()` ("OnSeedShopReached", "OnSeedBuy", "OnPickPlant",
// "OnGrowPlant") when the scene has a tutorial; nothing otherwise.
void TellTutorial(const char* stepEvent);

// The catalogue entry (`brainrotData`) of the brainrot-health component (`BrainrotHealth`) on
// `go`, or none: what makes a held object a brainrot for the sell panel.
BrainrotData* BrainrotEntryOf(const GameObject* go);

}  // namespace plant_links
