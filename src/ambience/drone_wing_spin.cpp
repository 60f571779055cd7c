#include "ambience/drone_wing_spin.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(DroneWingSpin)

void DroneWingSpin::Start() {
    // A turn of no length (or of no number) would end at once, endlessly: it does not spin.
    if (!(duration > 0) || !std::isfinite(duration)) {
        Log::Warning("DroneWingSpin '" + gameObject()->name + "': duration " + FormatFloat(duration) +
                     " must be a number above 0; it does not spin");
        return;
    }
    Tween::RotateBy(transform(), {0, 360, 0}, duration, Ease::Linear, -1, LoopType::Incremental);
}
