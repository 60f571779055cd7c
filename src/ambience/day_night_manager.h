#pragma once
// The endless day and night of a scene: the sun dims, the ambient light and the sky's exposure
// darken, the sky turns slowly, and at the midpoint of each transition the day sky and the night
// sky swap, with optional sunset and sunrise listeners. One full day and night lasts twice
// `transitionDuration` seconds of game time, so it stands still while the game is paused.
#include <string>
#include <vector>

#include "ambience/scene_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"

namespace MistvaleSystem {

class DayNightManager : public Component {
public:
    static inline Ref<DayNightManager> Instance;  // the newest manager

    Ref<Transform> SunTransform;  // kept for the scene data; nothing reads it
    Ref<Light> Sun;               // optional
    float maxSunIntensity = 1.6f;
    float minSunIntensity = 0.25f;  // also the sky's exposure at full night
    float transitionDuration = 40;  // seconds from full day to full night
    Color ambienceColorNight = Color::Black();
    Material* daySkyboxMaterial = nullptr;    // optional
    Material* nightSkyboxMaterial = nullptr;  // optional
    std::vector<Ref<GameObject>> lights;      // kept for the scene data; nothing reads it
    SceneEvent EventToInvokeWhenSunRise;
    SceneEvent EventToInvokeWhenSunSet;

    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateCycle();
    void ApplyLightingState(bool dark);

    float NightBlend() const { return nightBlend; }
    bool IsDark() const { return isDark; }

    template <class V>
    void reflect(V& v) {
        v.field("SunTransform", SunTransform);
        v.field("Sun", Sun);
        v.field("maxSunIntensity", maxSunIntensity);
        v.field("minSunIntensity", minSunIntensity);
        v.field("transitionDuration", transitionDuration);
        v.field("ambienceColorNight", ambienceColorNight);
        v.field("daySkyboxMaterial", daySkyboxMaterial);
        v.field("nightSkyboxMaterial", nightSkyboxMaterial);
        v.field("lights", lights);
        v.field("EventToInvokeWhenSunRise", EventToInvokeWhenSunRise);
        v.field("EventToInvokeWhenSunSet", EventToInvokeWhenSunSet);
        v.field("nightBlend", nightBlend);
        v.field("isDark", isDark);
        v.field("dayNightTimer", dayNightTimer);
        v.method("UpdateCycle", &DayNightManager::UpdateCycle);
        v.method("ApplyLightingState", &DayNightManager::ApplyLightingState);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(DayNightManager)

private:
    // Writes a light or sky value only when it is a number, so one bad setting in the scene data
    // cannot spread into the render state; says so once per setting.
    bool Usable(float value, const char* what);

    float nightBlend = 0;  // 0 = full day, 1 = full night
    bool isDark = false;   // the night sky is on
    float dayNightTimer = 0;
    bool warnedDuration_ = false;
    std::vector<std::string> warned_;
};

}  // namespace MistvaleSystem
