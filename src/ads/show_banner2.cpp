/*
 * Shows the small banner on enable and hides it on disable unless DontHide is set; without a
 * manager it does nothing.
 */
#include "ads/show_banner2.h"

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ShowBanner2)

void ShowBanner2::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void ShowBanner2::OnEnable() {
    if (mediation) mediation->ShowSmallBanner();
}

void ShowBanner2::OnDisable() {
    if (mediation && !DontHide) mediation->HideSmallBanner();
}
