#include "ambience/image_oner.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ImageOner)

void ImageOner::Start() {
    childImage = GetComponentInChildren<Image>();  // its own object first, then active children
    if (!childImage) Log::Warning("⚠️ No child Image found!");
}

void ImageOner::Update() {
    Image* image = childImage.get();
    if (!image) return;
    timer += Time::deltaTime;
    // A time that is not a number never comes due, so the picture simply stays as it is.
    if (timer >= toggleSpeed) {
        image->set_enabled(!image->enabled());
        timer = 0;
    }
}
