/*
 * Fetches the ad switches from the remote configuration and then starts the ads. Start runs a
 * sequence that waits for the game services, hooks a handler to the shared fetch event and
 * requests a fetch. The handler copies the fetched values into the static switches, passes two
 * flags to the manager and initializes it. One list of keys and switches serves both this reading
 * and the static reflection, so an entry added there reaches both.
 */
#include "ads/remote_configuration_setting.h"

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/remote_config/remote_config.h"

BRAINROTS_REGISTER_COMPONENT(RemoteConfigurationSetting)

namespace {

// Every switch with its key, in the order a completed fetch reads them.
template <class V>
void EachSwitch(V& v) {
    using R = RemoteConfigurationSetting;
    // The strings are the keys looked up in the remote configuration, odd spellings included; a
    // key changed only here would read as false or 0.
    v.field("IsTestAds", R::IsTestAds);
    v.field("IsShowAllAds", R::IsShowAllAds);
    v.field("IsShowOppenAppAds", R::IsShowOppenAppAds);
    v.field("IsShow_MaxAppOpenAds", R::IsShow_MaxAppOpenAds);
    v.field("IsShow_AdmobAppOpenAds", R::IsShow_AdmobAppOpenAds);
    v.field("IsShowBannerAds", R::IsShowBannerAds);
    v.field("IsShowMediumBannerAds", R::IsShowMediumBannerAds);
    v.field("IsShowInterstitialAds", R::IsShowInterstitialAds);
    v.field("IsShowAdtext", R::IsShowAdtext);
    v.field("MainMenuAds_One", R::MainMenuAds_One);
    v.field("MainMenuAds_Two", R::MainMenuAds_Two);
    v.field("MainMenuAds_three", R::MainMenuAds_three);
    v.field("MainMenuAds_Four", R::MainMenuAds_Four);
    v.field("IsShowAdMobMenuAds_One", R::IsShowAdMobMenuAds_One);
    v.field("IsShowAdMobMenuAds_Two", R::IsShowAdMobMenuAds_Two);
    v.field("IsShowAdMobMenuAds_Three", R::IsShowAdMobMenuAds_Three);
    v.field("IsShowAdMobMenuAds_Four", R::IsShowAdMobMenuAds_Four);
    v.field("IsExitAds", R::IsExitAds);
    v.field("IsPauesAds", R::IsPauesAds);
    v.field("IsFailAds", R::IsFailAds);
    v.field("IsCompleteAds", R::IsCompleteAds);
    v.field("IsGamePlayAds", R::IsGamePlayAds);
    v.field("IsOtherAds", R::IsOtherAds);
    v.field("GamePlayAdTime", R::GamePlayAdTime);
    v.field("AppOnenAdTime", R::AppOnenAdTime);
    v.field("AppOnenAdCounter", R::AppOnenAdCounter);
}

// Reads each switch from the fetched configuration, with false / 0.0 / 0 for a missing key.
struct FetchReader {
    const RemoteConfigValues& config;
    // The overload is chosen by the switch's type. A missing key does not keep the built-in value:
    // GamePlayAdTime drops from 60 to 0.
    void field(const char* key, bool& value) { value = config.GetBool(key, false); }
    void field(const char* key, float& value) { value = config.GetFloat(key, 0.0f); }
    void field(const char* key, int& value) { value = config.GetInt(key, 0); }
};

}  // namespace

void RemoteConfigurationSetting::reflectStatic(Reflector& r) { EachSwitch(r); }

void RemoteConfigurationSetting::Awake() { ads_Manager = GetComponent<Ads_Manager>(); }

void RemoteConfigurationSetting::Start() {
    // The copy on a second ads object (one that removes itself) must not fetch nor start anything.
    if (ads_Manager && Ads_Manager::instance && Ads_Manager::instance.get() != ads_Manager.get()) return;
    StartCoroutine(StartUp());
}

void RemoteConfigurationSetting::OnDestroy() {
    // An id of 0 means no handler was attached, as when the object goes before the services finish
    // initialising.
    if (fetchHandler_) RemoteConfig::FetchCompleted().Remove(fetchHandler_);
    fetchHandler_ = 0;
}

Sequence RemoteConfigurationSetting::StartUp() {
    auto init = GameServices::InitializeAsync();
    // The lambda captures its own copy of init, which it polls until the operation completes.
    std::function<bool()> done = [init] { return init->IsCompleted(); };
    co_await WaitUntil{done};
    // A failed initialisation is ignored: the fetch is still requested.
    AttachAndFetch();
}

// Kept out of the sequence body: lambdas with captures inside a coroutine are fragile in GCC 12.
void RemoteConfigurationSetting::AttachAndFetch() {
    // Attached before the request, so that even a fetch completing at once finds its handler. The
    // Ref is tested at call time, so a completion after this component is gone does nothing.
    fetchHandler_ = RemoteConfig::FetchCompleted().Add(
        [self = Ref<RemoteConfigurationSetting>(this)](const ConfigResponse& r) {
            if (self) self->OnRemoteConfigFetched(r);
        });
    RemoteConfig::FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigurationSetting::OnRemoteConfigFetched(const ConfigResponse&) {
    const RemoteConfigValues& config = RemoteConfig::AppConfig();
    FetchReader reader{config};
    EachSwitch(reader);
    AdmobAppOpen = config.GetBool("AdmobAppOpen", false);
    AdmobBanner = config.GetBool("AdmobBanner", false);
    // The flags are written before the start call, so that it runs with the fetched values already
    // in place.
    if (Ads_Manager* ads = ads_Manager.get()) {
        ads->isAdmobBanner = AdmobBanner;
        ads->isAdmobAppOpen = IsShow_AdmobAppOpenAds;
        ads->InitializeMaxlovin();
    }
}
