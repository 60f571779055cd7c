/*
 * Builds the object that carries the game's ads: Build adds the manager, fills in its ids from the
 * build settings, puts the remote switches on the same object and hangs the notice's canvas below
 * it. The caller gets the root, from which the rest can be reached.
 */
#include "scenes/ads_object.h"

#include "ads/ads_manager.h"
#include "ads/remote_configuration_setting.h"
#include "platform/core/build_settings.h"
#include "scenes/scene_ui.h"

namespace ads_object {

using namespace scene_ui;

// The persistent ads object: the ad manager, the remote switches beside it, and the "no ad"
// notice under it. Keys and ad unit ids come from the build settings.
GameObject* Build(Scene& s) {
    GameObject* root = s.CreateObject("Ads_Manager");
    // The fields are filled in after AddComponent returns, so code that runs inside that call does
    // not see them yet.
    Ads_Manager* ads = root->AddComponent<Ads_Manager>();
    ads->isShowBanner = true;
    ads->isDoubleBannerBanner = false;
    ads->MaxSdkKey = BuildSettings::GetString("ads.sdkKey");
    ads->LovinBanner = BuildSettings::GetString("ads.mediation.banner");
    ads->LovinBanner2 = BuildSettings::GetString("ads.mediation.banner2");
    ads->LovinMRec = BuildSettings::GetString("ads.mediation.mrec");
    ads->LovinInterstitial = BuildSettings::GetString("ads.mediation.interstitial");
    ads->LovinRewarded = BuildSettings::GetString("ads.mediation.rewarded");
    ads->LovinAppOpen = BuildSettings::GetString("ads.mediation.appOpen");
    ads->ADMOB_ID.ADMOB_APP_ID = BuildSettings::GetString("ads.second.appId");
    ads->ADMOB_ID.ADMOB_BANNER_AD_ID = BuildSettings::GetString("ads.second.banner");
    ads->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID = BuildSettings::GetString("ads.second.interstitial");
    ads->ADMOB_ID.ADMOB_AppOpen_AD_ID = BuildSettings::GetString("ads.second.appOpen");
    root->AddComponent<RemoteConfigurationSetting>();

    GameObject* canvas = s.CreateObject("AdsCanvas", root);
    canvas->AddComponent<Canvas>();
    GameObject* notice = Panel(s, canvas, "NoAdLoaded", false);
    // On the 1080 x 1920 screen this is centred: 190 is left free on both sides and 860 above and
    // below. The text keeps the same centre.
    Icon(s, notice, "NoAdBackground", "panel_dark", {190, 860, 700, 200});
    Label(s, notice, "NoAdText", "No ad available right now. Please try again later.", {220, 900, 640, 120}, 40);
    // Hands the manager the notice, which it could otherwise only find by name.
    ads->NoAdLoaded = notice;
    return root;
}

}  // namespace ads_object
