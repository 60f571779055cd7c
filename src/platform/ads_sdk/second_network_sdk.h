#pragma once
// The second ad network's SDK, simulated: banner views, interstitials and app-open ads by ad unit
// id, over the simulated network of ad_network_sim.h.
//
// Everything it reports (the initialisation report, load callbacks, ad events) arrives on the main
// thread at the event step of a later frame, never inside the call that caused it.
//
// Initialize reports after a short while the state of each adapter, in the order of ads.json
// (the network's own adapter is "MobileAds"); each call reports once.
//
// Loads: offline, a load fails with code 2 "Network error." (next frame). Online it takes the
// format's latency, then gives the ad, or an error (a `fail-next` code, or the no-fill code 3
// "No fill."); a device that went offline meanwhile gets the network error. Each load is answered
// on its own, so a batch of loads may be answered in any order.
//
// Banner views show themselves once loaded unless hidden (Hide before or after the load); each
// load of a view that is shown gives one impression (`impressionRecorded`, then `paid`). Views
// load again every `refresh` seconds of ads.json. A destroyed view raises nothing more.
//
// Full-screen ads (interstitial, app-open): Show puts the ad on the screen on top of whatever is
// there (several may be shown in one go; the top one plays): `fullScreenContentOpened`,
// `impressionRecorded`, `paid`, and after its length `fullScreenContentClosed`. An ad shows once;
// showing it again, or under a `show-fails-next`, raises `fullScreenContentFailed`. A destroyed
// ad raises nothing more. The screen keeps an ad alive while it is up.
//
// Handlers are kept by the ad objects; the game holds the objects (shared_ptr) and its handlers
// hold their owners as Refs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/reflect.h"

namespace ads_sdk_detail {
struct SecondNetworkAccess;
}

namespace second_network {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
BRAINROTS_ENUM(AdPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)

enum class AdSizeKind { Standard, Smart, Leaderboard, AnchoredAdaptive };
BRAINROTS_ENUM(AdSizeKind, Standard, Smart, Leaderboard, AnchoredAdaptive)

// A banner size in points. The simulated screen is 360 x 640 points, portrait.
struct AdSize {
    static constexpr int FullWidth = -1;
    AdSizeKind kind = AdSizeKind::Standard;
    int width = 320;
    int height = 50;

    static AdSize Banner();       // 320 x 50
    static AdSize SmartBanner();  // the screen's width x 50
    static AdSize Leaderboard();  // 728 x 90
    // The anchored adaptive size for the current orientation; FullWidth (or any width that is not
    // positive) means the screen's width. The network picks the height (50 to 90).
    static AdSize AnchoredAdaptiveForCurrentOrientation(int width);

    friend bool operator==(const AdSize&, const AdSize&) = default;
    template <class V>
    void reflect(V& v) {
        v.field("kind", kind);
        v.field("width", width);
        v.field("height", height);
    }
};

// A new ad request; the game sets no options.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "second_network";
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
};

// What one impression paid.
struct AdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
};

enum class AdapterState { NotReady, Ready };
BRAINROTS_ENUM(AdapterState, NotReady, Ready)

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;  // in the SDK's order
};

class SecondNetworkSdk {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    static void Initialize(InitCallback onReady);
    // The SDK has reported its initialisation at least once.
    static bool IsInitialized();
    // Loads asked for since the start, per format (tests that count requests).
    static int LoadRequests(AdFormat format);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    // The views alive now, loaded and not hidden: the banners on the screen.
    static std::vector<std::shared_ptr<BannerView>> OnScreen();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return visible_; }  // not hidden (whether or not an ad is loaded)
    bool IsDestroyed() const { return destroyed_; }

    SdkEvent<> loaded;
    SdkEvent<const AdError&> loadFailed;
    SdkEvent<> impressionRecorded;
    SdkEvent<> clicked;
    SdkEvent<> fullScreenContentOpened;
    SdkEvent<> fullScreenContentClosed;
    SdkEvent<const AdValue&> paid;

private:
    friend struct ads_sdk_detail::SecondNetworkAccess;
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void Impression();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool impressed_ = false;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;  // per load: a stale answer drops itself
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    // Loaded, not shown yet, not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Show();
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    AdFormat Format() const { return format_; }
    bool IsDestroyed() const { return destroyed_; }

    SdkEvent<> fullScreenContentOpened;
    SdkEvent<> fullScreenContentClosed;
    SdkEvent<> impressionRecorded;
    SdkEvent<> clicked;
    SdkEvent<const AdError&> fullScreenContentFailed;
    SdkEvent<const AdValue&> paid;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}

private:
    AdFormat format_;
    std::string adUnitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    // The ad, or an error: exactly one of the two is set.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

private:
    friend struct ads_sdk_detail::SecondNetworkAccess;
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

private:
    friend struct ads_sdk_detail::SecondNetworkAccess;
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
};

}  // namespace second_network
