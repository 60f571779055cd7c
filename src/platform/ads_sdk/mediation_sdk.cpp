/*
 * Keeps the simulated SDK in one State object and turns each public call into a state change plus,
 * where there is something to report, an event queued for later. Full-screen units and views
 * follow separate paths: a full-screen unit moves through stages and is used up by a show, while a
 * view holds independent flags and reloads itself for as long as it exists. Every delayed step
 * carries the ad unit id and looks the unit up again, because it may have changed or gone
 * meanwhile. Generation numbers tell a current answer from a stale one, both per unit and for the
 * whole simulation.
 */
#include "platform/ads_sdk/mediation_sdk.h"

#include <cmath>

#include "platform/ads_sdk/sdk_internal.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/log.h"

namespace {

// A load moves Empty to Loading, and its answer to Ready or back to Empty. A show moves Ready to
// Showing, or straight to Empty when the display fails, and closing ends at Empty. Showing does
// not change the generation, so the close can still recognise the load it belongs to.
struct FullScreenUnit {
    enum class Stage { Empty, Loading, Ready, Showing } stage = Stage::Empty;
    std::uint64_t generation = 0;  // bumped by each load, so a stale answer drops itself
};

// `loaded` and `visible` change independently, and an impression needs both. The position is a
// plain int because banners and medium rectangles have different position enums but share this
// type.
struct ViewUnit {
    bool loaded = false;
    bool visible = false;
    bool impressed = false;  // the current load has had its impression
    int position = 0;
    float width = 0;
    std::map<std::string, std::string> extra;
    std::uint64_t generation = 0;  // per creation: answers for a destroyed view drop themselves
};

// The arrays of five are indexed by Index and the array of two by ViewIndex, so a new ad format
// means widening them together with FormatLabel.
struct State {
    bool consent = false;
    std::string key;
    // Set inside InitializeSdk itself, whereas `initialized` follows only when the start-up delay
    // is over. Loads are gated by this one, so a load made between the two is accepted.
    bool initCalled = false;
    bool initialized = false;
    SdkEvent<const MediationSdkConfiguration&> ready;
    MediationAdEvents events[5];
    std::map<std::string, FullScreenUnit> full[5];
    std::map<std::string, ViewUnit> views[2];  // banners, medium rectangles
    int loadRequests[5] = {};
    // Source of the view generations. Destroying a view leaves it alone, so a view created again
    // under the same id gets a number that no pending answer carries.
    std::uint64_t counter = 0;
};

State& S() {
    static State s;
    return s;
}

int Index(AdFormat f) { return static_cast<int>(f); }
// Any format other than Banner maps to slot 1, so only Banner and MRec may be passed here.
int ViewIndex(AdFormat f) { return f == AdFormat::Banner ? 0 : 1; }
const char* ViewWord(AdFormat f) { return f == AdFormat::Banner ? "banner" : "medium rectangle"; }

const char* FormatLabel(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    // Reached only when `f` holds none of the values above.
    return "BANNER";
}

// Revenue and network name are read at the moment of the call. ShowFullScreen therefore builds one
// info and captures it, so that all events of one showing carry the same figures.
MediationAdInfo Info(AdFormat f, const std::string& id, const std::string& placement = {}) {
    MediationAdInfo info;
    info.adUnitIdentifier = id;
    info.adFormat = FormatLabel(f);
    info.networkName = AdsSimulator::Settings(AdNetwork::Mediation).networkName;
    info.placement = placement;
    info.revenue = AdsSimulator::Revenue(f, AdNetwork::Mediation);
    return info;
}

MediationErrorInfo Error(MediationErrorCode code, std::string message) {
    return {static_cast<int>(code), std::move(message)};
}

// Runs `fn` in a later frame unless the simulation was reset meanwhile.
void Later(double seconds, std::function<void()> fn) {
    // The number is taken when the work is queued and compared when it is due: work queued under
    // generation 3 does nothing once the simulation is at 4.
    const std::uint64_t generation = AdsSimulator::Generation();
    SimSchedule::After(seconds, [generation, fn = std::move(fn)] {
        if (AdsSimulator::Generation() == generation) fn();
    });
}

// A delay of 0 still goes through the schedule, which keeps the failure out of the load call
// itself. The closure copies the id and the error since it outlives both arguments.
void FailLoadLater(AdFormat f, const std::string& id, MediationErrorInfo error) {
    Later(0, [f, id, error] { S().events[Index(f)].loadFailed.Invoke(id, error); });
}

// Whether a load may reach the network at all; if not, its failure is on its way.
bool LoadAllowed(AdFormat f, const std::string& id) {
    // The order of the checks decides which error is reported: an empty id before InitializeSdk
    // gives AdLoadFailed, and an empty id while offline gives Unspecified.
    if (!S().initCalled) {
        Log::Warning("mediation SDK: load of " + std::string(FormatLabel(f)) + " ad unit \"" + id +
                     "\" before InitializeSdk");
        FailLoadLater(f, id, Error(MediationErrorCode::AdLoadFailed, "The SDK is not initialised"));
        return false;
    }
    if (id.empty()) {
        Log::Warning(std::string("mediation SDK: load of a ") + FormatLabel(f) + " ad without an ad unit id");
        FailLoadLater(f, id, Error(MediationErrorCode::Unspecified, "No ad unit id"));
        return false;
    }
    if (!AdsSimulator::Online()) {
        FailLoadLater(f, id, Error(MediationErrorCode::NoNetwork, "No network connection"));
        return false;
    }
    return true;
}

// The code is passed on unchanged, and only an empty message is replaced by a general one.
MediationErrorInfo Unfilled(const AdsSimulator::LoadOutcome& o) {
    return {o.code, o.message.empty() ? "The ad failed to load" : o.message};
}

MediationErrorInfo Offline() { return Error(MediationErrorCode::NoNetwork, "No network connection"); }

// ---- full-screen formats ----

void LoadFullScreen(AdFormat f, const std::string& id) {
    State& s = S();
    // Counted before any check, so refused and ignored loads are included.
    ++s.loadRequests[Index(f)];
    if (!LoadAllowed(f, id)) return;
    FullScreenUnit& u = s.full[Index(f)][id];
    // An ignored load raises no event of its own; the caller hears only from the load already
    // under way.
    if (u.stage != FullScreenUnit::Stage::Empty) return;  // on its way, ready, or on screen
    u.stage = FullScreenUnit::Stage::Loading;
    const std::uint64_t generation = ++u.generation;
    // Fill or no fill is settled at the request. On arrival only the connection is checked again,
    // so a load that was going to fill still fails if the device is offline by then.
    const AdsSimulator::LoadOutcome outcome = AdsSimulator::DecideLoad(f, AdNetwork::Mediation);
    Later(AdsSimulator::Latency(f, AdNetwork::Mediation), [f, id, generation, outcome] {
        FullScreenUnit& unit = S().full[Index(f)][id];
        if (unit.generation != generation || unit.stage != FullScreenUnit::Stage::Loading) return;
        MediationAdEvents& ev = S().events[Index(f)];
        if (!AdsSimulator::Online()) {
            // In each branch the stage is written before the event goes out, so a `loadFailed`
            // handler can load again at once and a `loaded` handler can show at once.
            unit.stage = FullScreenUnit::Stage::Empty;
            ev.loadFailed.Invoke(id, Offline());
        } else if (outcome.filled) {
            unit.stage = FullScreenUnit::Stage::Ready;
            ev.loaded.Invoke(id, Info(f, id));
        } else {
            unit.stage = FullScreenUnit::Stage::Empty;
            ev.loadFailed.Invoke(id, Unfilled(outcome));
        }
    });
}

// Uses find, not operator[], so asking about an unknown unit does not add an entry for it.
bool IsReady(AdFormat f, const std::string& id) {
    auto& units = S().full[Index(f)];
    auto it = units.find(id);
    return it != units.end() && it->second.stage == FullScreenUnit::Stage::Ready;
}

void ShowFullScreen(AdFormat f, const std::string& id, const std::string& placement) {
    State& s = S();
    const MediationAdInfo info = Info(f, id, placement);
    // Only queues the event and leaves the stage alone, so each caller decides whether the ad is
    // used up. The outer lambda may capture by reference because it runs within this call; the
    // queued one copies what it needs.
    auto fail = [&](MediationErrorInfo error) {
        Later(0, [f, id, error, info] { S().events[Index(f)].displayFailed.Invoke(id, error, info); });
    };
    auto& units = s.full[Index(f)];
    auto it = units.find(id);
    // A unit that is itself on screen also stops here, as its stage is Showing: it gets
    // FullscreenAdNotReady, while a different unit that is Ready gets FullscreenAdAlreadyShowing
    // below.
    if (it == units.end() || it->second.stage != FullScreenUnit::Stage::Ready) {
        fail(Error(MediationErrorCode::FullscreenAdNotReady, "The ad is not ready"));
        return;
    }
    if (AdsSimulator::OnScreen(AdNetwork::Mediation)) {
        fail(Error(MediationErrorCode::FullscreenAdAlreadyShowing, "Another ad is on the screen"));
        return;
    }
    FullScreenUnit& u = it->second;
    // Asked only after both refusals, so a show that is refused anyway does not take a scripted
    // failure. Here the stage goes to Empty, and the unit has to load again.
    if (std::optional<int> code = AdsSimulator::TakeShowFailure(f, AdNetwork::Mediation)) {
        u.stage = FullScreenUnit::Stage::Empty;
        fail({*code, "The ad failed to display"});
        return;
    }
    u.stage = FullScreenUnit::Stage::Showing;
    const std::uint64_t generation = u.generation;
    // `displayed` goes out before `revenuePaid`, both in the same later step.
    Later(0, [f, id, info] {
        MediationAdEvents& ev = S().events[Index(f)];
        ev.displayed.Invoke(id, info);
        ev.revenuePaid.Invoke(id, info);
    });
    ScreenAd ad;
    ad.network = AdNetwork::Mediation;
    ad.format = f;
    ad.adUnitId = id;
    ad.length = AdsSimulator::Length(f, AdNetwork::Mediation);
    // The screen calls onClose and onClick directly rather than through Later, so they have to
    // compare the simulation generation themselves.
    const std::uint64_t simGeneration = AdsSimulator::Generation();
    ad.onClose = [f, id, generation, info, simGeneration](bool completed) {
        if (AdsSimulator::Generation() != simGeneration) return;
        FullScreenUnit& unit = S().full[Index(f)][id];
        // The unit is emptied before the handlers run, so a `rewardReceived` or `hidden` handler
        // can request the next ad straight away. With the stage still at Showing, LoadFullScreen
        // would ignore that request.
        if (unit.generation == generation && unit.stage == FullScreenUnit::Stage::Showing)
            unit.stage = FullScreenUnit::Stage::Empty;
        MediationAdEvents& ev = S().events[Index(f)];
        // An ad closed early arrives with `completed` false and skips the reward, but still
        // reports `hidden`.
        if (completed && f == AdFormat::Rewarded) {
            const SimNetworkSettings& net = AdsSimulator::Settings(AdNetwork::Mediation);
            ev.rewardReceived.Invoke(id, MediationReward{net.rewardLabel, net.rewardAmount}, info);
        }
        ev.hidden.Invoke(id, info);
    };
    ad.onClick = [f, id, info, simGeneration] {
        if (AdsSimulator::Generation() == simGeneration) S().events[Index(f)].clicked.Invoke(id, info);
    };
    AdsSimulator::PushOnScreen(std::move(ad));
}

// ---- banners and medium rectangles ----

ViewUnit* FindView(AdFormat f, const std::string& id, const char* what) {
    // Passing null for `what` makes a miss silent; otherwise it names the refused operation in the
    // warning. The pointer leads into the map and lasts until the unit is erased, so look the view
    // up again after running handlers, which may destroy it.
    auto& views = S().views[ViewIndex(f)];
    auto it = views.find(id);
    if (it != views.end()) return &it->second;
    if (what)
        Log::Warning(std::string("mediation SDK: ") + what + " of a " + ViewWord(f) + " that was not created: \"" + id +
                     "\"");
    return nullptr;
}

// Called both when a load is answered and after a show, so whichever comes second produces the
// event. The flag is set before the handlers run, so a handler that shows the view again cannot
// earn a second impression for the same load.
void Impression(AdFormat f, const std::string& id) {
    ViewUnit* v = FindView(f, id, nullptr);
    if (!v || !v->loaded || !v->visible || v->impressed) return;
    v->impressed = true;
    S().events[Index(f)].revenuePaid.Invoke(id, Info(f, id));
}

// Declared ahead because LoadView and ScheduleRefresh call each other.
void LoadView(AdFormat f, const std::string& id);

void ScheduleRefresh(AdFormat f, const std::string& id, std::uint64_t generation) {
    // A refresh of zero or less ends the chain here. Otherwise each load that is refused or
    // answered for a live view queues one further load, which keeps a single chain per created
    // view.
    const double refresh = AdsSimulator::Settings(AdNetwork::Mediation).Of(f).refresh;
    if (refresh <= 0) return;
    Later(refresh, [f, id, generation] {
        ViewUnit* v = FindView(f, id, nullptr);
        if (v && v->generation == generation) LoadView(f, id);
    });
}

void LoadView(AdFormat f, const std::string& id) {
    ViewUnit* v = FindView(f, id, nullptr);
    if (!v) return;
    ++S().loadRequests[Index(f)];
    const std::uint64_t generation = v->generation;
    // A refused load still queues the next try. With a refresh of 30, a banner created offline
    // tries again 30 seconds later, without the game having to do anything. A refusal does not
    // touch `loaded`, so an ad that is already there stays.
    if (!LoadAllowed(f, id)) {
        ScheduleRefresh(f, id, generation);
        return;
    }
    const AdsSimulator::LoadOutcome outcome = AdsSimulator::DecideLoad(f, AdNetwork::Mediation);
    Later(AdsSimulator::Latency(f, AdNetwork::Mediation), [f, id, generation, outcome] {
        ViewUnit* view = FindView(f, id, nullptr);
        if (!view || view->generation != generation) return;
        const bool filled = outcome.filled && AdsSimulator::Online();
        // A new answer replaces the old ad: a fill makes one more impression possible, and a
        // failure takes the view out of ShownViews even if it is still set visible.
        view->loaded = filled;
        view->impressed = false;
        MediationAdEvents& ev = S().events[Index(f)];
        if (filled) ev.loaded.Invoke(id, Info(f, id));
        else ev.loadFailed.Invoke(id, AdsSimulator::Online() ? Unfilled(outcome) : Offline());
        Impression(f, id);  // looks the view up again: a handler may have changed it
        // Passes on the generation this load began with. If a handler destroyed or recreated the
        // view, the timer finds no match and does nothing.
        ScheduleRefresh(f, id, generation);
    });
}

void CreateView(AdFormat f, const std::string& id, int position) {
    // Returns before an entry is made and raises no event, so views under an empty id do not
    // exist.
    if (id.empty()) {
        Log::Warning(std::string("mediation SDK: a ") + ViewWord(f) + " needs an ad unit id");
        return;
    }
    ViewUnit& v = S().views[ViewIndex(f)][id];
    // Creating again wipes width, extra parameters and visibility, so they have to be set again
    // afterwards. If the first creation had number 1 and this one gets 2, answers and timers that
    // still carry 1 are dropped.
    v = ViewUnit{};
    v.position = position;
    v.generation = ++S().counter;
    LoadView(f, id);
}

void ShowView(AdFormat f, const std::string& id) {
    ViewUnit* v = FindView(f, id, nullptr);
    if (!v) return;
    v->visible = true;
    // Without a loaded ad nothing is queued, since the answer to the load will record the
    // impression. Hiding the view before the queued step runs cancels it, because Impression
    // checks the flags again.
    if (v->loaded && !v->impressed) Later(0, [f, id] { Impression(f, id); });
}

void HideView(AdFormat f, const std::string& id) {
    // The refresh chain goes on while hidden, so a later show can find an ad already loaded.
    if (ViewUnit* v = FindView(f, id, nullptr)) v->visible = false;
}

void MoveView(AdFormat f, const std::string& id, int position) {
    if (ViewUnit* v = FindView(f, id, nullptr)) v->position = position;
}

// Pending answers and refreshes need no cancelling: they look up the id and find nothing. Erasing
// an unknown id has no effect.
void DestroyView(AdFormat f, const std::string& id) { S().views[ViewIndex(f)].erase(id); }

MediationSdk::ViewState StateOf(AdFormat f, const std::string& id) {
    MediationSdk::ViewState out;
    ViewUnit* v = FindView(f, id, nullptr);
    if (!v) return out;
    out.exists = true;
    out.loaded = v->loaded;
    out.visible = v->visible;
    out.position = v->position;
    out.width = v->width;
    out.extraParameters = v->extra;
    return out;
}

}  // namespace

