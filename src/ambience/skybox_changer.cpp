#include "ambience/skybox_changer.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(SkyboxChanger)

void SkyboxChanger::Start() {
    if (skyboxes.empty()) {
        Log::Warning("No skyboxes assigned in SkyboxChanger.");
        return;
    }
    if (currentIndex < 0 || currentIndex >= static_cast<int>(skyboxes.size())) currentIndex = 0;
    if (Material* first = skyboxes[currentIndex]) RenderSettings::skybox = first;
    // A repeating call needs a real interval: anything else would change the sky every frame or
    // never, so the first sky simply stays.
    if (!(changeInterval > 0) || !std::isfinite(changeInterval)) {
        Log::Warning("SkyboxChanger '" + gameObject()->name + "': changeInterval " + FormatFloat(changeInterval) +
                     " must be a number above 0; the sky stays as it is");
        return;
    }
    InvokeRepeating("ChangeSkybox", changeInterval, changeInterval);
}

// The repeating change belongs to the object while it is shown.
void SkyboxChanger::OnDisable() { CancelInvoke("ChangeSkybox"); }

void SkyboxChanger::ChangeSkybox() {
    if (skyboxes.empty()) return;
    ++currentIndex;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(skyboxes.size())) currentIndex = 0;
    // An entry left unset in the list keeps the sky there is rather than leaving none.
    Material* next = skyboxes[currentIndex];
    if (!next) return;
    RenderSettings::skybox = next;
    DynamicGI::UpdateEnvironment();
}
