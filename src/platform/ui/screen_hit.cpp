/*
 * Walks the active objects for the last one that has a Canvas above it and an enabled widget
 * covering the point; the touch queries flip their bottom-up y through Camera::screenHeight before
 * they ask.
 */
#include "platform/ui/screen_hit.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {

// Both edges count, so a point on the shared border of two touching rectangles is inside both.
bool Inside(const ScreenRect& r, float x, float yDown) {
    return x >= r.x && x <= r.x + r.width && yDown >= r.y && yDown <= r.y + r.height;
}

// Whether an enabled widget of type T on `go` covers the point (`go` is known to be on the screen).
template <class T>
bool Covers(const GameObject* go, float x, float yDown) {
    for (const T* w : go->GetComponents<T>())
        if (w->enabled() && Inside(w->rect, x, yDown)) return true;
    return false;
}

}  // namespace

namespace ScreenUI {

GameObject* TopWidgetAt(const Vector2& point) {
    const float x = point.x, yDown = point.y;
    GameObject* top = nullptr;
    World::Get().ForEachActiveObject([&](GameObject* go) {
        if (!(Covers<Button>(go, x, yDown) || Covers<Image>(go, x, yDown) || Covers<Slider>(go, x, yDown) ||
              Covers<Toggle>(go, x, yDown) || Covers<Text>(go, x, yDown)))
            return;
        // Later objects overwrite earlier ones, so the walk must not stop at the first hit.
        if (go->GetComponentInParent<Canvas>()) top = go;
    });
    return top;
}

bool IsPointOverWidget(const Vector2& screenPoint) {
    // With a height of 1920, a touch at y 1900 becomes 20 from the top.
    return TopWidgetAt({screenPoint.x, static_cast<float>(Camera::screenHeight) - screenPoint.y}) != nullptr;
}

bool IsTouchOverWidget(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return IsPointOverWidget(t.position);
    return false;
}

Vector2 CentreOf(const ScreenRect& rect) {
    return {rect.x + rect.width / 2, static_cast<float>(Camera::screenHeight) - (rect.y + rect.height / 2)};
}

}  // namespace ScreenUI
