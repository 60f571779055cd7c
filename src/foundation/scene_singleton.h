#pragma once
// The scene singletons that keep the first copy and send later ones away (`SpeedBooster`,
// `PlayerInventory`): whether the published copy really holds the place.
#include "platform/core/component.h"

namespace scene_singleton {

// True when `published` is a live component other than `self`, not being destroyed, in a scene
// that is still loaded (the active one, or the objects that survive loads). A copy left over from
// a scene that is being unloaded holds nothing, so the reloaded scene's own copy takes its place.
bool HeldByAnother(const Component* published, const Component* self);

}  // namespace scene_singleton
