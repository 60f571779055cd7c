/*
 * Turns the panel's flags into interstitial requests at each enable, provided Awake found a
 * manager and the device has a network.
 */
#include "ads/show_admob_interstitial_ad.h"

#include "ads/remote_configuration_setting.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(Show_Admob_InterstitialAd)

void Show_Admob_InterstitialAd::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void Show_Admob_InterstitialAd::OnEnable() {
    // Each pair on its own: one enable may ask up to three times.
    const bool pairs[] = {Pause && RemoteConfigurationSetting::IsPauesAds,
                          Complete && RemoteConfigurationSetting::IsCompleteAds,
                          Fail && RemoteConfigurationSetting::IsFailAds};
    // With Pause and Fail set and both their switches on, ShowInterstitial is called twice in this
    // loop.
    for (bool on : pairs) {
        if (on && mediation && Application::internetReachability() != NetworkReachability::NotReachable)
            mediation->ShowInterstitial();
    }
}
