/*
 * Shows the small banner on enable and hides it on disable, using the manager found at the latest
 * enable.
 */
#include "ads/show_banner.h"

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ShowBanner)

void ShowBanner::OnEnable() {
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
    if (!mediation) return;
    mediation->ShowSmallBanner();
    if (Hidemediumbanner) mediation->HideMediumBanner();
}

void ShowBanner::OnDisable() {
    if (mediation) mediation->HideSmallBanner();
}
