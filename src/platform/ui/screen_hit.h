#pragma once
// What lies under a point of the screen: whether a touch falls on an on-screen widget (a button,
// a panel's image, a slider, a toggle, a text) rather than on the world behind it. Game code asks
// this before it treats a touch as a touch on the world (planting, aiming), and a window host
// asks it before it hands a click to the world.
//
// Only widgets under an object carrying a `Canvas` are on the screen; widgets elsewhere (a health
// bar over a brainrot, a world label) stand in the world and cover nothing. A widget counts while
// it is enabled and its object is active in the hierarchy; its rectangle is in screen pixels with
// x to the right and y down from the top left, as scene builders lay them out.
#include "platform/core/math.h"
#include "platform/ui/ui.h"

namespace ScreenUI {

// Whether `screenPoint` (pixels, origin at the bottom left, as touches report it) lies inside the
// rectangle of an active on-screen widget.
bool IsPointOverWidget(const Vector2& screenPoint);
// The same for the touch of this finger at its current position (where it began, in its first
// frame); false when no touch has this id.
bool IsTouchOverWidget(int fingerId);
// The point of the screen (origin at the bottom left, as touches report it) at the centre of a
// widget's rectangle.
Vector2 CentreOf(const ScreenRect& rect);

}  // namespace ScreenUI