namespace ads_sdk_detail {
// Also drops the attached event handlers, the key and the consent, so users must set up again
// after a reset. The object is assigned in place, which keeps references obtained from Events or
// SdkInitialized valid.
void ResetMediation() { S() = State{}; }
}  // namespace ads_sdk_detail

std::string MediationErrorCodeName(int code) {
    // The enum has int as its fixed underlying type, so any int may be cast to it. A code without
    // a case falls through to its decimal form: 7 gives "7".
    switch (static_cast<MediationErrorCode>(code)) {
        case MediationErrorCode::Unspecified: return "Unspecified";
        case MediationErrorCode::NoFill: return "NoFill";
        case MediationErrorCode::NetworkError: return "NetworkError";
        case MediationErrorCode::NetworkTimeout: return "NetworkTimeout";
        case MediationErrorCode::NoNetwork: return "NoNetwork";
        case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MediationErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MediationErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    }
    return std::to_string(code);
}

void MediationSdk::SetHasUserConsent(bool consent) { S().consent = consent; }
bool MediationSdk::HasUserConsent() { return S().consent; }
void MediationSdk::SetSdkKey(const std::string& key) { S().key = key; }

void MediationSdk::InitializeSdk() {
    State& s = S();
    if (s.key.empty()) {
        Log::Error("mediation SDK: InitializeSdk without an SDK key; the SDK does not start");
        return;
    }
    // Only this flag takes effect at once. Each further call queues another ready report.
    s.initCalled = true;
    Later(AdsSimulator::Settings(AdNetwork::Mediation).initSeconds, [] {
        // Set before the event, so handlers already see IsInitialized return true.
        S().initialized = true;
        S().ready.Invoke(MediationSdkConfiguration{});
    });
}

