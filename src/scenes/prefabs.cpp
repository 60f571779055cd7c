/*
 * Builds the reusable pieces of a scene's UI: hidden panels with a background, and buttons
 * described by table rows. MessagePanel extends Dialog with a text and a closing button, while
 * AddButtons passes its rows to AddButton in table order.
 */
#include "scenes/prefabs.h"

#include "foundation/panel_closer.h"

namespace prefabs {

using namespace scene_ui;

Message MessagePanel(Scene& s, GameObject* canvas) {
    Message m;
    m.panel = Dialog(s, canvas, "MessagePanel", "MessageBackground", place::kDialogBox);
    m.text = Label(s, m.panel, "MessageText", "", {180, 740, 720, 240}, 40);
    auto* closer = m.panel->AddComponent<PanelCloser>();
    MakeButton(s, m.panel, "MessageClose", "OK", {390, 980, 300, 100})
        ->onClick.Bind(closer, &PanelCloser::OnPress_Close);
    return m;
}

GameObject* LoadingPanel(Scene& s, GameObject* canvas) {
    GameObject* loading = Panel(s, canvas, "LoadingPanel", false);
    Label(s, loading, "LoadingText", "Loading...", {340, 900, 400, 80}, 56);
    return loading;
}

Button* AddButton(Scene& s, GameObject* parent, const ButtonRow& row) {
    Button* b = MakeButton(s, parent, row.name, row.caption, row.rect);
    b->gameObject()->SetActive(row.shown);
    if (row.press) row.press(*b);
    // keep is the address of the caller's own pointer, filled in here. Both it and press may be
    // empty.
    if (row.keep) *row.keep = b->gameObject();
    return b;
}

std::map<std::string, Button*> AddButtons(Scene& s, GameObject* parent, const std::vector<ButtonRow>& rows) {
    std::map<std::string, Button*> made;
    // Rows that share a name each get a button, but the map keeps only the last.
    for (const ButtonRow& row : rows) made[row.name] = AddButton(s, parent, row);
    return made;
}

GameObject* Dialog(Scene& s, GameObject* parent, const std::string& name, const std::string& background, ScreenRect box,
                   const std::string& sprite) {
    GameObject* panel = Panel(s, parent, name, false);
    Icon(s, panel, background, sprite, box);
    return panel;
}

}  // namespace prefabs
