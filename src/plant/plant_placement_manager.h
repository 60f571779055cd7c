#pragma once
// Planting: the seed in hand (chosen in the inventory list) becomes a plant where a touch's ray
// from the camera meets planting ground (layer "PlantGround"), or below the grow spot when the
// grow button is pressed; one seed leaves the inventory and the hand is empty again.
#include "plant/inventory_ui.h"
#include "plant/plant_data.h"
#include "plant/player_controller_plant.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlantPlacementManager : public Component {
public:
    static inline const std::string GroundLayer = "PlantGround";

    Ref<GameObject> selectedPlantPrefab;  // none: no seed in hand
    PlantData* selectedPlantData = nullptr;
    Ref<InventoryUI> inventoryUI;
    Ref<Transform> plantParent;
    Ref<PlayerControllerPlant> playerController;  // found at start: the scene's player

    void Start() override;
    void Update() override;

    void SelectPlant(GameObject* plantPrefab, PlantData* data);
    void PlacePlantOnButton(Transform* pos);

    template <class V>
    void reflect(V& v) {
        v.field("selectedPlantPrefab", selectedPlantPrefab);
        v.field("selectedPlantData", selectedPlantData);
        v.field("inventoryUI", inventoryUI);
        v.field("plantParent", plantParent);
        v.field("playerController", playerController);
        v.method("SelectPlant", &PlantPlacementManager::SelectPlant);
        v.method("PlacePlantOnButton", &PlantPlacementManager::PlacePlantOnButton);
    }
    BRAINROTS_COMPONENT(PlantPlacementManager)

private:
    void PlacePlant(Vector3 position);
};
