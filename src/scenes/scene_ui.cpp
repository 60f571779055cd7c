/*
 * Builds the plain UI objects that scene builders share, each by creating an object under a parent
 * and putting a component on it. Label, Icon and MakeButton start from Panel, so a widget is its
 * own child object and can be shown or hidden through it. BuildGameHud combines them into a game
 * scene's screen, and EscapePauses ties the Escape key to buttons that already exist.
 */
#include "scenes/scene_ui.h"

namespace scene_ui {

GameObject* Panel(Scene& s, GameObject* parent, const std::string& name, bool active) {
    GameObject* go = s.CreateObject(name, parent ? parent->transform() : nullptr);
    go->SetActive(active);
    return go;
}

Text* Label(Scene& s, GameObject* parent, const std::string& name, const std::string& text, ScreenRect rect,
            int fontSize) {
    Text* t = Panel(s, parent, name)->AddComponent<Text>();
    t->text = text;
    t->rect = rect;
    t->fontSize = fontSize;
    return t;
}

Image* Icon(Scene& s, GameObject* parent, const std::string& name, const std::string& sprite, ScreenRect rect,
            bool active) {
    Image* i = Panel(s, parent, name, active)->AddComponent<Image>();
    i->sprite = sprite;
    i->rect = rect;
    return i;
}

Button* MakeButton(Scene& s, GameObject* parent, const std::string& name, const std::string& caption, ScreenRect rect) {
    GameObject* go = Panel(s, parent, name);
    Text* t = go->AddComponent<Text>();
    t->text = caption;
    t->rect = rect;
    Button* b = go->AddComponent<Button>();
    // Button and caption take the same rectangle, so moving one later means moving the other too.
    b->rect = rect;
    return b;
}

GameHud BuildGameHud(Scene& s) {
    GameHud hud;
    hud.scene = &s;
    hud.canvas = s.CreateObject("Canvas");
    hud.canvas->AddComponent<Canvas>();
    hud.controls = Panel(s, hud.canvas, "PlayerControls");
    hud.coinsText = Label(s, hud.canvas, "CoinsText", "$0$", {40, 40, 300, 70}, 48);
    hud.coinEffect = Panel(s, hud.canvas, "CoinAttractPanel", false);
    Icon(s, hud.coinEffect, "Coins", "coin_burst", {40, 120, 200, 200});
    return hud;
}

void EscapePauses(Button* pauseButton, GameObject* pausePanel) {
    if (pauseButton) pauseButton->gameObject()->AddComponent<EscapeKeyPress>();
    if (!pausePanel) return;
    // Looked up by name, so the panel must already hold its close button; without one, Escape is
    // tied to the pause button alone.
    if (Transform* close = pausePanel->transform()->Find("CloseButton"))
        close->gameObject()->AddComponent<EscapeKeyPress>();
}

}  // namespace scene_ui
