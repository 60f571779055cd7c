/*
 * Simulates an ad network that hands out ads as shared objects instead of tracking them by unit
 * id. A full-screen load ends in a callback with either a new ad or an error, and the ad then
 * raises its own events when shown. A banner view is created first, then loaded, and keeps
 * refreshing itself. Delayed work holds full-screen ads strongly, so a shown ad lives until it
 * closes, but holds banners weakly, so a released banner simply stops. The shared state is small:
 * an initialised flag, load counts and a weak list of created banners.
 */
#include "platform/ads_sdk/second_network_sdk.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/sdk_internal.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/log.h"

namespace second_network {
namespace {

// Used by SmartBanner, and by the adaptive size when no usable width is given.
constexpr int kScreenWidth = 360;
// NetworkError takes its text from LoadErrorMessage, so this value has to stay in step with the
// "Network error." case there.
constexpr int kNetworkErrorCode = 2;
constexpr int kAlreadyShownCode = 1;

struct State {
    bool initialized = false;
    int loadRequests[5] = {};
};

State& S() {
    static State s;
    return s;
}

// Runs `fn` in a later frame unless the simulation was reset meanwhile.
void Later(double seconds, std::function<void()> fn) {
    // A load callback that is still pending at a reset is dropped with its closure, so its caller
    // gets no answer.
    const std::uint64_t generation = AdsSimulator::Generation();
    SimSchedule::After(seconds, [generation, fn = std::move(fn)] {
        if (AdsSimulator::Generation() == generation) fn();
    });
}

// A code without its own text is still reported by number: 7 becomes "Error 7."
std::string LoadErrorMessage(int code) {
    switch (code) {
        case 0: return "Internal error.";
        case 1: return "Invalid request.";
        case 2: return "Network error.";
        case 3: return "No fill.";
        default: return "Error " + std::to_string(code) + ".";
    }
}

AdError LoadError(const AdsSimulator::LoadOutcome& o) {
    // A message that comes with the outcome wins over the standard text for its code.
    return {o.code, o.message.empty() ? LoadErrorMessage(o.code) : o.message};
}

AdError NetworkError() { return {kNetworkErrorCode, LoadErrorMessage(kNetworkErrorCode)}; }

AdValue Paid(AdFormat f) {
    AdValue v;
    // One unit of currency is 1,000,000 micros, so 0.0123 becomes 12300. Rounding matters because
    // the product may land just below the whole number, and truncation would then lose a micro.
    v.valueMicros = std::llround(AdsSimulator::Revenue(f, AdNetwork::Second) * 1e6);
    v.currencyCode = AdsSimulator::Settings(AdNetwork::Second).currency;
    return v;
}

}  // namespace
}  // namespace second_network

namespace ads_sdk_detail {

void ResetSecondNetwork() { second_network::S() = second_network::State{}; }

// Puts each new object under a shared_ptr from the start. LoadAd, BannerView::Show and
// FullScreenAd::Show depend on that, because weak_from_this yields an empty pointer for an object
// no shared_ptr owns.
struct SecondNetworkAccess {
    static std::shared_ptr<second_network::BannerView> NewBanner(const std::string& id, second_network::AdSize size,
                                                                 second_network::AdPosition position) {
        return std::shared_ptr<second_network::BannerView>(new second_network::BannerView(id, size, position));
    }
    template <class T>
    static std::shared_ptr<T> NewAd(const std::string& id) {
        return std::shared_ptr<T>(new T(id));
    }
};

}  // namespace ads_sdk_detail

