#pragma once
// The tabs of the steal scene's item panel: weapons, cars, brainrots and heroes. The tabs a mode
// has no use for are hidden at start; the weapon tab shows first every time the panel opens.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class ItemsChanger : public Component {
public:
    Ref<GameObject> weaponButton;
    Ref<GameObject> carButton;
    Ref<GameObject> brainrotButton;
    Ref<GameObject> heroButton;
    Ref<GameObject> weaponPanel;
    Ref<GameObject> carPanel;
    Ref<GameObject> brainrotPanel;
    Ref<GameObject> heroPanel;

    void Start() override;
    void OnEnable() override;

    // Shows `currentPanel` alone; the tab buttons call it with their panel.
    void OnPress_Panel(GameObject* currentPanel);

    template <class V>
    void reflect(V& v) {
        v.field("weaponButton", weaponButton);
        v.field("carButton", carButton);
        v.field("brainrotButton", brainrotButton);
        v.field("heroButton", heroButton);
        v.field("weaponPanel", weaponPanel);
        v.field("carPanel", carPanel);
        v.field("brainrotPanel", brainrotPanel);
        v.field("heroPanel", heroPanel);
        v.method("OnPress_Panel", &ItemsChanger::OnPress_Panel);
    }
    BRAINROTS_COMPONENT(ItemsChanger)

private:
    void HidePanels();
};
