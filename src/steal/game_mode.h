#pragma once
// The steal-mode variant of a run: the value of "SelectedMode" in the steal scene. Its member name
// is part of the house contents key.
#include "platform/core/reflect.h"

enum class GameMode { Brainrot = 0, Car = 1, All = 2 };
BRAINROTS_ENUM(GameMode, Brainrot, Car, All)
