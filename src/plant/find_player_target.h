#pragma once
// Turns a model smoothly about the vertical axis toward the nearest object of its tag in range.
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class FindPlayerTarget : public Component {
public:
    Ref<Transform> target;    // chosen each frame
    float baseXRotation = 0;  // its x angle when it starts
    std::string enemyTag = "Brainrot";
    float range = 10;
    float rotationSpeed = 5;

    void Start() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("target", target);
        v.field("baseXRotation", baseXRotation);
        v.field("enemyTag", enemyTag);
        v.field("range", range);
        v.field("rotationSpeed", rotationSpeed);
    }
    BRAINROTS_COMPONENT(FindPlayerTarget)
};
