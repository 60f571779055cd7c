/*
 * Declares the ad manager with the settings it takes from a scene, the ads it currently holds and
 * the flags that tie the formats together. Control runs from Awake to InitializeMaxlovin, then to
 * the ready callbacks, which attach handlers and request the first ads; later loads and shows come
 * from ad events, regained focus or outside calls. Two switches, isAdmobBanner and isAdmobAppOpen,
 * choose which network serves the small banner and the app-open ad. Values that belong to the
 * process are static, the rest belong to the object. The reflect functions at the end expose both
 * kinds by name.
 */
#pragma once
// The game's one ad service, on the persistent object of the first scene. It drives the ad
// mediation SDK (every format) and the second ad network (a small banner, an interstitial and a
// batch of app-open ads). The SDKs are started by the remote switches once a fetch completes.
//
// This file holds the state of every format; the operations are split by format over
// ads_manager*.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/reward_user_delegate.h"
#include "platform/ads_sdk/mediation_sdk.h"
#include "platform/ads_sdk/second_network_sdk.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

// NoAds is also the value before Awake has run, so the second network's app-open calls made
// earlier than that do nothing.
enum class AdType { NoAds = 0, Ads = 1 };
BRAINROTS_ENUM(AdType, NoAds, Ads)
enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
BRAINROTS_ENUM(AdLoadingStatus, NotLoaded, Loading, Loaded, NoInventory)
enum class BannerPos { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
// SetBannerPos maps each of these to the second network's AdPosition. It has no default case, so a
// value without a case there would leave the previous position in place.
BRAINROTS_ENUM(BannerPos, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight)
enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
// Turned into the second network's size once, in Awake. Adaptive asks for the full width at the
// current orientation, and Small gives the standard banner.
BRAINROTS_ENUM(BannerSize, Small, Smart, LeaderBoard, Adaptive)

// The second network's ids, set per build.
struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    // One id serves a whole batch: each of the TempCounte requests is made with it.
    std::string ADMOB_AppOpen_AD_ID;

    // The visitor receives each id under a text name. The text is separate from the member, so
    // renaming a member does not rename its entry.
    template <class V>
    void reflect(V& v) {
        v.field("ADMOB_APP_ID", ADMOB_APP_ID);
        v.field("ADMOB_BANNER_AD_ID", ADMOB_BANNER_AD_ID);
        v.field("ADMOB_INTERTITIAL_AD_ID", ADMOB_INTERTITIAL_AD_ID);
        v.field("ADMOB_AppOpen_AD_ID", ADMOB_AppOpen_AD_ID);
    }
};

// Awake keeps the first manager across scene loads and destroys the object of a later one. The SDK
// callbacks that lead back into the manager hold a Ref and test it before use, so an answer that
// arrives after the object is gone is dropped instead of reaching a dead manager.
class Ads_Manager : public Component {
public:
    using RewardUserDelegate = ::RewardUserDelegate;

