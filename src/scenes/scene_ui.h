#pragma once
// Small helpers for scene builders: panels, labels, icons and buttons laid out on a phone screen
// of 1080 x 1920 pixels (x right, y down).
#include <string>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace scene_ui {

// An empty object under `parent`, active or not.
GameObject* Panel(Scene& s, GameObject* parent, const std::string& name, bool active = true);
Text* Label(Scene& s, GameObject* parent, const std::string& name, const std::string& text, ScreenRect rect,
            int fontSize = 40);
Image* Icon(Scene& s, GameObject* parent, const std::string& name, const std::string& sprite, ScreenRect rect,
            bool active = true);
// A button with its caption as a Text on the same object.
Button* MakeButton(Scene& s, GameObject* parent, const std::string& name, const std::string& caption, ScreenRect rect);

// The screen of a game scene: the canvas, the on-screen controls, the coin label and the coin
// effect that every coin gain restarts.
struct GameHud {
    GameObject* canvas = nullptr;
    GameObject* controls = nullptr;
    Text* coinsText = nullptr;
    GameObject* coinEffect = nullptr;
    Scene* scene = nullptr;
};
GameHud BuildGameHud(Scene& s);

// The Escape key presses the pause button and, while the pause panel is open, its close button.
void EscapePauses(Button* pauseButton, GameObject* pausePanel);

}  // namespace scene_ui
