/*
 * Answers the questions of the simulated ad SDKs from one process-wide State: settings read on
 * first use, overrides kept apart from them, and a stack of full-screen ads. A lookup takes the
 * override first and falls back to the settings. Timed answers go through SimSchedule and carry
 * the generation they were made in, and the ad timers a token as well, so an answer whose ad or
 * simulation has since been replaced does nothing when it arrives.
 */
#include "platform/ads_sdk/ad_network_sim.h"

#include <climits>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/ads_sdk/sdk_internal.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

namespace {

// The settings are a few kilobytes; anything this large is not them.
constexpr std::size_t kMaxSimFileBytes = 1u << 20;

// The loops over formats run on this list, and the enum value is the index into
// `SimNetworkSettings::formats`. A new format needs an entry here, a larger array there and a word
// in AdFormatWord.
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded,
                                 AdFormat::AppOpen};
constexpr AdNetwork kNetworks[] = {AdNetwork::Mediation, AdNetwork::Second};

const char* NetworkWord(AdNetwork n) { return n == AdNetwork::Mediation ? "mediation" : "second"; }

// Builds the key shared by the override maps and the failure queues, such as "rewarded/second".
// The exported JSON uses the same keys, so a change of form would make overrides from an earlier
// process miss their format.
std::string Key(AdFormat f, AdNetwork n) { return std::string(AdFormatWord(f)) + "/" + NetworkWord(n); }

// The values that hold wherever ads.json says nothing. Banner and MRec count as views: they get a
// refresh time and no length, while the full-screen formats get a length and no refresh.
SimNetworkSettings BuiltIn(AdNetwork network) {
    SimNetworkSettings s;
    const bool mediation = network == AdNetwork::Mediation;
    s.networkName = mediation ? "SimExchange" : "SimMobile";
    if (!mediation) s.adapters = {{"MobileAds", true, "Ready."}};
    for (AdFormat f : kFormats) {
        SimFormatSettings& fs = s.formats[static_cast<int>(f)];
        fs.noFillCode = mediation ? 204 : 3;
        fs.noFillMessage = mediation ? "No fill" : "No fill.";
        const bool view = f == AdFormat::Banner || f == AdFormat::MRec;
        fs.latency = view ? 0.5 : 1.0;
        fs.length = view ? 0 : (f == AdFormat::Rewarded ? 15 : 5);
        fs.refresh = view ? (mediation ? 30 : 60) : 0;
    }
    s.formats[static_cast<int>(AdFormat::Banner)].revenue = 0.0002;
    s.formats[static_cast<int>(AdFormat::MRec)].revenue = 0.0008;
    s.formats[static_cast<int>(AdFormat::Interstitial)].revenue = 0.006;
    s.formats[static_cast<int>(AdFormat::Rewarded)].revenue = 0.0125;
    s.formats[static_cast<int>(AdFormat::AppOpen)].revenue = 0.004;
    return s;
}

struct ScreenEntry {
    ScreenAd ad;
    // Identifies one run of playing, not the ad: StartTop gives a new one each time the ad comes
    // to the top. 0 means it has not played yet, since the first one handed out is 1.
    std::uint64_t token = 0;
    double startedAt = 0;  // when it began to play (on top)
};

// The settings and the overrides are separate members, so a control may be used before the file is
// read and the later read does not overwrite it.
struct State {
    bool loaded = false;
    SimNetworkSettings settings[2];
    std::map<std::string, double> fill, latency;
    std::optional<double> length;
    std::map<std::string, std::deque<int>> failLoad, failShow;
    std::vector<ScreenEntry> screen;
    std::uint64_t token = 0;
    // Goes up with each Reset and is the one value that Reset carries over.
    std::uint64_t generation = 1;
    std::optional<std::mt19937> random;
};

State& S() {
    static State s;
    return s;
}

// ---- reading ads.json ----

class SettingsReader {
public:
    explicit SettingsReader(std::string origin) : origin_(std::move(origin)) {}

