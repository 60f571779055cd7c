#pragma once
// What lies under a point of the screen: whether a touch falls on an on-screen widget (a button,
// a panel's image, a slider, a toggle, a text) rather than on the world behind it. Game code asks
// this before it treats a touch as a touch on the world (planting, aiming), and a window host
// asks it before it hands a click to the world.
//
// Only widgets under an object carrying a `Canvas` are on the screen; widgets elsewhere (a health
// bar over a brainrot, a world label) stand in the world and cover nothing. A widget counts while
// it is enabled and its object is active in the hierarchy; its rectangle is in screen pixels with
// x to the right and y down from the top left, as scene builders lay them out. Widgets are drawn in
// scene order, so the last one covering a point is the one on top. A `Text` covers its rectangle
// like the other widgets: a tap on a label is not a tap on the world.
#include "platform/core/math.h"
#include "platform/ui/ui.h"

class GameObject;

namespace ScreenUI {

// The object of the topmost active on-screen widget whose rectangle holds `point` (pixels, y down
// from the top left, as the layout gives them); null when no widget covers it.
GameObject* TopWidgetAt(const Vector2& point);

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
