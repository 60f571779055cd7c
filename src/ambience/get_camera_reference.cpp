#include "ambience/get_camera_reference.h"

#include "steal/game_manager_steal.h"

BRAINROTS_REGISTER_COMPONENT(GetCameraReference)

void GetCameraReference::Start() {
    lookAt = GetComponent<LookAtConstraint>();
    if (!lookAt) return;
    // A manager of a steal scene that was left reads as none here.
    GameManagerSteal* manager = GameManagerSteal::instance.get();
    GameObject* camera = manager ? manager->playerCam.get() : nullptr;
    if (!camera) return;
    ConstraintSource source;
    source.sourceTransform = camera->transform();
    source.weight = 1;
    lookAt->SetSources({source});
    lookAt->constraintActive = true;
}