    // Leaves `out` as it was when the key is absent or the value is refused, which is how a
    // built-in value survives. Both bounds are inclusive: a fill of 0 or 1 is accepted, 1.5 is
    // warned about. An infinite `max` means there is no upper bound and changes the wording of the
    // warning.
    void Number(const nlohmann::json& obj, const char* key, const std::string& where, double min, double max,
                double& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min ||
            it->get<double>() > max) {
            Warn(where + "." + key + " must be a number from " + FormatDouble(min) +
                 (std::isinf(max) ? " up" : " to " + FormatDouble(max)));
            return;
        }
        out = it->get<double>();
    }
    void Int(const nlohmann::json& obj, const char* key, const std::string& where, int& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The JSON type decides, not the value: 3 is accepted, while 3.0 is parsed as a
        // floating-point number and refused.
        if (!it->is_number_integer() || it->get<long long>() < INT32_MIN || it->get<long long>() > INT32_MAX) {
            Warn(where + "." + key + " must be a whole number");
            return;
        }
        out = it->get<int>();
    }
    void Text(const nlohmann::json& obj, const char* key, const std::string& where, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_string()) {
            Warn(where + "." + key + " must be a text");
            return;
        }
        out = it->get<std::string>();
    }
    // Lays one network's section of the file over `s`, which already holds the built-in values.
    // Each key is optional and is judged by itself, so one bad value does not cost the others in
    // the section.
    void Network(const nlohmann::json& root, AdNetwork network, SimNetworkSettings& s) {
        const std::string where = NetworkWord(network);
        auto it = root.find(where);
        if (it == root.end()) return;
        if (!it->is_object()) {
            Warn(where + " must be an object");
            return;
        }
        const nlohmann::json& n = *it;
        Text(n, "network", where, s.networkName);
        Text(n, "currency", where, s.currency);
        Number(n, "initSeconds", where, 0, INFINITY, s.initSeconds);
        if (auto r = n.find("reward"); r != n.end() && r->is_object()) {
            Text(*r, "label", where + ".reward", s.rewardLabel);
            Int(*r, "amount", where + ".reward", s.rewardAmount);
        }
        if (auto a = n.find("adapters"); a != n.end()) {
            if (!a->is_array()) {
                Warn(where + ".adapters must be a list");
            } else {
                // A list in the file replaces the built-in adapters instead of adding to them, so
                // an empty list leaves none.
                s.adapters.clear();
                for (const auto& e : *a) {
                    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
                        Warn(where + ".adapters: each adapter needs a name");
                        continue;
                    }
                    SimAdapterSettings ad;
                    ad.name = e["name"].get<std::string>();
                    // A missing `ready`, or one that is not a boolean, leaves the adapter ready.
                    if (auto r = e.find("ready"); r != e.end() && r->is_boolean()) ad.ready = r->get<bool>();
                    Text(e, "description", where + ".adapters", ad.description);
                    s.adapters.push_back(std::move(ad));
                }
            }
        }
        for (AdFormat f : kFormats) {
            const std::string fw = where + "." + AdFormatWord(f);
            auto fi = n.find(AdFormatWord(f));
            if (fi == n.end()) continue;
            if (!fi->is_object()) {
                Warn(fw + " must be an object");
                continue;
            }
            SimFormatSettings& fs = s.formats[static_cast<int>(f)];
            Number(*fi, "fill", fw, 0, 1, fs.fill);
            Number(*fi, "latency", fw, 0, INFINITY, fs.latency);
            Int(*fi, "noFillCode", fw, fs.noFillCode);
            Text(*fi, "noFillMessage", fw, fs.noFillMessage);
            Number(*fi, "length", fw, 0, INFINITY, fs.length);
            Number(*fi, "revenue", fw, 0, INFINITY, fs.revenue);
            Number(*fi, "refresh", fw, 0, INFINITY, fs.refresh);
        }
    }
    void Warn(const std::string& what) { Log::Warning("ads simulation " + origin_ + ": " + what); }

private:
    std::string origin_;
};

void ApplyText(State& s, const std::string& text, const std::string& origin) {
    // Both networks go back to the built-in values first, so nothing from an earlier text remains
    // where the new one is silent.
    s.settings[0] = BuiltIn(AdNetwork::Mediation);
    s.settings[1] = BuiltIn(AdNetwork::Second);
    // Set before parsing, so a malformed text also counts as loaded and ads.json is not read over
    // it later.
    s.loaded = true;
    SettingsReader reader(origin);
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Warn("not a JSON object; the built-in settings apply");
        return;
    }
    for (AdNetwork n : kNetworks) reader.Network(root, n, s.settings[static_cast<int>(n)]);
}

