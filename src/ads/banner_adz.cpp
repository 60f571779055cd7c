/*
 * Turns a panel's enable and disable into calls on the manager found in Awake; being offline stops
 * only the show, so a hide still goes out.
 */
#include "ads/banner_adz.h"

#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(BannerAdz)

void BannerAdz::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void BannerAdz::OnEnable() {
    if (!mediation || Application::internetReachability() == NetworkReachability::NotReachable) return;
    mediation->ShowSmallBanner();
    mediation->ShowSmallBanner2();
}

void BannerAdz::OnDisable() {
    if (!mediation) return;
    mediation->HideSmallBanner();
    mediation->HideSmallBanner2();
}
