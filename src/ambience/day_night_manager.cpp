/*
 * Drives a scene's day and night from one timer. Each frame the timer is turned into a blend from
 * 0 (day) to 1 (night), which sets the sun, the sky's exposure and the ambient light, while the
 * sky turns at a steady rate. Crossing 0.5 swaps the skybox and calls the sunset or sunrise
 * listeners.
 */
#include "ambience/day_night_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace MistvaleSystem {

BRAINROTS_REGISTER_COMPONENT(DayNightManager)

namespace {
constexpr float kSkyTurnPerSecond = 0.5f;  // degrees
constexpr float kExposureFollow = 0.1f;    // share of the gap closed each frame
}  // namespace

void DayNightManager::Awake() { Instance = this; }

void DayNightManager::Start() {
    RenderSettings::ambientIntensity = 1;
    // The timer is not reset here, so from the first update on the blend follows whatever
    // dayNightTimer holds.
    nightBlend = 0;
    isDark = false;
    if (Sun && Usable(maxSunIntensity, "maxSunIntensity")) Sun->intensity = maxSunIntensity;
    ApplyLightingState(false);
}

void DayNightManager::Update() { UpdateCycle(); }

void DayNightManager::UpdateCycle() {
    const float dt = Time::deltaTime;
    dayNightTimer += dt;
    if (!(transitionDuration > 0)) {  // zero, negative or not a number
        if (!warnedDuration_) {
            Log::Warning("DayNightManager '" + gameObject()->name + "': transitionDuration " +
                         FormatFloat(transitionDuration) + " must be above 0; using 1");
            warnedDuration_ = true;
        }
        // Stored in the field itself, so the division below gets a positive number and later
        // frames skip this branch.
        transitionDuration = 1;
    }

    // A triangle wave over the timer: 0 at full day, 1 after one transition, 0 again after two.
    const float t = dayNightTimer / transitionDuration;
    // With a duration of 40, a timer of 50 gives t = 1.25, r = 1.25 and a blend of 0.75; a timer
    // of 90 gives t = 2.25, r = 0.25 and a blend of 0.25.
    const float r = std::clamp(t - 2.0f * std::floor(t / 2.0f), 0.0f, 2.0f);
    nightBlend = 1.0f - std::fabs(r - 1.0f);
    const float b = std::clamp(nightBlend, 0.0f, 1.0f);

    if (Sun) {
        // With the default 1.6 and 0.25, a blend of 0.5 gives 0.925.
        const float intensity = maxSunIntensity + (minSunIntensity - maxSunIntensity) * b;
        if (Usable(intensity, "sun intensity")) Sun->intensity = intensity;
    }

    // A sky's turn and exposure are its floats, changed in place (one look-up each); a sky whose
    // property is some other kind goes the long way, which reads 0 and sets a float.
    Material* sky = RenderSettings::skybox;
    if (float* rotation = sky ? sky->FindFloat("_Rotation") : nullptr) {
        // The remainder keeps the angle within one turn, so it does not grow and lose float
        // precision in a long session.
        const float turned = std::fmod(*rotation + dt * kSkyTurnPerSecond, 360.0f);
        if (std::isfinite(turned)) *rotation = turned;
        else sky->SetFloat("_Rotation", turned);
    } else if (sky && sky->HasProperty("_Rotation")) {
        sky->SetFloat("_Rotation", std::fmod(sky->GetFloat("_Rotation") + dt * kSkyTurnPerSecond, 360.0f));
    }
    float* exposureSlot = sky ? sky->FindFloat("_Exposure") : nullptr;
    if (exposureSlot || (sky && sky->HasProperty("_Exposure"))) {
        const float e = exposureSlot ? *exposureSlot : sky->GetFloat("_Exposure");
        const float target = 1.0f + (minSunIntensity - 1.0f) * b;
        // At full night with the default 0.25, an exposure of 1 becomes 0.925 in this frame and
        // 0.8575 in the next.
        const float exposure = e + (target - e) * kExposureFollow;
        if (Usable(exposure, "sky exposure")) {
            if (exposureSlot) *exposureSlot = exposure;
            else sky->SetFloat("_Exposure", exposure);
        }
    }

    const Color& night = ambienceColorNight;
    const Color ambient{1.0f + (night.r - 1.0f) * b, 1.0f + (night.g - 1.0f) * b, 1.0f + (night.b - 1.0f) * b,
                        1.0f + (night.a - 1.0f) * b};
    // One test covers four channels: a NaN or infinity in any of them makes the sum non-finite.
    if (Usable(ambient.r + ambient.g + ambient.b + ambient.a, "ambient colour")) RenderSettings::ambientLight = ambient;

    // isDark lets each crossing act once, and a blend of exactly 0.5 counts as day. The flag and
    // sky change first, so listeners see the new state.
    if (nightBlend > 0.5f && !isDark) {
        isDark = true;
        ApplyLightingState(true);
        EventToInvokeWhenSunSet.InvokeFor(gameObject()->name);
    } else if (nightBlend <= 0.5f && isDark) {
        isDark = false;
        ApplyLightingState(false);
        EventToInvokeWhenSunRise.InvokeFor(gameObject()->name);
    }
}

void DayNightManager::ApplyLightingState(bool dark) {
    Material* sky = dark ? nightSkyboxMaterial : daySkyboxMaterial;
    // Without a material for this state the current skybox stays.
    if (sky) RenderSettings::skybox = sky;
}

bool DayNightManager::Usable(float value, const char* what) {
    if (std::isfinite(value)) return true;
    if (std::find(warned_.begin(), warned_.end(), std::string(what)) == warned_.end()) {
        warned_.push_back(what);
        Log::Warning("DayNightManager '" + gameObject()->name + "': the " + what +
                     " is not a finite number; left as it was");
    }
    return false;
}

}  // namespace MistvaleSystem