bool MediationSdk::IsInitialized() { return S().initialized; }
SdkEvent<const MediationSdkConfiguration&>& MediationSdk::SdkInitialized() { return S().ready; }
MediationAdEvents& MediationSdk::Events(AdFormat format) { return S().events[Index(format)]; }

void MediationSdk::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
    CreateView(AdFormat::Banner, adUnitId, static_cast<int>(position));
}

void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    // The banner must have been created first; otherwise the value is dropped with a warning.
    // Setting the same key again overwrites the earlier value.
    if (ViewUnit* v = FindView(AdFormat::Banner, adUnitId, "extra parameter")) v->extra[key] = value;
}

void MediationSdk::SetBannerWidth(const std::string& adUnitId, float width) {
    // The isfinite test is needed for NaN, which would pass `width <= 0` because every ordered
    // comparison with NaN is false.
    if (!std::isfinite(width) || width <= 0) {
        Log::Warning("mediation SDK: a banner width must be a positive number, not " + FormatFloat(width));
        return;
    }
    if (ViewUnit* v = FindView(AdFormat::Banner, adUnitId, "width")) v->width = width;
}

void MediationSdk::ShowBanner(const std::string& adUnitId) { ShowView(AdFormat::Banner, adUnitId); }
void MediationSdk::HideBanner(const std::string& adUnitId) { HideView(AdFormat::Banner, adUnitId); }
void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, MediationBannerPosition position) {
    MoveView(AdFormat::Banner, adUnitId, static_cast<int>(position));
}
void MediationSdk::DestroyBanner(const std::string& adUnitId) { DestroyView(AdFormat::Banner, adUnitId); }

