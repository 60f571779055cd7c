/*
 * Turns the selected seed into a plant. SelectPlant stores the prefab and its data as a pair, and
 * either a touch on planting ground or the grow button uses them up through PlacePlant. PlacePlant
 * clears both, so one selection gives one plant and the next needs a new SelectPlant call.
 */
#include "plant/plant_placement_manager.h"

#include "plant/game_manager_plant.h"
#include "plant/inventory_ui.h"
#include "plant/plant_links.h"
#include "plant/player_inventory.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_hit.h"

BRAINROTS_REGISTER_COMPONENT(PlantPlacementManager)

namespace {
void ShowMessage(const std::string& message) {
    if (GameManagerPlant* gm = GameManagerPlant::instance.get()) gm->ShowMessage(message);
}
}  // namespace

void PlantPlacementManager::Start() { playerController = FindObjectOfType<PlayerControllerPlant>(); }

void PlantPlacementManager::SelectPlant(GameObject* plantPrefab, PlantData* data) {
    selectedPlantPrefab = plantPrefab;
    selectedPlantData = data;
    if (PlayerControllerPlant* player = playerController.get()) player->OnPlantHold();
}

void PlantPlacementManager::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // Only the frame in which the touch begins counts, so holding or dragging a finger does not
    // plant again.
    if (touch.phase != TouchPhase::Began) return;
    if (!selectedPlantPrefab) return;
    // A touch that begins on an on-screen control (a button, a panel) is meant for the control.
    if (ScreenUI::IsTouchOverWidget(touch.fingerId)) return;
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("PlantPlacementManager: no main camera; the touch plants nothing");
        return;
    }
    const Ray ray = camera->ScreenPointToRay(Vector3(touch.position.x, touch.position.y, 0));
    // The first hit on planting ground decides, whatever lies in front of it.
    const int ground = LayerMask::NameToLayer(GroundLayer);
    const RaycastHit* onGround = nullptr;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, Physics::Infinity, Physics::DefaultRaycastLayers);
    for (const RaycastHit& hit : hits) {
        // A negative layer number matches no hit, so without the ground layer a touch ends in the
        // message below.
        if (ground >= 0 && hit.gameObject() && hit.gameObject()->layer == ground) {
            onGround = &hit;
            break;
        }
    }
    if (!onGround) {
        ShowMessage("You can only place plants on designated ground areas.");
        return;
    }
    PlacePlant(onGround->point);
    if (PlayerControllerPlant* player = playerController.get()) player->OnPlantUnhold();
    plant_links::TellTutorial("OnGrowPlant");
}

// The button path needs no ray: the spot comes from the scene. Unlike a touch with an empty hand,
// which is ignored, a press without a seed is answered with a message.
void PlantPlacementManager::PlacePlantOnButton(Transform* pos) {
    if (!selectedPlantPrefab) {
        ShowMessage("Equip a seed first to plant");
        return;
    }
    if (!pos) {
        Log::Warning("PlantPlacementManager: the grow button names no grow spot");
        return;
    }
    const Vector3 spot = pos->position();
    // The plant goes 5 units below the marker: a marker at y 7 puts it at y 2.
    PlacePlant({spot.x, spot.y - 5.0f, spot.z});
}

// Callers check that a prefab is selected. The turn of -90 degrees about x points the model's
// local z axis up, which is the axis plant models are built along.
void PlantPlacementManager::PlacePlant(Vector3 position) {
    Instantiate(selectedPlantPrefab.get(), position, QuaternionFromEuler({-90, 0, 0}), plantParent.get());
    // The inventory needs the seed's data, so this comes before the selection is cleared; the list
    // is refreshed after the removal so that it shows what is left.
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->RemovePlant(selectedPlantData);
    if (InventoryUI* list = inventoryUI.get()) list->RefreshInventoryUI();
    selectedPlantPrefab = nullptr;
    selectedPlantData = nullptr;
    if (GameManagerPlant* gm = GameManagerPlant::instance.get(); gm && gm->plantGrowButton)
        gm->plantGrowButton->SetActive(false);
}
