/*
 * Shows the medium rectangle on enable if the device is online, and hides it on disable.
 */
#include "ads/show_medium_rectangle.h"

#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(ShowMediumRectangle)

void ShowMediumRectangle::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void ShowMediumRectangle::OnEnable() {
    if (mediation && Application::internetReachability() != NetworkReachability::NotReachable)
        mediation->ShowMediumBanner();
}

// There is no network test here, so the hide is requested even when offline.
void ShowMediumRectangle::OnDisable() {
    if (mediation) mediation->HideMediumBanner();
}