    // Taken by the first Awake. OnDisable and OnApplicationFocus compare it with this to tell the
    // live manager from a duplicate on its way out.
    static inline Ref<Ads_Manager> instance;
    bool isShowBanner = false;
    // Read when the mediation SDK reports ready, and only if isAdmobBanner is false; with the
    // second network's banner chosen, this switch has no effect there.
    bool isDoubleBannerBanner = false;
    // Set to skip the app-open ad at one regain of focus. OnApplicationFocus clears it as it
    // skips, so the following regain is judged by the spacing rule again.
    static inline bool OppenApp_Not_Shown = false;
    static inline RewardUserDelegate NotifyReward;
    // True until the first app-open ad has loaded. The mediation SDK clears it on its first loaded
    // ad, the second network when its batch is complete. While it is true, a regain of focus shows
    // no app-open ad.
    static inline bool firstOpen = true;
    static inline bool interReward = false;
    // Handed to the mediation SDK before InitializeSdk, so it must be filled in before
    // InitializeMaxlovin runs.
    std::string MaxSdkKey;
    std::string LovinBanner, LovinBanner2, LovinMRec, LovinInterstitial, LovinRewarded, LovinAppOpen;
    MediationBannerPosition _BannerPosition = MediationBannerPosition::TopCenter;
    MediationBannerPosition _BannerPosition2 = MediationBannerPosition::TopCenter;
    MediationAdViewPosition _MRecPosition = MediationAdViewPosition::BottomLeft;
    bool isBannerShowing = false, isBanner2Showing = false, isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    Ref<GameObject> NoAdLoaded;
    // True gives the small banner to the second network: OnMediationReady then skips both
    // mediation banners, and MediationAdapterConsent loads the other network's banner.
    bool isAdmobBanner = false;
    // Read at the ready reports and again at each regain of focus. If it is true at the mediation
    // report, the mediation handlers are not attached there, so turning it off later makes
    // ShowAppOpen return early unless InitializeAppOppen has run.
    bool isAdmobAppOpen = false;
    // The result of the memory gate. The second network's app-open ads are neither requested nor
    // shown unless it is Ads.
    static inline AdType adsStatus = AdType::NoAds;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    // Derived from _AdmobBannerPos: Awake overwrites it through SetBannerPos, so the place to
    // choose a starting position is _AdmobBannerPos.
    second_network::AdPosition AdmobBannerPos = second_network::AdPosition::Top;
    BannerPos _AdmobBannerPos = BannerPos::Top;
    BannerSize _AdmobBannerSize = BannerSize::Small;
    // Derived from _AdmobBannerSize in Awake in the same way, so a value given here earlier does
    // not last.
    second_network::AdSize bannerSize = second_network::AdSize::Banner();
    AdmobId ADMOB_ID;
    // Goes true when an adapter whose name contains "MobileAds" reports ready. Until then the
    // second network's app-open loads and shows return without doing anything.
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    // Null means there is no banner; IsBannerAdAvailable relies on that, and DestroyBannerAd
    // restores it.
    std::shared_ptr<second_network::BannerView> banner;
    static inline bool isSmallBannerLoaded = false;
    std::shared_ptr<second_network::InterstitialAd> interstitialAd;
    // The loaded ads of the current batch, in order of arrival. An ad that closes or fails to show
    // is erased, and when none is left the next batch is requested. DestroyAppOpenAd leaves a null
    // entry, so readers must test for one.
    std::vector<std::shared_ptr<second_network::AppOpenAd>> appOpenAd;
    // The number of app-open requests per batch, kept from 1 to 10 by InitializeMaxlovin. The
    // first ad of the process waits for this many loaded ads: with 3, the third arrival triggers
    // the show.
    int TempCounte = 1;
    // Last passing spacing checks of app-open ads and interstitials (UTC; the minimum date at start).
    static inline DateTime TimeForAppOpenAds = DateTime::MinValue();
    static inline DateTime TimeForInterAds = DateTime::MinValue();

    // ---- life cycle and SDK start-up ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A repeated call updates TempCounte and then returns, because the SDK start-up runs once per
    // process. Mediation starts first and the second network after it; both report back through
    // callbacks.
    void InitializeMaxlovin();
    // Ignores a name that does not contain "MobileAds". For a match it marks the second network
    // ready, loads the banner and app-open ads where the switches ask for them, and requests the
    // interstitial regardless of those switches.
    void MediationAdapterConsent(const std::string& name);

    // ---- rewarded videos ----
    void ShowRewardedVideo(RewardUserDelegate _delegate);
    void LoadRewardedVideo();

    // ---- interstitials ----
    void ShowInterstitial();
    void ShowInterstitial(RewardUserDelegate _delegate);
    void LoadInterstitial();
    bool isDealayCompleteForInterAds();
    void setTime1ForInterAds();
    void ShowAdmobInterstitial();
    void LoadAdmobInterstitial();
    void LoadInterAd(const std::string& ID);
    void DestroyInterstitialAd();
    bool IsInterstitialAdAvailable() const;
    bool IsInterstitialAdReady() const;

    // ---- mediation banners and the medium rectangle ----
    void InitializeSmallBanner();
    void LoadSmallBanner();
    void ShowSmallBanner();
    void HideSmallBanner();
    void ResetBannerPos(MediationBannerPosition pos);
    void InitializeSmallBanner2();
    void LoadSmallBanner2();
    void ShowSmallBanner2();
    void HideSmallBanner2();
    void ResetBanner2Pos(MediationBannerPosition pos);
    void InitializeMediumBanner();
    void LoadMediumBanner();
    void ShowMediumBanner();
    void ResetMediumBannerPos(MediationAdViewPosition pos);
    void HideMediumBanner();

    // ---- second network's banner ----
    void LoadAdmobSmallBanner();
    void LoadAdmobBannerAd(const std::string& ID);
    void ShowAdmobSmallBanner(BannerPos position);
    void ShowAdmobSmallBanner();
    void HideAdmobSmallBanner();
    void DestroyBannerAd();
    void SetBannerPos(BannerPos Pos);
    // Tells that a banner object exists, not that it has loaded; the loaded flag is a separate
    // static.
    bool IsBannerAdAvailable() const { return banner != nullptr; }
    bool IsAdmobSmallBannerReady() const { return isSmallBannerLoaded; }

