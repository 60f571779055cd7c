#pragma once
// Settings of the second ad network as a plain record. Kept for the build settings; the ad
// manager reads its own fields instead.
#include <string>

#include "platform/ads_sdk/second_network_sdk.h"

struct AdMobMediation {
    second_network::AdPosition bannerPosition = second_network::AdPosition::Top;
    second_network::AdPosition mediumRectanglePosition = second_network::AdPosition::Bottom;
    std::string bannerId, mediumRectangleId, interstitialId, rewardedId, appOpenId;
    bool showBanner = true;
    bool showInterstitial = true;
    bool showAppOpen = true;
    // The network's own test units, for test builds; filled from the build settings.
    std::string testBannerId, testInterstitialId, testRewardedId, testAppOpenId;

    template <class V>
    void reflect(V& v) {
        v.field("bannerPosition", bannerPosition);
        v.field("mediumRectanglePosition", mediumRectanglePosition);
        v.field("bannerId", bannerId);
        v.field("mediumRectangleId", mediumRectangleId);
        v.field("interstitialId", interstitialId);
        v.field("rewardedId", rewardedId);
        v.field("appOpenId", appOpenId);
        v.field("showBanner", showBanner);
        v.field("showInterstitial", showInterstitial);
        v.field("showAppOpen", showAppOpen);
        v.field("testBannerId", testBannerId);
        v.field("testInterstitialId", testInterstitialId);
        v.field("testRewardedId", testRewardedId);
        v.field("testAppOpenId", testAppOpenId);
    }
};
