/*
 * Each enabling drops the pending "off" call before scheduling another, so an earlier, shorter
 * wait can't hide the object too soon.
 */
#include "ambience/off_object.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(OffObject)

void OffObject::OnEnable() {
    CancelInvoke("off");
    float delay = time;
    if (std::isnan(delay)) {
        Log::Warning("OffObject '" + gameObject()->name + "': time is not a number; hidden at the next frame");
        delay = 0;
    }
    Invoke("off", delay);
}

void OffObject::off() { gameObject()->SetActive(false); }
