#pragma once
// The pieces that several scenes place alike, so that each is laid out in one place: the screen
// places they share, the message panel, the loading panel, the pause panel with its Home button,
// the labels over a brainrot, the frame of a dialog, and buttons given as a table of rows (name,
// caption, place, shown or not, what a press does, where the game keeps the button).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/scene_world.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "scenes/scene_ui.h"
#include "scenes/settings_panel.h"

namespace prefabs {

// Places on the 1080 x 1920 screen that several scenes share.
namespace place {
constexpr ScreenRect kCornerButton{940, 40, 100, 100};    // top right: pause
constexpr ScreenRect kAction{700, 1500, 300, 140};        // the zone's main action (buy, sell, steal, ...)
constexpr ScreenRect kSecondAction{700, 1340, 300, 140};  // above it
constexpr ScreenRect kThirdAction{700, 1180, 300, 140};   // above that
constexpr ScreenRect kBack{40, 1760, 240, 100};           // bottom left: back
constexpr ScreenRect kDialogBox{140, 700, 800, 400};      // a message's dark box
}  // namespace place

// "MessagePanel", hidden: its dark box, the "MessageText" and the "OK" button ("MessageClose")
// that its PanelCloser closes. Returns the panel and its text.
struct Message {
    GameObject* panel = nullptr;
    Text* text = nullptr;
};
Message MessagePanel(Scene& s, GameObject* canvas);

// "LoadingPanel", hidden, with its "Loading..." text.
GameObject* LoadingPanel(Scene& s, GameObject* canvas);

// The settings panel as a game scene's pause panel: its "HomeButton" goes back to the menu
// through the manager's `home`; Escape presses the pause button and, while the panel is open,
// its close.
template <class Manager>
GameObject* PausePanel(Scene& s, GameObject* canvas, Manager* gm, void (Manager::*home)(), Button* pauseButton) {
    GameObject* pause = settings_panel::Build(s, canvas);
    scene_ui::MakeButton(s, pause, "HomeButton", "Home", {290, 1480, 500, 120})->onClick.Bind(gm, home);
    gm->pausePanel = pause;
    scene_ui::EscapePauses(pauseButton, pause);
    return pause;
}

// The labels over a brainrot, set on its component: "Name", "Price" and "Earning" 3, 2.6 and
// 2.2 m up, and for one that keeps what it earned, "Earned" at 1.8 m.
template <class Brainrot>
void BrainrotLabels(GameObject* root, Brainrot* brainrot) {
    brainrot->nameText = scene_world::WorldLabel(root, "Name", 3.0f);
    brainrot->priceText = scene_world::WorldLabel(root, "Price", 2.6f);
    brainrot->earningText = scene_world::WorldLabel(root, "Earning", 2.2f);
    if constexpr (requires { brainrot->earnedText; })
        brainrot->earnedText = scene_world::WorldLabel(root, "Earned", 1.8f);
}

// A press of `target`'s `method`, with an argument where the method takes one.
template <class T, class M>
std::function<void(Button&)> Press(T* target, M method, CallArg argument = {}) {
    return [target, method, argument](Button& b) { b.onClick.Bind(target, method, argument); };
}

// One row of a table of buttons: its object's name, its caption, its place, whether it shows from
// the start, what a press does (none: what the game binds to it later) and where the game keeps
// its object to show and hide it (none: nowhere).
struct ButtonRow {
    std::string name;
    std::string caption;
    ScreenRect rect;
    bool shown = true;
    std::function<void(Button&)> press;
    Ref<GameObject>* keep = nullptr;
};
constexpr bool kShown = true;
constexpr bool kHidden = false;

// The rows under `parent`, in order; the buttons by name.
Button* AddButton(Scene& s, GameObject* parent, const ButtonRow& row);
std::map<std::string, Button*> AddButtons(Scene& s, GameObject* parent, const std::vector<ButtonRow>& rows);
// Among a game scene's on-screen controls.
inline Button* AddHudButton(const scene_ui::GameHud& hud, const ButtonRow& row) {
    return AddButton(*hud.scene, hud.controls, row);
}
inline std::map<std::string, Button*> AddHudButtons(const scene_ui::GameHud& hud, const std::vector<ButtonRow>& rows) {
    return AddButtons(*hud.scene, hud.controls, rows);
}

// A hidden panel `name` over a box of `sprite` named `background`: the frame of a dialog.
GameObject* Dialog(Scene& s, GameObject* parent, const std::string& name, const std::string& background, ScreenRect box,
                   const std::string& sprite = "panel_dark");

}  // namespace prefabs