// The way to the state for code that needs settings. Code that only touches overrides or the
// screen uses S() and so does not cause the file to be read.
State& Loaded() {
    State& s = S();
    if (!s.loaded) {
        const std::string file = Resources::Root() + "/sim/ads.json";
        std::string text, error;
        const files::ReadStatus read = files::ReadRegular(file, kMaxSimFileBytes, text, error);
        if (read != files::ReadStatus::Ok) {
            s.settings[0] = BuiltIn(AdNetwork::Mediation);
            s.settings[1] = BuiltIn(AdNetwork::Second);
            // A failed read counts as loaded too; otherwise each lookup would try the file and
            // warn again.
            s.loaded = true;
            Log::Warning("ads simulation " + file + ": the file cannot be read" +
                         (read == files::ReadStatus::Failed ? " (" + error + ")" : std::string()) +
                         "; the built-in settings apply");
        } else {
            ApplyText(s, text, file);
        }
    }
    return s;
}

// Made on the first draw from the world's seed, so equal seeds give equal sequences. All formats
// and both networks draw from this one generator, so the order of the loads decides which number
// each of them gets.
std::mt19937& Random() {
    State& s = S();
    if (!s.random) s.random.emplace(World::Get().settings().seed * 2654435761u + 12345u);
    return *s.random;
}

template <class F>
void ForNetworks(std::optional<AdNetwork> network, F fn) {
    if (network) fn(*network);
    else
        for (AdNetwork n : kNetworks) fn(n);
}

// The ad on top starts (or starts again) to play its length.
void StartTop() {
    // Each start hands out a new token, which makes the timers of earlier starts stale. Say A (15
    // s) starts at 0 with token 1 and B (5 s) covers it at 4 with token 2. B closes at 9 and A
    // starts over with token 3, to close at 24. A's first timer fires at 15, finds 3 instead of 1
    // and does nothing.
    State& s = S();
    if (s.screen.empty()) return;
    ScreenEntry& top = s.screen.back();
    top.token = ++s.token;
    top.startedAt = SimSchedule::Now();
    const std::uint64_t token = top.token;
    const std::uint64_t generation = s.generation;
    SimSchedule::After(top.ad.length, [token, generation] {
        State& st = S();
        if (st.generation != generation || st.screen.empty() || st.screen.back().token != token) return;
        // The entry is moved out before the pop, because its callback is still needed after it has
        // left the stack.
        ScreenEntry done = std::move(st.screen.back());
        st.screen.pop_back();
        // Runs before the callback: if `onClose` shows another ad, that one then lands on top of
        // an ad already playing and takes the newest token.
        StartTop();
        if (done.ad.onClose) done.ad.onClose(true);
    });
}

// Leaves out used-up queues. The codes keep their order, so the next process fails its loads and
// shows in the same sequence.
nlohmann::json QueuesToJson(const std::map<std::string, std::deque<int>>& q) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : q)
        if (!v.empty()) j[k] = std::vector<int>(v.begin(), v.end());
    return j;
}

// Replaces the whole map. Entries that are not lists, and codes that are not whole numbers, are
// skipped without a warning.
void QueuesFromJson(const nlohmann::json& j, std::map<std::string, std::deque<int>>& q) {
    q.clear();
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it->is_array()) continue;
        for (const auto& c : *it)
            if (c.is_number_integer()) q[it.key()].push_back(c.get<int>());
    }
}

void NumbersFromJson(const nlohmann::json& j, std::map<std::string, double>& m) {
    m.clear();
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_number()) m[it.key()] = it->get<double>();
}

}  // namespace

// These words are keys in ads.json and part of the override keys, so changing one cuts it off from
// existing files and exported overrides.
const char* AdFormatWord(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "mrec";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appopen";
    }
    return "banner";
}

// The reference points into the static state: it stays valid, but what it shows changes with
// UseSettingsText and Reset.
const SimNetworkSettings& AdsSimulator::Settings(AdNetwork network) {
    return Loaded().settings[static_cast<int>(network)];
}