    // ---- app-open ads and resume ----
    void LoadAppOpen();
    // Shows an ad that is ready. If none is, it requests one and shows nothing this time, so the
    // ad can appear at a later call. Offline, or before the handlers are attached, it does
    // nothing.
    void ShowAppOpen();
    // Requests the next ad as soon as one is dismissed, so that it can be ready for a later
    // resume.
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnAppOpenClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void LoadAdmobAppOpenAd();
    // Destroys and clears the present batch, takes a new batch number and sends TempCounte
    // requests. The ready and ad-status checks are made in LoadAdmobAppOpenAd, so a direct call
    // here goes round them.
    void LoadAdmobOpenAd(const std::string& ID);
    // Empties the slot but keeps it in the vector, so the other indices stay valid while
    // LoadAdmobOpenAd loops over them. An index out of range or an empty slot is ignored.
    void DestroyAppOpenAd(int Counter);
    bool IsAppOpenAdAvailable(int Counter) const;
    void ShowAdmobAppOpenAd();
    // Not a plain query: a passing check also stamps the time. After a stamp at second 0, a call
    // at second 10 exactly is refused; one at second 11 passes and starts the next wait.
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();
    // Sound is resumed before any ad rule is looked at. The one-time skip returns ahead of the
    // spacing check, so a skipped resume does not use up the 10 seconds.
    void OnApplicationFocus(bool hasFocus) override;

    // The SDK start-up of InitializeMaxlovin ran in this process.
    static bool SdksStarted();
    // Every static back at its process-start value (tests that stand in for a new process).
    static void ResetProcessState();
    // The mediation formats were set up by the ready report (the device was online then).
    bool mediationFormatsSetUp() const { return mediationFormatsSetUp_; }

    // Hands the visitor references to the live members, so a visitor can write as well as read
    // them. The private set-up flags and the batch number are left out.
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
        v.field("bannerSize", bannerSize);
        v.field("ADMOB_ID", ADMOB_ID);
        v.field("isAdmobInitialized", isAdmobInitialized);
        v.field("isAdmobBannerInitialized", isAdmobBannerInitialized);
        v.field("banner", banner);
        v.field("interstitialAd", interstitialAd);
        v.field("appOpenAd", appOpenAd);
        v.field("TempCounte", TempCounte);
        v.method("InitializeMaxlovin", &Ads_Manager::InitializeMaxlovin);
        v.method("LoadRewardedVideo", &Ads_Manager::LoadRewardedVideo);
        v.method("DisanleNoAd", &Ads_Manager::DisanleNoAd);
        v.method("DestroyBannerAd", &Ads_Manager::DestroyBannerAd);
        // ShowInterstitial has two overloads, so its bare name does not tell the compiler which
        // address is meant; the cast picks the one without a callback.
        v.method("ShowInterstitial", static_cast<void (Ads_Manager::*)()>(&Ads_Manager::ShowInterstitial));
        v.method("LoadInterstitial", &Ads_Manager::LoadInterstitial);
        v.method("setTime1ForInterAds", &Ads_Manager::setTime1ForInterAds);
        v.method("ShowAdmobInterstitial", &Ads_Manager::ShowAdmobInterstitial);
        v.method("LoadAdmobInterstitial", &Ads_Manager::LoadAdmobInterstitial);
        v.method("DestroyInterstitialAd", &Ads_Manager::DestroyInterstitialAd);
        v.method("LoadSmallBanner", &Ads_Manager::LoadSmallBanner);
        v.method("ShowSmallBanner", &Ads_Manager::ShowSmallBanner);
        v.method("HideSmallBanner", &Ads_Manager::HideSmallBanner);
        v.method("ResetBannerPos", &Ads_Manager::ResetBannerPos);
        v.method("LoadSmallBanner2", &Ads_Manager::LoadSmallBanner2);
        v.method("ShowSmallBanner2", &Ads_Manager::ShowSmallBanner2);
        v.method("HideSmallBanner2", &Ads_Manager::HideSmallBanner2);
        v.method("ResetBanner2Pos", &Ads_Manager::ResetBanner2Pos);
        v.method("LoadMediumBanner", &Ads_Manager::LoadMediumBanner);
        v.method("ShowMediumBanner", &Ads_Manager::ShowMediumBanner);
        v.method("ResetMediumBannerPos", &Ads_Manager::ResetMediumBannerPos);
        v.method("HideMediumBanner", &Ads_Manager::HideMediumBanner);
        v.method("LoadAdmobSmallBanner", &Ads_Manager::LoadAdmobSmallBanner);
        v.method("LoadAdmobBannerAd", &Ads_Manager::LoadAdmobBannerAd);
        // The overload that takes a position is the one exposed under this name.
        v.method("ShowAdmobSmallBanner",
                 static_cast<void (Ads_Manager::*)(BannerPos)>(&Ads_Manager::ShowAdmobSmallBanner));
        v.method("HideAdmobSmallBanner", &Ads_Manager::HideAdmobSmallBanner);
        v.method("SetBannerPos", &Ads_Manager::SetBannerPos);
        v.method("LoadAppOpen", &Ads_Manager::LoadAppOpen);
        v.method("ShowAppOpen", &Ads_Manager::ShowAppOpen);
        v.method("LoadAdmobAppOpenAd", &Ads_Manager::LoadAdmobAppOpenAd);
        v.method("LoadAdmobOpenAd", &Ads_Manager::LoadAdmobOpenAd);
        v.method("DestroyAppOpenAd", &Ads_Manager::DestroyAppOpenAd);
        v.method("ShowAdmobAppOpenAd", &Ads_Manager::ShowAdmobAppOpenAd);
        v.method("setTime1ForAds", &Ads_Manager::setTime1ForAds);
    }
    // Statics are visited apart from the members because they need no object. The private flag
    // that guards SDK start-up lives in the .cpp file and does not appear here.
    static void reflectStatic(Reflector& r) {
        r.field("instance", instance);
        r.field("NotifyReward", NotifyReward);
        r.field("OppenApp_Not_Shown", OppenApp_Not_Shown);
        r.field("firstOpen", firstOpen);
        r.field("interReward", interReward);
        r.field("adsStatus", adsStatus);
        r.field("smallBannerStatus", smallBannerStatus);
        r.field("iAdStatus", iAdStatus);
        r.field("isSmallBannerLoaded", isSmallBannerLoaded);
        r.field("TimeForAppOpenAds", TimeForAppOpenAds);
        r.field("TimeForInterAds", TimeForInterAds);
    }
    BRAINROTS_COMPONENT(Ads_Manager)

