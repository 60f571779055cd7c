#include "ambience/bg_swapper.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(BGSwapper)

namespace {
constexpr float kShowSeconds = 2;
}

void BGSwapper::OnEnable() {
    bgList = {bg1, bg2, bg3};
    StartCoroutine(SwapImages());
}

// A sequence ends with its object's deactivation; switching off only this component ends it too,
// so that the next enable never runs two cycles at once.
void BGSwapper::OnDisable() { StopAllCoroutines(); }

Sequence BGSwapper::SwapImages() {
    while (true) {
        if (currentIndex < 0 || currentIndex >= static_cast<int>(bgList.size())) currentIndex = 0;
        Image* image = bgImage.get();
        if (!image) {
            Log::Warning("BGSwapper '" + gameObject()->name + "' has no bgImage to show its pictures on");
            co_return;
        }
        image->sprite = bgList[currentIndex];
        ++currentIndex;
        if (currentIndex >= static_cast<int>(bgList.size())) currentIndex = 0;
        co_await WaitForSeconds{kShowSeconds};
    }
}
