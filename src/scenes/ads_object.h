#pragma once
// The persistent ads object of the first scene, as a scene builder places it.
#include "platform/core/world.h"

namespace ads_object {
// The ad manager with the remote switches beside it and the "no ad" notice under it; returns
// the object.
GameObject* Build(Scene& s);
}  // namespace ads_object
