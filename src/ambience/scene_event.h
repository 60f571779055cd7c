#pragma once
// A list of listeners that the scene data sets on a component and that the component calls at a
// moment of its own (the sun going down, ...). It is the button's event list under a name that
// says what it is for: bindings set by the scene builder (copied and remapped by Instantiate),
// then listeners added by code; a binding whose target is gone is skipped.
#include "platform/ui/ui.h"

using SceneEvent = ButtonClickedEvent;