void AdsSimulator::UseSettingsText(const std::string& text, const std::string& origin) { ApplyText(S(), text, origin); }

// A queued failure comes before the fill rate and uses up one code, even at a fill rate of 1. Only
// when the queue is empty does the rate decide, with an override ahead of the settings.
AdsSimulator::LoadOutcome AdsSimulator::DecideLoad(AdFormat format, AdNetwork network) {
    State& s = Loaded();
    const SimFormatSettings& fs = s.settings[static_cast<int>(network)].Of(format);
    LoadOutcome out;
    auto q = s.failLoad.find(Key(format, network));
    if (q != s.failLoad.end() && !q->second.empty()) {
        out.code = q->second.front();
        q->second.pop_front();
        // The no-fill text belongs to the no-fill code alone; a load failed with another code has
        // an empty message.
        if (out.code == fs.noFillCode) out.message = fs.noFillMessage;
        return out;
    }
    auto f = s.fill.find(Key(format, network));
    const double p = f != s.fill.end() ? f->second : fs.fill;
    // Rates of 1 and 0 are settled without a draw, so such loads do not shift the random sequence
    // for the others. At 0.25 a draw of 0.1 fills and one of 0.6 does not.
    if (p >= 1) out.filled = true;
    else if (p > 0) out.filled = std::uniform_real_distribution<double>(0.0, 1.0)(Random()) < p;
    if (!out.filled) {
        out.code = fs.noFillCode;
        out.message = fs.noFillMessage;
    }
    return out;
}

double AdsSimulator::Latency(AdFormat format, AdNetwork network) {
    State& s = Loaded();
    auto it = s.latency.find(Key(format, network));
    return it != s.latency.end() ? it->second : s.settings[static_cast<int>(network)].Of(format).latency;
}

double AdsSimulator::Length(AdFormat format, AdNetwork network) {
    State& s = Loaded();
    // One override serves every format and both networks, unlike the latency, which is kept per
    // key.
    return s.length ? *s.length : s.settings[static_cast<int>(network)].Of(format).length;
}

double AdsSimulator::Revenue(AdFormat format, AdNetwork network) {
    return Loaded().settings[static_cast<int>(network)].Of(format).revenue;
}

// Takes one code from the front of the queue, so two queued codes fail two shows and the third
// gets nullopt. No settings are needed, hence S().
std::optional<int> AdsSimulator::TakeShowFailure(AdFormat format, AdNetwork network) {
    State& s = S();
    auto q = s.failShow.find(Key(format, network));
    if (q == s.failShow.end() || q->second.empty()) return std::nullopt;
    const int code = q->second.front();
    q->second.pop_front();
    return code;
}

bool AdsSimulator::Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

void AdsSimulator::PushOnScreen(ScreenAd ad) {
    // The 0 is a placeholder token, replaced at once by StartTop. The ad now covered keeps its
    // entry, but its running timer no longer matches the top.
    S().screen.push_back({std::move(ad), 0});
    StartTop();
}

bool AdsSimulator::OnScreen(AdNetwork network) {
    for (const ScreenEntry& e : S().screen)
        if (e.ad.network == network) return true;
    return false;
}

void AdsSimulator::SetFill(AdFormat format, std::optional<AdNetwork> network, double probability) {
    // A refused value changes nothing: an override set earlier stays in force. The finite check
    // also catches NaN, which would pass both comparisons.
    if (!std::isfinite(probability) || probability < 0 || probability > 1) {
        Log::Warning("ads simulation: a fill rate must be from 0 to 1, not " + FormatDouble(probability));
        return;
    }
    ForNetworks(network, [&](AdNetwork n) { S().fill[Key(format, n)] = probability; });
}

void AdsSimulator::SetLatency(AdFormat format, std::optional<AdNetwork> network, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("ads simulation: a latency must be 0 or more seconds, not " + FormatDouble(seconds));
        return;
    }
    ForNetworks(network, [&](AdNetwork n) { S().latency[Key(format, n)] = seconds; });
}

void AdsSimulator::SetLength(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("ads simulation: an ad length must be 0 or more seconds, not " + FormatDouble(seconds));
        return;
    }
    S().length = seconds;
}

