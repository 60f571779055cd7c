#pragma once
// The window host: the game in a desktop window, on the same frames as the headless host.
//
// It boots the engine exactly as the headless host does (it holds one and lets it run each
// frame), then draws the frame: the world through SceneDraw, the widgets, labels, joystick and
// ads through UiDraw (Dear ImGui), into a portrait picture of the game's 1080 x 1920 screen
// scaled uniformly into the window, with bars where the window's shape differs. Between frames
// it feeds what the person does into the engine's input: keys (WASD and the arrows for
// "Horizontal"/"Vertical", Shift for "Sprint", Space for "Jump", every key as itself), clicks on
// widgets as presses of what is drawn there (the same Button::Press as the scenario `press`),
// other clicks as touches in the world with mouse drags for "Mouse X"/"Mouse Y", and the
// on-screen joystick for the movement axes.
//
// Time: with `realClock` (brainrots play) a frame lasts as long as it really took (vsync paces
// it); otherwise (brainrots run --window) every frame is the headless host's 1/60 s, so a
// scenario gives the same result in both hosts.
#include <memory>
#include <string>

#include "platform/headless/host.h"

namespace window {

struct WindowOptions {
    bool realClock = false;
    bool showFps = false;
    int width = 540, height = 960;  // the first window's size, before a remembered one
    std::string title = "Brainrots";
};

// Whether a window can be opened here: a display (DISPLAY or WAYLAND_DISPLAY) or a video driver
// chosen by hand (SDL_VIDEODRIVER, e.g. "offscreen" in tests). Empty when it can, else the reason.
std::string WhyNoDisplay();

class WindowHost final : public Host {
public:
    explicit WindowHost(WindowOptions options = {});
    ~WindowHost() override;

    // Opens the window and its GL context, then boots the engine. False (with a log line and a
    // message on standard error) when the window cannot be opened or the first scene is missing.
    bool Boot(const HostOptions& options) override;
    void Frame() override;
    void Quit() override;
    void Focus(bool hasFocus) override;
    void Kill() override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool Closed() const override;

    // Draws the current state again without running a frame (benchmarks); `empty` clears only.
    void Redraw(bool empty = false);
    // The window's size in pixels.
    int width() const;
    int height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The remembered window size: `window.json` in the data folder. Sizes out of 200..8192 pixels,
// or a file that does not parse, are ignored with a log line.
bool ReadWindowSize(const std::string& dataDir, int& width, int& height);
void WriteWindowSize(const std::string& dataDir, int width, int height);

}  // namespace window
