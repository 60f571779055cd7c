/*
 * Shows and hides the small banner along with its panel, through the manager's shared instance.
 */
#include "ads/show_max_banner.h"

#include "ads/ads_manager.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(Show_Max_Banner)

namespace {
// Asked afresh each time, so enable and disable may get different answers.
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

void Show_Max_Banner::OnEnable() {
    if (Online() && Ads_Manager::instance) Ads_Manager::instance->ShowSmallBanner();
}

void Show_Max_Banner::OnDisable() {
    if (Online() && Ads_Manager::instance) Ads_Manager::instance->HideSmallBanner();
}
