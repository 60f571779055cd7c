/*
 * Runs one shared pass over the list from both enable and disable, with opposite values. A single
 * flag covers the whole list, so only the first empty entry met is reported, however many there
 * are.
 */
#include "ambience/object_off_on_enable.h"

#include <string>

#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(ObjectOffOnEnable)

void ObjectOffOnEnable::OnEnable() { SetAll(false); }

void ObjectOffOnEnable::OnDisable() { SetAll(true); }

void ObjectOffOnEnable::SetAll(bool active) {
    for (std::size_t i = 0; i < objectToOff.size(); ++i) {
        GameObject* go = objectToOff[i].get();
        if (go) {
            go->SetActive(active);
        } else if (!warned_) {
            // An unset entry (or one destroyed since) is skipped; the others still follow.
            warned_ = true;
            Log::Warning("ObjectOffOnEnable '" + gameObject()->name + "': objectToOff[" + std::to_string(i) +
                         "] is not set");
        }
    }
}