private:
    // Start-up
    void OnMediationReady();
    void OnAdmobReady(const second_network::InitializationStatus& status);
    void InitializeAdmob();
    // Returns a default request with no extra targeting; the app-open loads use it for each
    // request.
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

    // Interstitials
    void InitializeInterstitialAds();
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                          const MediationAdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnAdmobInterstitialLoaded(std::shared_ptr<second_network::InterstitialAd> ad,
                                   const std::optional<second_network::AdError>& error);

    // Banners and the medium rectangle
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnBannerAdLoadedEvent2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnBannerAdFailedEvent2(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
    void OnBannerAdClickedEvent2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void ShowAdmobBannerWhereSet();

    // App-open ads
    void InitializeAppOppen();
    // Acts for the first loaded ad of the process alone. It clears firstOpen before showing, so a
    // later load does not show itself.
    void OnAppOpenLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    // An error or a null ad ends the call before anything is stored. The ad's own handlers keep a
    // weak pointer to it, since a shared one would make the ad own itself and never be freed.
    void OnAdmobAppOpenLoaded(std::shared_ptr<second_network::AppOpenAd> ad,
                              const std::optional<second_network::AdError>& error);
    // Receives null if the ad is already gone. Nothing is erased then, but an empty batch still
    // leads to a new request.
    void OnAdmobAppOpenClosed(const std::shared_ptr<second_network::AppOpenAd>& closed);
    void OnAdmobAppOpenFailedToShow(const std::shared_ptr<second_network::AppOpenAd>& failed);
    // An ad that can no longer be shown leaves the batch; an emptied batch requests the next.
    void RemoveFromAppOpenBatch(const std::shared_ptr<second_network::AppOpenAd>& ad);

    // Revenue
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    static void LogSecondNetworkPaid(const std::string& what, const second_network::AdValue& value);

    // Set last in OnMediationReady, after the formats are initialised, and left false when that
    // report arrives offline.
    bool mediationFormatsSetUp_ = false;
    bool interstitialSetUp_ = false;  // the mediation interstitial's handlers are attached
    bool lastInterShowPays_ = false;  // the last mediation interstitial shown carries the reward
    // Lets ShowAppOpen stop before asking for readiness or a load when no handlers are attached to
    // receive the events.
    bool appOpenSetUp_ = false;       // the mediation app-open ad's handlers are attached
    // Raised by each LoadAdmobOpenAd and captured by its requests. If batch 1 is still loading
    // when batch 2 starts, a late ad carrying 1 does not match and is destroyed instead of joining
    // the new batch.
    std::uint64_t appOpenBatch_ = 0;  // the second network's current batch of app-open requests
};