namespace second_network {
namespace {

// The callback receives either an ad and no error, or null and an error. Loads are independent of
// each other, so two loads of one id can give two ads, and none of them waits for Initialize.
template <class T>
void LoadFullScreen(AdFormat f, const std::string& id,
                    std::function<void(std::shared_ptr<T>, std::optional<AdError>)> callback) {
    // Counted first, so loads without a callback or without an id are included.
    ++S().loadRequests[static_cast<int>(f)];
    if (!callback) {
        Log::Warning("second ad network: a load of \"" + id + "\" without a callback is ignored");
        return;
    }
    // Checked before the connection, so an empty id reports code 1 even when offline.
    if (id.empty()) {
        Log::Warning(std::string("second ad network: a load of an ") + AdFormatWord(f) + " ad without an ad unit id");
        Later(0, [callback] { callback(nullptr, AdError{1, LoadErrorMessage(1)}); });
        return;
    }
    if (!AdsSimulator::Online()) {
        Later(0, [callback] { callback(nullptr, NetworkError()); });
        return;
    }
    const AdsSimulator::LoadOutcome outcome = AdsSimulator::DecideLoad(f, AdNetwork::Second);
    Later(AdsSimulator::Latency(f, AdNetwork::Second), [id, callback, outcome] {
        // The connection is tested before the outcome, so going offline during the wait gives code
        // 2 whether or not the load was going to fill.
        if (!AdsSimulator::Online()) callback(nullptr, NetworkError());
        else if (!outcome.filled) callback(nullptr, LoadError(outcome));
        else callback(ads_sdk_detail::SecondNetworkAccess::NewAd<T>(id), std::nullopt);
    });
}

}  // namespace

// ---- initialisation ----

void SecondNetworkSdk::Initialize(InitCallback onReady) {
    Later(AdsSimulator::Settings(AdNetwork::Second).initSeconds, [onReady = std::move(onReady)] {
        InitializationStatus status;
        // The adapter list is read when the delay ends, not when Initialize is called.
        for (const SimAdapterSettings& a : AdsSimulator::Settings(AdNetwork::Second).adapters)
            status.adapters.push_back({a.name, a.ready ? AdapterState::Ready : AdapterState::NotReady, a.description});
        // Set before the callback, which can therefore rely on IsInitialized. An empty callback is
        // allowed, and the flag is still set.
        S().initialized = true;
        if (onReady) onReady(status);
    });
}

bool SecondNetworkSdk::IsInitialized() { return S().initialized; }
int SecondNetworkSdk::LoadRequests(AdFormat format) { return S().loadRequests[static_cast<int>(format)]; }

// ---- sizes ----

AdSize AdSize::Banner() { return {AdSizeKind::Standard, 320, 50}; }
AdSize AdSize::SmartBanner() { return {AdSizeKind::Smart, kScreenWidth, 50}; }
AdSize AdSize::Leaderboard() { return {AdSizeKind::Leaderboard, 728, 90}; }
AdSize AdSize::AnchoredAdaptiveForCurrentOrientation(int width) {
    const int w = width > 0 ? width : kScreenWidth;
    // Height is 15% of the width, kept between 50 and 90: a width of 360 gives 54, 320 gives 48
    // and is raised to 50, and 728 gives 109 and is lowered to 90.
    const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return {AdSizeKind::AnchoredAdaptive, w, h};
}

// ---- banner views ----

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

namespace {
// Holds weak pointers, so being listed does not keep a banner alive after its owner lets go.
std::vector<std::weak_ptr<BannerView>>& CreatedViews() {
    static std::vector<std::weak_ptr<BannerView>> views;
    return views;
}
}  // namespace

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view = ads_sdk_detail::SecondNetworkAccess::NewBanner(adUnitId, size, position);
    auto& views = CreatedViews();
    // Entries of released banners are cleared out at each creation, which keeps the list from
    // growing without end.
    std::erase_if(views, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    views.push_back(view);
    return view;
}

// The result holds strong pointers, so the views in it stay alive while the caller uses them. They
// come in order of creation.
std::vector<std::shared_ptr<BannerView>> BannerView::OnScreen() {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const std::weak_ptr<BannerView>& w : CreatedViews())
        if (auto v = w.lock(); v && !v->IsDestroyed() && v->IsLoaded() && v->IsVisible()) out.push_back(v);
    return out;
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) {
        Log::Warning("second ad network: load of a destroyed banner view \"" + adUnitId_ + "\"");
        return;
    }
    ++S().loadRequests[static_cast<int>(AdFormat::Banner)];
    // A new load outdates both the pending answer and the refresh timer of the previous one. If
    // load 1 is waiting and LoadAd runs again as 2, the answer to 1 is ignored, and only one
    // refresh chain remains.
    const std::uint64_t generation = ++generation_;
    std::weak_ptr<BannerView> weak = weak_from_this();
    // `outcome` is none when the network was not reached (a pointer, not an optional: GCC's
    // optimiser warns wrongly about an optional of a struct here).
    auto answer = [weak, generation](const AdsSimulator::LoadOutcome* outcome) {
        std::shared_ptr<BannerView> self = weak.lock();  // alive while its handlers run
        if (!self || self->destroyed_ || self->generation_ != generation) return;
        const bool filled = outcome && outcome->filled && AdsSimulator::Online();
        // The state is updated before the handlers run, so they see the result of this load.
        self->loaded_ = filled;
        self->impressed_ = false;
        if (filled) self->loaded.Invoke();
        else self->loadFailed.Invoke(outcome && AdsSimulator::Online() ? LoadError(*outcome) : NetworkError());
        // A handler may just have hidden or destroyed the view, so Impression tests the flags
        // afresh.
        self->Impression();
        const double refresh = AdsSimulator::Settings(AdNetwork::Second).Of(AdFormat::Banner).refresh;
        if (refresh > 0)
            Later(refresh, [weak, generation] {
                // The timer holds the view weakly too; a strong pointer here would keep a released
                // banner loading forever. The LoadAd it calls takes the next generation and in
                // turn sets up the following refresh.
                std::shared_ptr<BannerView> view = weak.lock();
                if (view && !view->destroyed_ && view->generation_ == generation) view->LoadAd(AdRequest{});
            });
    };
    if (adUnitId_.empty() || !AdsSimulator::Online()) {
        if (adUnitId_.empty()) Log::Warning("second ad network: a banner view without an ad unit id");
        // Uses the same answer path with no outcome, so the failure is reported in a later step
        // and the next refresh is still queued.
        Later(0, [answer] { answer(nullptr); });
        return;
    }
    const AdsSimulator::LoadOutcome outcome = AdsSimulator::DecideLoad(AdFormat::Banner, AdNetwork::Second);
    // The closure owns its copy of the outcome, so the pointer given to `answer` is valid for the
    // whole call.
    Later(AdsSimulator::Latency(AdFormat::Banner, AdNetwork::Second), [answer, outcome] { answer(&outcome); });
}

