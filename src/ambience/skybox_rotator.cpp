#include "ambience/skybox_rotator.h"

#include "platform/core/world.h"
#include "platform/render/render.h"

BRAINROTS_REGISTER_COMPONENT(SkyboxRotator)

void SkyboxRotator::Update() {
    Material* sky = RenderSettings::skybox;
    if (!_rotate || !sky || !sky->HasProperty("_Rotation")) return;
    // A value that is not a number is refused by the material itself, with its own warning.
    sky->SetFloat("_Rotation", Time::time * RotationPerSecond);
}
