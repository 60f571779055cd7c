/*
 * Schedules its object's removal at each enable, after lifetime seconds.
 */
#include "ambience/destroy_after_time.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(DestroyAfterTime)

void DestroyAfterTime::OnEnable() {
    float delay = lifetime;
    // Only the local copy is replaced; the field keeps its value, so each enable warns again.
    if (std::isnan(delay)) {
        Log::Warning("DestroyAfterTime '" + gameObject()->name + "': lifetime is not a number; removed at once");
        delay = 0;
    }
    Destroy(gameObject(), delay);
}