void BannerView::Impression() {
    // Both callers hold a shared_ptr during this call, so the object survives even if a handler
    // releases the last outside reference.
    if (destroyed_ || !loaded_ || !visible_ || impressed_) return;
    impressed_ = true;
    impressionRecorded.Invoke();
    // Tested again because an `impressionRecorded` handler may destroy the view.
    if (!destroyed_) paid.Invoke(Paid(AdFormat::Banner));
}

void BannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    // With no ad loaded yet, the answer to the load records the impression instead. Several shows
    // before the queued step still give one, since `impressed_` stops the rest.
    if (!loaded_ || impressed_) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    Later(0, [weak] {
        if (std::shared_ptr<BannerView> self = weak.lock()) self->Impression();
    });
}

// Loading and refreshing go on while hidden.
void BannerView::Hide() { visible_ = false; }
void BannerView::SetPosition(AdPosition position) { position_ = position; }

// Final for this view: nothing here clears `destroyed_`, later shows and loads return at once, and
// pending answers are dropped.
void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    visible_ = false;
}

// ---- full-screen ads ----

void FullScreenAd::Show() {
    // The closures below capture this pointer, so the ad stays alive until it has closed even if
    // the caller drops its own reference.
    std::shared_ptr<FullScreenAd> self = weak_from_this().lock();
    if (!self) return;  // only the SDK makes these, always owned
    if (destroyed_) {
        Log::Warning("second ad network: show of a destroyed ad \"" + adUnitId_ + "\"");
        return;
    }
    // The failure arrives in a later step and is dropped if the ad is destroyed before then.
    auto fail = [self](AdError error) {
        Later(0, [self, error] {
            if (!self->destroyed_) self->fullScreenContentFailed.Invoke(error);
        });
    };
    if (!CanShowAd()) {
        fail({kAlreadyShownCode, "The ad has already been shown."});
        return;
    }
    // Marked before the scripted failure is taken, so a show that fails counts as shown too.
    shown_ = true;
    if (std::optional<int> code = AdsSimulator::TakeShowFailure(format_, AdNetwork::Second)) {
        fail({*code, "The ad failed to show (code " + std::to_string(*code) + ")."});
        return;
    }
    // `destroyed_` is tested before each event because the handler of the previous one may destroy
    // the ad.
    Later(0, [self] {
        if (!self->destroyed_) self->fullScreenContentOpened.Invoke();
        if (!self->destroyed_) self->impressionRecorded.Invoke();
        if (!self->destroyed_) self->paid.Invoke(Paid(self->format_));
    });
    ScreenAd ad;
    ad.network = AdNetwork::Second;
    ad.format = format_;
    ad.adUnitId = adUnitId_;
    ad.length = AdsSimulator::Length(format_, AdNetwork::Second);
    // The argument is ignored: closing early and running to the end raise the same event.
    ad.onClose = [self](bool) {
        if (!self->destroyed_) self->fullScreenContentClosed.Invoke();
    };
    ad.onClick = [self] {
        if (!self->destroyed_) self->clicked.Invoke();
    };
    AdsSimulator::PushOnScreen(std::move(ad));
}

// Only silences the ad. One that is on the screen is not removed from it here, but raises no
// further events.
void FullScreenAd::Destroy() { destroyed_ = true; }

// The template argument picks the type that is built, and the format picks the count, outcome and
// latency, so the two must name the same kind of ad.
void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(callback));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(callback));
}

}  // namespace second_network
