#include "ambience/scroll_material.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ScrollMaterial)

void ScrollMaterial::OnEnable() {
    if (!targetRenderer) targetRenderer = GetComponent<Renderer>();
}

void ScrollMaterial::Update() {
    if (!mat) return;
    const float next = offsetX - scrollSpeed * Time::deltaTime;
    if (!std::isfinite(next)) {
        if (!warned_) {
            Log::Warning("ScrollMaterial '" + gameObject()->name + "': scrollSpeed " + FormatFloat(scrollSpeed) +
                         " is not a finite number; the texture stays where it is");
            warned_ = true;
        }
        return;
    }
    // Kept within one texture width: an offset that only grows loses its precision (the scroll
    // would stutter, then stop) while a whole texture width further looks the same.
    offsetX = std::fmod(next, 1.0f);
    mat->SetTextureOffset(textureProperty, {offsetX, 0});
}
