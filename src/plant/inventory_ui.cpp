/*
 * Rebuilds the row of list buttons from PlayerInventory and turns presses into calls on other
 * managers. A refresh first clears the row; then AddButton makes a button for each stack that has
 * a catalogue entry, and the local bind gives it a listener holding that entry and the button's
 * transform. A press moves the highlight to that transform, then passes a seed to
 * PlantPlacementManager or a brainrot's id to GameManagerPlant.
 */
#include "plant/inventory_ui.h"

#include "foundation/brainrot_data.h"
#include "plant/game_manager_plant.h"
#include "plant/plant_button.h"
#include "plant/plant_links.h"
#include "plant/plant_models.h"
#include "plant/plant_placement_manager.h"
#include "plant/player_inventory.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"

BRAINROTS_REGISTER_COMPONENT(InventoryUI)

void InventoryUI::OnEnable() { Invoke("RefreshInventoryUI", 0.5f); }

void InventoryUI::SetHoverParent(Transform* parent) {
    Transform* highlight = hover.get();
    if (!highlight) return;
    highlight->SetParent(parent, false);
    highlight->SetAsFirstSibling();
}

// The button comes back without a listener, which bind adds. Missing labels are tolerated; null
// means that no button could be made, and bind accepts that.
GameObject* InventoryUI::AddButton(const std::string& name, int count) {
    GameObject* button = Instantiate(buttonPrefab.get(), buttonParent.get());
    if (!button) return nullptr;
    if (PlantButton* labels = button->GetComponentInChildren<PlantButton>(true)) {
        if (labels->nameText) labels->nameText->text = name;
        if (labels->counterText) labels->counterText->text = std::to_string(count);
    }
    return button;
}

void InventoryUI::RefreshInventoryUI() {
    Transform* parent = buttonParent.get();
    if (!parent) {
        Log::Warning("InventoryUI: no buttonParent; the list is not rebuilt");
        return;
    }
    // The highlight may sit on a list button: it moves to the weapon button before any of them
    // goes, so it is never destroyed with one.
    const std::vector<Transform*> old = parent->children();
    // The loop walks a copy, so changes to the parent's children on the way cannot disturb it.
    for (Transform* child : old) {
        SetHoverParent(batButton.get());
        Destroy(child->gameObject());
    }
    // The old buttons are already gone here, so without an inventory the list ends empty instead
    // of showing old counts.
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    if (!inventory) return;
    if (!buttonPrefab) {
        Log::Warning("InventoryUI: no buttonPrefab; the list stays empty");
        return;
    }
    // Listeners hold Refs to the panel and the button, so a press after the panel is destroyed
    // does nothing, and a destroyed button reads as null.
    const Ref<InventoryUI> self(this);
    auto bind = [&](GameObject* go, const char* method, std::function<void(Transform*)> action) {
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b) {
            if (go) Log::Warning("InventoryUI: the list button " + go->name + " has no Button");
            return;
        }
        const Ref<Transform> pressed(go->transform());
        b->onClick.AddListener(this, method, [self, pressed, action] {
            if (self) action(pressed.get());
        });
    };
    for (const PlantInventoryItem& stack : inventory->ownedPlants) {
        PlantData* seed = stack.plantData;
        if (!seed) continue;
        bind(AddButton(seed->plantName, stack.count), "OnPress_Seed",
             [self, seed](Transform* pressed) { self->OnPress_Seed(seed, pressed); });
    }
    // A brainrot without names gets an empty label, since element 0 of an empty list must not be
    // read.
    for (const BrainrotItem& stack : inventory->ownedBrainrots) {
        BrainrotData* brainrot = stack.brainrotData;
        if (!brainrot) continue;
        // The first display name, whatever the mode.
        const std::string name = brainrot->brainletName.empty() ? std::string() : brainrot->brainletName[0];
        bind(AddButton(name, stack.count), "OnPress_Brainrot",
             [self, brainrot](Transform* pressed) { self->OnPress_Brainrot(brainrot, pressed); });
    }
}

// The grow button is switched on here for a player who already stands in a grow trigger when
// picking the seed. The tutorial is told even when no placementManager took the seed.
void InventoryUI::OnPress_Seed(PlantData* seed, Transform* pressed) {
    SetHoverParent(pressed);
    if (PlantPlacementManager* placement = placementManager.get())
        placement->SelectPlant(plant_models::Prefab(seed->plantPrefab), seed);
    else Log::Warning("InventoryUI: no placementManager; the seed is not taken in hand");
    GameManagerPlant* gm = GameManagerPlant::instance.get();
    if (gm && gm->playerController && gm->playerController->isInGrowTrigger && gm->plantGrowButton)
        gm->plantGrowButton->SetActive(true);
    plant_links::TellTutorial("OnPickPlant");
}

// Pressing the brainrot already held puts it away, yet the highlight still moves to its button.
void InventoryUI::OnPress_Brainrot(BrainrotData* brainrot, Transform* pressed) {
    SetHoverParent(pressed);
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->OnPress_EquipBrainrot(brainrot->brainletId);
}
