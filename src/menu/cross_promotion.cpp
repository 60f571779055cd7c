/*
 * Cycles through the child objects with one coroutine that starts on enable and is stopped on
 * disable. Its position is a local index, so a new enable begins again at the first child.
 */
#include "menu/cross_promotion.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(CrossPromotion)

void CrossPromotion::OnEnable() {
    // The coroutine turns off only the child it has shown, so the rest must be off before it
    // starts.
    for (Transform* child : transform()->children()) child->gameObject()->SetActive(false);
    // Only one round at a time: a sequence left from an earlier enable of the component ends here.
    StopAllCoroutines();
    if (!std::isfinite(changeTime))
        Log::Warning("CrossPromotion: changeTime is not a number; the first thumbnail stays on");
    StartCoroutine(CrossPromotionThumb());
}

void CrossPromotion::OnDisable() { StopAllCoroutines(); }

Sequence CrossPromotion::CrossPromotionThumb() {
    int i = 0;
    while (i < transform()->childCount()) {
        transform()->GetChild(i)->gameObject()->SetActive(true);
        co_await WaitForSecondsRealtime{changeTime};
        // Counted again because children may have changed during the wait: at index 2 with two
        // left, nothing is hidden and the round restarts at 0.
        const int count = transform()->childCount();
        if (i < count) transform()->GetChild(i)->gameObject()->SetActive(false);
        i = i >= count - 1 ? 0 : i + 1;
    }
}

void CrossPromotion::OpenGameURL(std::string s) { Application::OpenURL(s); }
