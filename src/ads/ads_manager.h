#pragma once
// The game's one ad service, on the persistent object of the first scene. It drives the ad
// mediation SDK (every format) and the second ad network (a small banner, an interstitial and a
// batch of app-open ads). The SDKs are started by the remote switches once a fetch completes.
//
// This file holds the state of every format; the operations are split by format over
// ads_manager*.cpp.
#include <memory>
#include <string>
#include <vector>

#include "ads/reward_user_delegate.h"
#include "platform/ads_sdk/mediation_sdk.h"
#include "platform/ads_sdk/second_network_sdk.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

enum class AdType { NoAds = 0, Ads = 1 };
BRAINROTS_ENUM(AdType, NoAds, Ads)
enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
BRAINROTS_ENUM(AdLoadingStatus, NotLoaded, Loading, Loaded, NoInventory)
enum class BannerPos { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
BRAINROTS_ENUM(BannerPos, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight)
enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
BRAINROTS_ENUM(BannerSize, Small, Smart, LeaderBoard, Adaptive)

// The second network's ids, set per build.
struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_AppOpen_AD_ID;

    template <class V>
    void reflect(V& v) {
        v.field("ADMOB_APP_ID", ADMOB_APP_ID);
        v.field("ADMOB_BANNER_AD_ID", ADMOB_BANNER_AD_ID);
        v.field("ADMOB_INTERTITIAL_AD_ID", ADMOB_INTERTITIAL_AD_ID);
        v.field("ADMOB_AppOpen_AD_ID", ADMOB_AppOpen_AD_ID);
    }
};

class Ads_Manager : public Component {
public:
    using RewardUserDelegate = ::RewardUserDelegate;

    static inline Ref<Ads_Manager> instance;
    bool isShowBanner = false;
    bool isDoubleBannerBanner = false;
    static inline bool OppenApp_Not_Shown = false;
    static inline RewardUserDelegate NotifyReward;
    static inline bool firstOpen = true;
    static inline bool interReward = false;
    std::string MaxSdkKey;
    std::string LovinBanner, LovinBanner2, LovinMRec, LovinInterstitial, LovinRewarded, LovinAppOpen;
    MediationBannerPosition _BannerPosition = MediationBannerPosition::TopCenter;
    MediationBannerPosition _BannerPosition2 = MediationBannerPosition::TopCenter;
    MediationAdViewPosition _MRecPosition = MediationAdViewPosition::BottomLeft;
    bool isBannerShowing = false, isBanner2Showing = false, isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    Ref<GameObject> NoAdLoaded;
    bool isAdmobBanner = false;
    bool isAdmobAppOpen = false;
    static inline AdType adsStatus = AdType::NoAds;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    second_network::AdPosition AdmobBannerPos = second_network::AdPosition::Top;
    BannerPos _AdmobBannerPos = BannerPos::Top;
    BannerSize _AdmobBannerSize = BannerSize::Small;
    second_network::AdSize bannerSize = second_network::AdSize::Banner();
    AdmobId ADMOB_ID;
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    std::shared_ptr<second_network::BannerView> banner;
    static inline bool isSmallBannerLoaded = false;
    std::shared_ptr<second_network::InterstitialAd> interstitialAd;
    std::vector<std::shared_ptr<second_network::AppOpenAd>> appOpenAd;
    int TempCounte = 1;

    // ---- life cycle and SDK start-up ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void InitializeMaxlovin();
    void MediationAdapterConsent(const std::string& name);

    // ---- rewarded videos ----
    void ShowRewardedVideo(RewardUserDelegate _delegate);
    void LoadRewardedVideo();

    // ---- second network's banner ----
    void DestroyBannerAd();
    void SetBannerPos(BannerPos Pos);

    // The SDK start-up of InitializeMaxlovin ran in this process.
    static bool SdksStarted();
    // Every static back at its process-start value (tests that stand in for a new process).
    static void ResetProcessState();
    // The mediation formats were set up by the ready report (the device was online then).
    bool mediationFormatsSetUp() const { return mediationFormatsSetUp_; }

    template <class V>
    void reflect(V& v) {
        v.field("isShowBanner", isShowBanner);
        v.field("isDoubleBannerBanner", isDoubleBannerBanner);
        v.field("MaxSdkKey", MaxSdkKey);
        v.field("LovinBanner", LovinBanner);
        v.field("LovinBanner2", LovinBanner2);
        v.field("LovinMRec", LovinMRec);
        v.field("LovinInterstitial", LovinInterstitial);
        v.field("LovinRewarded", LovinRewarded);
        v.field("LovinAppOpen", LovinAppOpen);
        v.field("_BannerPosition", _BannerPosition);
        v.field("_BannerPosition2", _BannerPosition2);
        v.field("_MRecPosition", _MRecPosition);
        v.field("isBannerShowing", isBannerShowing);
        v.field("isBanner2Showing", isBanner2Showing);
        v.field("isMRecShowing", isMRecShowing);
        v.field("interstitialRetryAttempt", interstitialRetryAttempt);
        v.field("rewardedRetryAttempt", rewardedRetryAttempt);
        v.field("NoAdLoaded", NoAdLoaded);
        v.field("isAdmobBanner", isAdmobBanner);
        v.field("isAdmobAppOpen", isAdmobAppOpen);
        v.field("AdmobBannerPos", AdmobBannerPos);
        v.field("_AdmobBannerPos", _AdmobBannerPos);
        v.field("_AdmobBannerSize", _AdmobBannerSize);
        v.field("ADMOB_ID", ADMOB_ID);
        v.field("isAdmobInitialized", isAdmobInitialized);
        v.field("isAdmobBannerInitialized", isAdmobBannerInitialized);
        v.field("TempCounte", TempCounte);
        v.method("InitializeMaxlovin", &Ads_Manager::InitializeMaxlovin);
        v.method("LoadRewardedVideo", &Ads_Manager::LoadRewardedVideo);
        v.method("DisanleNoAd", &Ads_Manager::DisanleNoAd);
        v.method("DestroyBannerAd", &Ads_Manager::DestroyBannerAd);
    }
    static void reflectStatic(Reflector& r) {
        r.field("instance", instance);
        r.field("OppenApp_Not_Shown", OppenApp_Not_Shown);
        r.field("firstOpen", firstOpen);
        r.field("interReward", interReward);
        r.field("adsStatus", adsStatus);
        r.field("smallBannerStatus", smallBannerStatus);
        r.field("iAdStatus", iAdStatus);
        r.field("isSmallBannerLoaded", isSmallBannerLoaded);
    }
    BRAINROTS_COMPONENT(Ads_Manager)

private:
    // Start-up
    void OnMediationReady();
    void OnAdmobReady(const second_network::InitializationStatus& status);
    void InitializeAdmob();
    second_network::AdRequest CreateAdRequest() const { return {}; }

    // Rewarded videos
    void InitializeRewardedAds();
    void EnableNoAdLoaded();
    void DisanleNoAd();
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                          const MediationAdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationReward& reward,
                                         const MediationAdInfo& adInfo);
    // Runs the stored reward callback once and forgets it.
    static void PayStoredReward();

    // Revenue
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    static void LogSecondNetworkPaid(const std::string& what, const second_network::AdValue& value);

    bool mediationFormatsSetUp_ = false;
};
