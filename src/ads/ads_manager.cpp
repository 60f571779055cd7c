// Ads_Manager: creation, start, disable, the memory gate and the start-up of both SDKs.
#include "ads/ads_manager.h"

#include <algorithm>

#include "ads/remote_configuration_setting.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

// Claims the shared manager, decides whether ads are on, and starts both ad SDKs. Awake settles
// the instance, the memory gate and the banner settings in the second network's own types.
// InitializeMaxlovin later starts the two SDKs once per process, and their answers come back
// through callbacks: OnMediationReady sets up the mediation formats, and OnAdmobReady requests the
// second network's first ads once a matching adapter reports ready. The state held in statics
// outlives a scene, so ResetProcessState puts it back by hand.
BRAINROTS_REGISTER_COMPONENT(Ads_Manager)

namespace {

// The SDKs start once per process, however many fetches complete.
bool sdkStartupDone = false;

second_network::AdSize SizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Smart: return second_network::AdSize::SmartBanner();
        case BannerSize::LeaderBoard: return second_network::AdSize::Leaderboard();
        case BannerSize::Adaptive:
            return second_network::AdSize::AnchoredAdaptiveForCurrentOrientation(second_network::AdSize::FullWidth);
        case BannerSize::Small: break;
    }
    // Small leaves the switch and ends here, as would a number outside the enum, so there is a
    // size to return in every case.
    return second_network::AdSize::Banner();
}

}  // namespace

bool Ads_Manager::SdksStarted() { return sdkStartupDone; }

// The process's ads state starts over with the engine (a test's reset; a new process anyway).
BRAINROTS_REGISTER_GAME_RESET(Ads_Manager, &Ads_Manager::ResetProcessState)

void Ads_Manager::ResetProcessState() {
    // These lines repeat the initialisers of the header and of the flag above. A static added
    // there needs a line here too, or its value carries over into the next run.
    sdkStartupDone = false;
    instance = nullptr;
    OppenApp_Not_Shown = false;
    NotifyReward = RewardUserDelegate();
    firstOpen = true;
    interReward = false;
    adsStatus = AdType::NoAds;
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    iAdStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
    TimeForAppOpenAds = DateTime::MinValue();
    TimeForInterAds = DateTime::MinValue();
}

void Ads_Manager::Awake() {
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    if (instance) {
        // There is no return here, so the memory gate and banner settings below still run for the
        // duplicate.
        Destroy(gameObject());
    } else {
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    // The comparison is strict: a device reporting 1024 gets NoAds, one reporting 1025 gets Ads.
    if (SystemInfo::systemMemorySize() > 1024) {
        adsStatus = AdType::Ads;
        Log::Info("ZQ >> System Memory is greater than 1024, Showing Ads");
    } else {
        adsStatus = AdType::NoAds;
        Log::Info("ZQ >> System Memory is less than or equal to 1024, Not Showing Ads");
    }
    bannerSize = SizeOf(_AdmobBannerSize);
    SetBannerPos(_AdmobBannerPos);
}

void Ads_Manager::Start() {
    OppenApp_Not_Shown = false;
    interReward = false;
}

void Ads_Manager::OnDisable() {
    // A second manager, removing itself, leaves the live manager's banner state alone.
    if (instance && instance.get() != this) return;
    DestroyBannerAd();
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

void Ads_Manager::OnDestroy() {}

void Ads_Manager::SetBannerPos(BannerPos Pos) {
    switch (Pos) {
        case BannerPos::Top: AdmobBannerPos = second_network::AdPosition::Top; break;
        case BannerPos::TopLeft: AdmobBannerPos = second_network::AdPosition::TopLeft; break;
        case BannerPos::TopRight: AdmobBannerPos = second_network::AdPosition::TopRight; break;
        case BannerPos::Bottom: AdmobBannerPos = second_network::AdPosition::Bottom; break;
        case BannerPos::BottomLeft: AdmobBannerPos = second_network::AdPosition::BottomLeft; break;
        case BannerPos::BottomRight: AdmobBannerPos = second_network::AdPosition::BottomRight; break;
    }
}

void Ads_Manager::DestroyBannerAd() {
    if (!banner) return;
    Log::Info("ZQ >> Admob:smallBanner : Destroyed");
    // Destroy ends the network's view; dropping the pointer then makes IsBannerAdAvailable false
    // and turns a repeated call into a no-op.
    banner->Destroy();
    banner.reset();
}

void Ads_Manager::InitializeMaxlovin() {
    // Outside input: the batch is kept to a sane size.
    TempCounte = std::clamp(RemoteConfigurationSetting::AppOnenAdCounter, 1, 10);
    // Tested after the count is set, so a later fetch can still change the batch size: a remote 0
    // becomes 1, and 25 becomes 10.
    if (sdkStartupDone) {
        Log::Info("Max AppLovin already initialised");
        return;
    }
    sdkStartupDone = true;
    MediationSdk::SetHasUserConsent(true);
    Log::Info("Initial Max AppLovin");
    // Attached before InitializeSdk, so the ready report finds its handler. The Ref is tested
    // because the manager may be gone by then.
    MediationSdk::SdkInitialized() += [self = Ref<Ads_Manager>(this)](const MediationSdkConfiguration&) {
        if (self) self->OnMediationReady();
    };
    MediationSdk::SetSdkKey(MaxSdkKey);
    MediationSdk::InitializeSdk();
    InitializeAdmob();
}

void Ads_Manager::OnMediationReady() {
    Log::Info("InitSuccess");
    // Offline, no mediation format is set up and mediationFormatsSetUp_ stays false.
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    if (!isAdmobBanner) {
        InitializeSmallBanner();
        if (isDoubleBannerBanner) InitializeSmallBanner2();
    }
    if (!isAdmobAppOpen) InitializeAppOppen();
    InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    mediationFormatsSetUp_ = true;
}

void Ads_Manager::InitializeAdmob() {
    second_network::SecondNetworkSdk::Initialize(
        [self = Ref<Ads_Manager>(this)](const second_network::InitializationStatus& status) {
            if (self) self->OnAdmobReady(status);
        });
}

void Ads_Manager::OnAdmobReady(const second_network::InitializationStatus& status) {
    Log::Info("ZQ >> Admob:Initialized");
    for (const auto& adapter : status.adapters) {
        if (adapter.state == second_network::AdapterState::NotReady) {
            Log::Info("ZQ >> Adapter: " + adapter.description + " not ready.Name=" + adapter.name);
        } else {
            Log::Info("ZQ >> Adapter: " + adapter.name + " is initialized.");
            MediationAdapterConsent(adapter.name);
        }
    }
}

void Ads_Manager::MediationAdapterConsent(const std::string& name) {
    if (name.find("MobileAds") == std::string::npos) return;
    Log::Info("ZQ >> Admob consent is send");
    // The flags go up before the loads: LoadAdmobAppOpenAd returns at once while
    // isAdmobInitialized is false.
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
    if (isAdmobBanner) LoadAdmobSmallBanner();
    if (isAdmobAppOpen) LoadAdmobAppOpenAd();
    LoadAdmobInterstitial();
}
