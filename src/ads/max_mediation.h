/*
 * Holds mediation settings with their defaults and lists them for a visitor, with no logic of its
 * own. Both banners start at the top centre, the rectangle at the bottom left, and the three
 * full-screen formats are switched on while the banner switches are off.
 */
#pragma once
// Settings of the ad mediation SDK as a plain record. Kept for the build settings; the ad
// manager reads its own fields instead.
#include <string>
#include <vector>

#include "platform/ads_sdk/mediation_sdk.h"

struct MaxMediation {
    std::vector<std::string> testDevices;
    bool testMode = false;
    bool isShowBanner = false;
    bool isDoubleBanner = false;
    MediationBannerPosition bannerPosition = MediationBannerPosition::TopCenter;
    MediationBannerPosition bannerPosition2 = MediationBannerPosition::TopCenter;
    MediationAdViewPosition mrecPosition = MediationAdViewPosition::BottomLeft;
    std::string sdkKey;
    std::string bannerId, banner2Id, mrecId, interstitialId, rewardedId, appOpenId;
    bool showInterstitial = true;
    bool showRewarded = true;
    bool showAppOpen = true;

    // Passes each field with its name to the visitor. A new field has to be added here as well, or
    // the visitor will not see it; the strings must stay as they are wherever stored data uses
    // them as keys.
    template <class V>
    void reflect(V& v) {
        v.field("testDevices", testDevices);
        v.field("testMode", testMode);
        v.field("isShowBanner", isShowBanner);
        v.field("isDoubleBanner", isDoubleBanner);
        v.field("bannerPosition", bannerPosition);
        v.field("bannerPosition2", bannerPosition2);
        v.field("mrecPosition", mrecPosition);
        v.field("sdkKey", sdkKey);
        v.field("bannerId", bannerId);
        v.field("banner2Id", banner2Id);
        v.field("mrecId", mrecId);
        v.field("interstitialId", interstitialId);
        v.field("rewardedId", rewardedId);
        v.field("appOpenId", appOpenId);
        v.field("showInterstitial", showInterstitial);
        v.field("showRewarded", showRewarded);
        v.field("showAppOpen", showAppOpen);
    }
};
