#pragma once
// The remote switches of the ad service, and the component that fetches them and starts the ads.
// Until a fetch completes the switches hold their built-in values; each completed fetch replaces
// every one of them (a key the configuration lacks reads as off or 0) and starts the ad SDKs.
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/component.h"

class Ads_Manager;
struct ConfigResponse;

class RemoteConfigurationSetting : public Component {
public:
    struct UserAttributes {};
    struct AppAttributes {};

    Ref<Ads_Manager> ads_Manager;
    bool AdmobAppOpen = false;
    bool AdmobBanner = false;

    static inline bool IsTestAds = false;
    static inline bool IsShowAllAds = true;
    static inline bool IsShowOppenAppAds = true;
    static inline bool IsShow_MaxAppOpenAds = true;
    static inline bool IsShow_AdmobAppOpenAds = true;
    static inline bool IsShowBannerAds = true;
    static inline bool IsShowMediumBannerAds = true;
    static inline bool IsShowInterstitialAds = true;
    static inline bool IsShowAdtext = true;
    static inline bool MainMenuAds_One = true;
    static inline bool MainMenuAds_Two = true;
    static inline bool MainMenuAds_three = true;
    static inline bool MainMenuAds_Four = true;
    static inline bool IsShowAdMobMenuAds_One = true;
    static inline bool IsShowAdMobMenuAds_Two = true;
    static inline bool IsShowAdMobMenuAds_Three = true;
    static inline bool IsShowAdMobMenuAds_Four = true;
    static inline bool IsExitAds = true;
    static inline bool IsPauesAds = true;
    static inline bool IsFailAds = true;
    static inline bool IsCompleteAds = true;
    static inline bool IsGamePlayAds = true;
    static inline bool IsOtherAds = true;
    static inline float GamePlayAdTime = 60.0f;
    static inline float AppOnenAdTime = 0.0f;
    static inline int AppOnenAdCounter = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnRemoteConfigFetched(const ConfigResponse& response);

    template <class V>
    void reflect(V& v) {
        v.field("ads_Manager", ads_Manager);
        v.field("AdmobAppOpen", AdmobAppOpen);
        v.field("AdmobBanner", AdmobBanner);
    }
    static void reflectStatic(Reflector& r);
    BRAINROTS_COMPONENT(RemoteConfigurationSetting)

private:
    Sequence StartUp();
    void AttachAndFetch();
    SdkEvent<const ConfigResponse&>::Id fetchHandler_ = 0;
};