void AdsSimulator::FailNextLoad(AdFormat format, std::optional<AdNetwork> network, int code) {
    // Without a network the code is queued once under each, so a failure on one network leaves the
    // other's still pending.
    ForNetworks(network, [&](AdNetwork n) { S().failLoad[Key(format, n)].push_back(code); });
}

void AdsSimulator::FailNextShow(AdFormat format, std::optional<AdNetwork> network, int code) {
    ForNetworks(network, [&](AdNetwork n) { S().failShow[Key(format, n)].push_back(code); });
}

// The ad leaves the screen at once and the one under it starts over, but `onClose(false)` waits
// for the scheduler, so the caller's own code finishes first. The popped entry's timer finds
// another token, or an empty screen, and cannot report a second close.
bool AdsSimulator::CloseShownAd() {
    State& s = S();
    if (s.screen.empty()) return false;
    ScreenEntry done = std::move(s.screen.back());
    s.screen.pop_back();
    StartTop();
    const std::uint64_t generation = s.generation;
    SimSchedule::After(0, [ad = std::move(done.ad), generation] {
        if (S().generation == generation && ad.onClose) ad.onClose(false);
    });
    return true;
}

bool AdsSimulator::ClickShownAd() {
    State& s = S();
    if (s.screen.empty()) return false;
    const std::uint64_t generation = s.generation;
    // The handler is copied into the task, so a tap still arrives if the ad is closed before the
    // task runs. The ad itself stays on the screen.
    SimSchedule::After(0, [click = s.screen.back().ad.onClick, generation] {
        if (S().generation == generation && click) click();
    });
    return true;
}

std::vector<AdsSimulator::ShownAdInfo> AdsSimulator::ShownAds() {
    std::vector<ShownAdInfo> out;
    const State& s = S();
    for (std::size_t i = 0; i < s.screen.size(); ++i) {
        const ScreenEntry& e = s.screen[i];
        const bool top = i + 1 == s.screen.size();
        // Only the top ad counts down: 15 seconds long and started at 100, it has 11 left at 104.
        // A covered ad reports its full length, because it plays from the beginning once it is
        // uncovered. The floor of 0 covers the moment between the end of the length and the
        // timer's run.
        const double remaining = top ? std::max(0.0, e.ad.length - (SimSchedule::Now() - e.startedAt)) : e.ad.length;
        out.push_back({e.ad.network, e.ad.format, e.ad.adUnitId, remaining});
    }
    return out;
}

// Carries the overrides and pending failures only; the ads on screen and the position in the
// random sequence stay behind.
nlohmann::json AdsSimulator::ExportOverrides() {
    const State& s = S();
    nlohmann::json j;
    j["fill"] = s.fill;
    j["latency"] = s.latency;
    if (s.length) j["length"] = *s.length;
    j["failNextLoad"] = QueuesToJson(s.failLoad);
    j["failNextShow"] = QueuesToJson(s.failShow);
    return j;
}

// Replaces the overrides instead of merging them: a key missing from `state` clears that group. A
// `state` that is not an object leaves everything as it is.
void AdsSimulator::ImportOverrides(const nlohmann::json& state) {
    State& s = S();
    if (!state.is_object()) return;
    NumbersFromJson(state.value("fill", nlohmann::json::object()), s.fill);
    NumbersFromJson(state.value("latency", nlohmann::json::object()), s.latency);
    s.length.reset();
    if (auto it = state.find("length"); it != state.end() && it->is_number()) s.length = it->get<double>();
    QueuesFromJson(state.value("failNextLoad", nlohmann::json::object()), s.failLoad);
    QueuesFromJson(state.value("failNextShow", nlohmann::json::object()), s.failShow);
}

void AdsSimulator::Reset() {
    // Read before the state is replaced, because a fresh State starts again at generation 1 and
    // token 0. Without the carried-over number, an old timer with generation 1 and token 1 would
    // match the first ad shown after the reset and close it early.
    const std::uint64_t next = S().generation + 1;
    S() = State{};
    S().generation = next;
    ads_sdk_detail::ResetMediation();
    ads_sdk_detail::ResetSecondNetwork();
}

std::uint64_t AdsSimulator::Generation() { return S().generation; }
