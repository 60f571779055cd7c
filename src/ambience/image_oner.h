#pragma once
// Blinks a picture: the first Image on its object or among its active children is shown and
// hidden in turn, every `toggleSpeed` seconds of game time.
#include "platform/core/component.h"
#include "platform/ui/ui.h"

class ImageOner : public Component {
public:
    float toggleSpeed = 0.5f;  // seconds between two flips

    void Start() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("toggleSpeed", toggleSpeed);
        v.field("childImage", childImage);
        v.field("timer", timer);
    }
    BRAINROTS_COMPONENT(ImageOner)

private:
    Ref<Image> childImage;
    float timer = 0;  // seconds since the last flip
};
