/*
 * Chooses the visible tabs once from the stored mode, and switches panels by hiding all four
 * before showing the requested one, so two of them never stay open together.
 */
#include "steal/items_changer.h"

#include "foundation/constants.h"

BRAINROTS_REGISTER_COMPONENT(ItemsChanger)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ItemsChanger::Start() {
    // Cars exist in modes 1 and 2, brainrots in 0 and 2; any other mode leaves the tabs alone.
    const int mode = Constants::Getprefs(Constants::SelectedMode);
    if (mode < 0 || mode > 2) return;
    Show(weaponButton, true);
    Show(heroButton, true);
    Show(brainrotButton, mode != 1);
    Show(carButton, mode != 0);
}

void ItemsChanger::OnEnable() {
    HidePanels();
    OnPress_Panel(weaponPanel.get());
}

void ItemsChanger::HidePanels() {
    for (const Ref<GameObject>* panel : {&weaponPanel, &carPanel, &brainrotPanel, &heroPanel}) Show(*panel, false);
}

void ItemsChanger::OnPress_Panel(GameObject* currentPanel) {
    HidePanels();
    // A null panel is accepted and simply leaves all four hidden.
    if (currentPanel) currentPanel->SetActive(true);
}
