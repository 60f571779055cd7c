#pragma once
// Makes its object face the steal-mode player's camera: at start, the look-at constraint on the
// same object gets that camera as its one source and is switched on. Elsewhere (plant mode, the
// menu, or no camera) the constraint stays as the scene data set it.
#include "platform/anim/animation.h"
#include "platform/core/component.h"

class GetCameraReference : public Component {
public:
    void Start() override;

    template <class V>
    void reflect(V& v) {
        v.field("lookAt", lookAt);
    }
    BRAINROTS_COMPONENT(GetCameraReference)

private:
    Ref<LookAtConstraint> lookAt;
};
