#pragma once
// Scrolls the texture of a material sideways (toward negative x) at `scrollSpeed` texture
// widths per second of game time. The renderer is found when none is set, but only `mat` scrolls.
#include <string>

#include "platform/core/component.h"
#include "platform/render/render.h"

class ScrollMaterial : public Component {
public:
    Ref<Renderer> targetRenderer;
    std::string textureProperty = "_MainTex";
    float scrollSpeed = 0.2f;
    Material* mat = nullptr;

    void OnEnable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("targetRenderer", targetRenderer);
        v.field("textureProperty", textureProperty);
        v.field("scrollSpeed", scrollSpeed);
        v.field("mat", mat);
        v.field("offsetX", offsetX);
    }
    BRAINROTS_COMPONENT(ScrollMaterial)

private:
    float offsetX = 0;
    bool warned_ = false;
};
