/*
 * Ties the medium rectangle to a panel's enable and disable, through the manager looked up at each
 * enable.
 */
#include "ads/medium_banner.h"

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(MediumBanner)

void MediumBanner::OnEnable() {
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
    if (mediation) mediation->ShowMediumBanner();
}

void MediumBanner::OnDisable() {
    if (!mediation) return;
    if (showOnDisable) mediation->ShowMediumBanner();
    else mediation->HideMediumBanner();
    if (hideOnDisable) HideSmallBanner();
    // Both flags are spent here, so a later disable hides again unless one is set anew.
    showOnDisable = false;
    hideOnDisable = false;
}

void MediumBanner::HideSmallBanner() {
    if (mediation) mediation->HideMediumBanner();
}
