/*
 * Start hides the panel; Update then adds up frame time and calls CheckNetwork whenever the
 * interval is reached, which shows or hides the panel by the reachability reported at that moment.
 */
#include "menu/network_checker.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(NetworkChecker)

void NetworkChecker::Start() {
    if (GameObject* panel = noNetworkPanel.get()) panel->SetActive(false);
}

void NetworkChecker::Update() {
    if (!std::isfinite(checkInterval)) {
        if (!warnedInterval_)
            Log::Warning("NetworkChecker: checkInterval is not a number; the panel is no longer checked");
        warnedInterval_ = true;
        return;
    }
    timer += Time::deltaTime;
    if (timer >= checkInterval) {
        // The overshoot is dropped: with an interval of 1 and frames of 0.3 seconds, checks come
        // every 1.2 seconds.
        timer = 0;
        CheckNetwork();
    }
}

void NetworkChecker::CheckNetwork() {
    if (GameObject* panel = noNetworkPanel.get())
        panel->SetActive(Application::internetReachability() == NetworkReachability::NotReachable);
}
