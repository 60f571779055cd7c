#pragma once
// The inventory list: a bar of buttons, one per seed stack and then one per brainrot stack, each
// with its name and count. A seed button takes that seed in hand for planting; a brainrot button
// takes that brainrot into the hands (or puts it away). A highlight marks the button pressed last.
// The list is rebuilt from the inventory after every change and half a second after it is shown;
// it stores nothing itself.
#include "foundation/fwd.h"
#include "plant/plant_data.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlantPlacementManager;

class InventoryUI : public Component {
public:
    Ref<GameObject> buttonPrefab;  // carries a Button and a PlantButton
    Ref<Transform> buttonParent;   // every child is a list button
    Ref<Transform> batButton;      // the weapon button beside the list
    Ref<Transform> hover;          // the highlight
    Ref<PlantPlacementManager> placementManager;

    void OnEnable() override;

    void RefreshInventoryUI();
    // `hover` becomes the first child of `parent` (drawn beneath the others), keeping its local
    // placement. Without a parent it goes to the top of the scene, where no rebuild destroys it.
    void SetHoverParent(Transform* parent);

    template <class V>
    void reflect(V& v) {
        v.field("buttonPrefab", buttonPrefab);
        v.field("buttonParent", buttonParent);
        v.field("batButton", batButton);
        v.field("hover", hover);
        v.field("placementManager", placementManager);
        v.method("RefreshInventoryUI", &InventoryUI::RefreshInventoryUI);
        v.method("SetHoverParent", &InventoryUI::SetHoverParent);
    }
    BRAINROTS_COMPONENT(InventoryUI)

private:
    // What a list button does. A button is bound to its stack's catalogue entry, which a stack
    // keeps for its whole life, so a button outliving a rebuild never points at a lost stack.
    void OnPress_Seed(PlantData* seed, Transform* pressed);
    void OnPress_Brainrot(BrainrotData* brainrot, Transform* pressed);
    GameObject* AddButton(const std::string& name, int count);
};
