/*
 * Hides the banners on enable and requests them on disable through the same manager; separate
 * flags decide the medium rectangle's hide and its return.
 */
#include "ads/hide_banner.h"

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(HideBanner)

void HideBanner::OnEnable() {
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
    if (!mediation) return;
    mediation->HideSmallBanner();
    mediation->HideSmallBanner2();
    if (hideMedium) mediation->HideMediumBanner();
}

void HideBanner::OnDisable() {
    if (!mediation) return;
    mediation->ShowSmallBanner();
    mediation->ShowSmallBanner2();
    if (showMedium) mediation->ShowMediumBanner();
}
