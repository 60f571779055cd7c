#include "ambience/skybox_rotator.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/render.h"

BRAINROTS_REGISTER_COMPONENT(SkyboxRotator)

void SkyboxRotator::Update() {
    Material* sky = RenderSettings::skybox;
    if (!_rotate || !sky || !sky->HasProperty("_Rotation")) return;
    // A value that is not a number is refused by the material itself, with its own warning.
    // Within one turn: the same angle as time × rate, without a number that grows for ever.
    const double angle = static_cast<double>(Time::time) * static_cast<double>(RotationPerSecond);
    sky->SetFloat("_Rotation",
                  std::isfinite(angle) ? static_cast<float>(std::fmod(angle, 360.0)) : static_cast<float>(angle));
}
