#pragma once
// Cycles the scene's sky through a list of sky materials, one step every `changeInterval`
// seconds of game time, and recomputes the environment lighting after each change.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render.h"

class SkyboxChanger : public Component {
public:
    std::vector<Material*> skyboxes;
    float changeInterval = 30;

    void Start() override;
    void OnDisable() override;

    void ChangeSkybox();

    template <class V>
    void reflect(V& v) {
        v.field("skyboxes", skyboxes);
        v.field("changeInterval", changeInterval);
        v.field("currentIndex", currentIndex);
        v.method("ChangeSkybox", &SkyboxChanger::ChangeSkybox);
    }
    BRAINROTS_COMPONENT(SkyboxChanger)

private:
    int currentIndex = 0;
};
