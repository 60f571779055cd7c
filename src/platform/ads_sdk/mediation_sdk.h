#pragma once
// The ad mediation SDK, simulated: one SDK that serves every format (banners, the medium
// rectangle, interstitials, rewarded videos, app-open ads) by ad unit id, over the simulated
// network of ad_network_sim.h.
//
// Every event is delivered on the main thread, at the event step of a later frame; none is ever
// raised inside the call that caused it. Events are per format (one set for all banners, one for
// all medium rectangles, ...), each naming the ad unit id it is about.
//
// Start-up: SetHasUserConsent, SetSdkKey, then InitializeSdk; the SDK reports ready through
// SdkInitialized() after a short while, online or not (each InitializeSdk call reports once).
// Without a key it logs an error and never reports ready.
//
// Loads: a load while the device is offline fails with NoNetwork (next frame). Online, it takes
// the format's latency, then fills or fails (a `fail-next` code, or the no-fill code when the fill
// roll misses); a device that went offline meanwhile fails it with NoNetwork. A load while one is
// on its way or while an ad is ready for that unit is ignored. A load before InitializeSdk fails.
//
// Full-screen ads: Show* of a ready ad puts it on the screen: `displayed` and `revenuePaid` follow
// (next frame), and after its length (unscaled time) a rewarded ad reports `rewardReceived`, then
// every format reports `hidden`; closed early, no reward. The ad is used up: the unit must load
// again. Showing with nothing ready, or while another ad of this SDK is up, reports
// `displayFailed` (a ready ad stays ready); a `show-fails-next` reports it too and uses the ad
// up. Showing works offline.
//
// Banners and medium rectangles: created hidden and loaded at once; they load again every
// `refresh` seconds (ads.json), each load reporting `loaded` or `loadFailed`. While one is loaded
// and shown, each load gives one impression: `revenuePaid`. Show, hide and position updates of a
// unit that was never created do nothing (a hide "always goes through" even when no banner exists).
#include <map>
#include <string>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/reflect.h"

// Where a banner sits on the screen.
enum class MediationBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
BRAINROTS_ENUM(MediationBannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
               BottomCenter, BottomRight)

// Where a medium rectangle (an ad view) sits on the screen.
enum class MediationAdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
BRAINROTS_ENUM(MediationAdViewPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
               BottomCenter, BottomRight)

// The SDK's error codes. Any other code (a scenario's `fail-next rewarded 7`) is passed on as it is.
enum class MediationErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
};

// "NoFill" for 204, ..., and the number in decimal for a code the SDK has no name for.
std::string MediationErrorCodeName(int code);

struct MediationErrorInfo {
    int code = static_cast<int>(MediationErrorCode::Unspecified);
    std::string message;
    std::string CodeName() const { return MediationErrorCodeName(code); }
};

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;  // the network that filled the ad
    std::string placement;    // as given to Show*, empty for none
    double revenue = 0;       // of one impression, in US dollars
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct MediationSdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

// The events of one format. Banners and medium rectangles raise loaded, loadFailed, clicked and
// revenuePaid; the full-screen formats all of them except that only rewarded ads raise
// rewardReceived.
struct MediationAdEvents {
    SdkEvent<const std::string&, const MediationAdInfo&> loaded;
    SdkEvent<const std::string&, const MediationErrorInfo&> loadFailed;
    SdkEvent<const std::string&, const MediationAdInfo&> displayed;
    SdkEvent<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> displayFailed;
    SdkEvent<const std::string&, const MediationAdInfo&> clicked;
    SdkEvent<const std::string&, const MediationAdInfo&> hidden;
    SdkEvent<const std::string&, const MediationAdInfo&> revenuePaid;
    SdkEvent<const std::string&, const MediationReward&, const MediationAdInfo&> rewardReceived;
};

class MediationSdk {
public:
    // ---- start-up ----
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    // The SDK has reported ready at least once.
    static bool IsInitialized();
    static SdkEvent<const MediationSdkConfiguration&>& SdkInitialized();

    // ---- events ----
    static MediationAdEvents& Events(AdFormat format);

    // ---- banners ----
    // Creates (or creates again) the banner of this unit at `position`, hidden, and loads it.
    static void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    // Width in points; not a positive number: refused with a warning.
    static void SetBannerWidth(const std::string& adUnitId, float width);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void UpdateBannerPosition(const std::string& adUnitId, MediationBannerPosition position);
    static void DestroyBanner(const std::string& adUnitId);

    // ---- medium rectangles ----
    static void CreateMRec(const std::string& adUnitId, MediationAdViewPosition position);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void UpdateMRecPosition(const std::string& adUnitId, MediationAdViewPosition position);
    static void DestroyMRec(const std::string& adUnitId);

    // ---- full-screen formats ----
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                 const std::string& customData = {});
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {});
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {},
                              const std::string& customData = {});

    // ---- what a test or tool may look at ----
    struct ViewState {
        bool exists = false;
        bool loaded = false;
        bool visible = false;  // shown by the game (whether or not an ad is loaded)
        int position = 0;      // the MediationBannerPosition / MediationAdViewPosition value
        float width = 0;       // 0 until set
        std::map<std::string, std::string> extraParameters;
    };
    static ViewState BannerState(const std::string& adUnitId);
    // The banners and medium rectangles on the screen now: shown by the game and loaded.
    struct ShownView {
        AdFormat format;
        std::string adUnitId;
        int position;
    };
    static std::vector<ShownView> ShownViews();
    static ViewState MRecState(const std::string& adUnitId);
    // Loads asked for since the start, per format (tests that count requests).
    static int LoadRequests(AdFormat format);
};