void MediationSdk::CreateMRec(const std::string& adUnitId, MediationAdViewPosition position) {
    CreateView(AdFormat::MRec, adUnitId, static_cast<int>(position));
}
void MediationSdk::ShowMRec(const std::string& adUnitId) { ShowView(AdFormat::MRec, adUnitId); }
void MediationSdk::HideMRec(const std::string& adUnitId) { HideView(AdFormat::MRec, adUnitId); }
void MediationSdk::UpdateMRecPosition(const std::string& adUnitId, MediationAdViewPosition position) {
    MoveView(AdFormat::MRec, adUnitId, static_cast<int>(position));
}
void MediationSdk::DestroyMRec(const std::string& adUnitId) { DestroyView(AdFormat::MRec, adUnitId); }

void MediationSdk::LoadInterstitial(const std::string& adUnitId) { LoadFullScreen(AdFormat::Interstitial, adUnitId); }
bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(AdFormat::Interstitial, adUnitId);
}
void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) {
    ShowFullScreen(AdFormat::Interstitial, adUnitId, placement);
}
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) { LoadFullScreen(AdFormat::Rewarded, adUnitId); }
bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) { return IsReady(AdFormat::Rewarded, adUnitId); }
void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
    ShowFullScreen(AdFormat::Rewarded, adUnitId, placement);
}
void MediationSdk::LoadAppOpenAd(const std::string& adUnitId) { LoadFullScreen(AdFormat::AppOpen, adUnitId); }
bool MediationSdk::IsAppOpenAdReady(const std::string& adUnitId) { return IsReady(AdFormat::AppOpen, adUnitId); }
void MediationSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
    ShowFullScreen(AdFormat::AppOpen, adUnitId, placement);
}

// Banners come first, then medium rectangles, each group in ascending order of id because the maps
// are sorted.
std::vector<MediationSdk::ShownView> MediationSdk::ShownViews() {
    std::vector<ShownView> out;
    for (AdFormat f : {AdFormat::Banner, AdFormat::MRec})
        for (const auto& [id, v] : S().views[ViewIndex(f)])
            if (v.visible && v.loaded) out.push_back({f, id, v.position});
    return out;
}

MediationSdk::ViewState MediationSdk::BannerState(const std::string& adUnitId) {
    return StateOf(AdFormat::Banner, adUnitId);
}
MediationSdk::ViewState MediationSdk::MRecState(const std::string& adUnitId) {
    return StateOf(AdFormat::MRec, adUnitId);
}
// Counts refresh loads as well as those the game asked for; a reset starts them from zero.
int MediationSdk::LoadRequests(AdFormat format) { return S().loadRequests[Index(format)]; }
