#pragma once
// Draws what lies over the world with Dear ImGui, in one pass: the labels and bars that stand in
// the world (facing the camera), the screen's widgets at their rectangles (scene order: what
// comes later is on top), the on-screen joystick, the simulated full-screen ads and the frame
// rate. It also answers what lies under a point of the screen, so that a click goes to the
// widget drawn there, never into the world.
#include <string>

#include "platform/core/math.h"

struct ImFont;
struct ImDrawList;
class Button;
class Slider;
class Toggle;

namespace window {

// The game's screen (1080 x 1920 pixels, x right, y down) inside the window, scaled uniformly.
struct ScreenMap {
    static constexpr float kWidth = 1080, kHeight = 1920;
    float scale = 0.5f;
    float left = 0, top = 0;  // window pixels of the screen's top-left corner
    float WindowX(float x) const { return left + x * scale; }
    float WindowY(float y) const { return top + y * scale; }
    Vector2 ToScreen(float windowX, float windowY) const { return {(windowX - left) / scale, (windowY - top) / scale}; }
    bool Inside(Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= kWidth && p.y <= kHeight; }
    // Fits the screen into a window of this size, centred, with bars where the shapes differ.
    static ScreenMap Fit(int windowWidth, int windowHeight);
};

// What a point of the screen (y down) lands on, topmost first.
struct HitResult {
    enum Kind { Nothing, Widget, Ad, Joystick } kind = Nothing;
    Button* button = nullptr;  // a pressable button there, if the widget is one
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    bool adClose = false;  // the close button of the ad on screen
};

// The on-screen joystick, bottom left; shown while the scene has a player.
struct Joystick {
    static constexpr float kCentreX = 220, kCentreY = 1650, kRadius = 150;
    bool visible = false;
    bool held = false;
    Vector2 knob{0, 0};  // -1..1 each way, y up
};

class UiDraw {
public:
    void Draw(const ScreenMap& map, ImFont* font, const Joystick& stick, const std::string& corner);
    HitResult HitTest(Vector2 screenPoint, const Joystick& stick) const;
    // Whether the scene has an active player for the joystick to move.
    static bool HasPlayer();
};

}  // namespace window
