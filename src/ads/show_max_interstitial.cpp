/*
 * Requests an interstitial at each enable, and gives up without a retry when there is no network
 * or live manager.
 */
#include "ads/show_max_interstitial.h"

#include "ads/ads_manager.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(Show_Max_Interstitial)

void Show_Max_Interstitial::OnEnable() {
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    if (Ads_Manager::instance) Ads_Manager::instance->ShowInterstitial();
}
