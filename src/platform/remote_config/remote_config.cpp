/*
 * Plays both sides of a remote configuration exchange in one process: a JSON file plus an overlay
 * of edits acts as the service, and delayed callbacks act as the network. A fetch settles its
 * answer when it is requested; a scheduled callback later writes the cache, replaces the shared
 * configuration and raises the completion event. While the device is offline, the cached copy is
 * delivered instead. State is held in one static object, and a generation number drops callbacks
 * that were scheduled before a reset.
 */
#include "platform/remote_config/remote_config.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/device/device.h"

// Replaces the values and their origin together, so a reader does not see new values under the
// origin of an earlier answer.
struct RemoteConfigAccess {
    static void Set(RemoteConfigValues& v, nlohmann::json values, ConfigOrigin origin) {
        v.values_ = std::move(values);
        v.origin_ = origin;
    }
};

namespace {

// Edits laid over the service file. SetValue and RemoveKey keep a key out of one container when
// adding it to the other; an imported overlay may hold it in both, and then the set value wins
// because Answer applies it last.
struct Overlay {
    // While true, the service file is not consulted at all. Clear turns it on; only ImportOverlay
    // or Reset can turn it off.
    bool cleared = false;
    nlohmann::json set = nlohmann::json::object();
    std::set<std::string> absent;
    bool unreachable = false;
};

struct State {
    std::string serviceFile;
    std::string cacheFile;
    // Empty until the first read. After a failed read it holds an empty object, so the error is
    // logged once rather than at every fetch.
    std::optional<nlohmann::json> fileValues;
    std::string fileRead;  // the path fileValues came from
    Overlay overlay;
    bool initFails = false;
    bool servicesInitialized = false;
    // Seconds from a request to its completion, for remote and cached answers alike.
    double latency = 0.25;
    SdkEvent<const ConfigResponse&> completed;
    RemoteConfigValues config;
    std::uint64_t generation = 1;
};

State& S() {
    static State s;
    return s;
}

// Runs `fn` in a later frame unless the client was reset meanwhile.
void Later(double seconds, std::function<void()> fn) {
    // Captured now and compared when the callback runs: work scheduled in generation 3 does
    // nothing once Reset has moved on to 4.
    const std::uint64_t generation = S().generation;
    SimSchedule::After(seconds, [generation, fn = std::move(fn)] {
        if (S().generation == generation) fn();
    });
}

// Configurations are a few hundred bytes; anything this large is not one.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

std::optional<std::string> ReadText(const std::string& path, std::string& error) {
    std::string text;
    switch (files::ReadRegular(path, kMaxConfigBytes, text, error)) {
        case files::ReadStatus::Ok: return text;
        // ReadCache compares against this exact text to stay quiet about an absent cache, so the
        // two strings must change together.
        case files::ReadStatus::Missing: error = "the file is missing"; return std::nullopt;
        case files::ReadStatus::Failed: return std::nullopt;
    }
    return std::nullopt;
}

// The reference points into the shared state, and a later read from another path or a Reset
// changes what it shows. Answer takes a copy.
const nlohmann::json& FileValues() {
    State& s = S();
    const std::string path = s.serviceFile.empty() ? Resources::Root() + "/remote-config.json" : s.serviceFile;
    // Each path is read once while it stays current; edits to the file on disk are not seen until
    // the path changes or Reset runs.
    if (s.fileValues && s.fileRead == path) return *s.fileValues;
    s.fileRead = path;
    // Stored before reading, so each early return below leaves a usable object that answers no
    // keys.
    s.fileValues = nlohmann::json::object();
    std::string error;
    std::optional<std::string> text = ReadText(path, error);
    if (!text) {
        Log::Error("remote configuration service " + path + ": the file cannot be read (" + error +
                   "); it answers no keys");
        return *s.fileValues;
    }
    // The false argument turns off parse exceptions; malformed text gives a discarded value,
    // tested next.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("remote configuration service " + path + ": not a JSON object of keys; it answers no keys");
        return *s.fileValues;
    }
    s.fileValues = std::move(parsed);
    return *s.fileValues;
}

std::optional<nlohmann::json> ReadCache() {
    const std::string& path = S().cacheFile;
    if (path.empty()) return std::nullopt;
    std::string error;
    std::optional<std::string> text = ReadText(path, error);
    if (!text) {
        if (error != "the file is missing")
            Log::Warning("remote configuration cache " + path + ": " + error + "; it is not used");
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("config") || !parsed["config"].is_object()) {
        Log::Warning("remote configuration cache " + path + ": unreadable; it is not used");
        return std::nullopt;
    }
    // Only the inner object is returned: {"config":{"speed":2}} yields {"speed":2}.
    return parsed["config"];
}

void WriteCache(const nlohmann::json& values) {
    const std::string& path = S().cacheFile;
    if (path.empty()) return;
    nlohmann::json doc;
    doc["config"] = values;
    std::string error;
    // With the replace handler, invalid UTF-8 in a string is written as a replacement character
    // instead of making dump throw.
    if (!files::WriteAtomically(path, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
        Log::Warning("remote configuration cache " + path + ": cannot be written (" + error +
                     "); the old cache is kept");
}

void Complete(nlohmann::json values, ConfigOrigin origin) {
    // The values must be in place before the event is raised, so that handlers reading AppConfig
    // see the new configuration.
    RemoteConfigAccess::Set(S().config, std::move(values), origin);
    S().completed.Invoke(ConfigResponse{origin, ConfigRequestStatus::Success});
}

// The pointer is valid only while the values are unchanged. A key holding JSON null is found too,
// so HasKey is true for it while the typed getters return their fallback.
const nlohmann::json* Find(const nlohmann::json& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

// ---- services initialisation ----

std::shared_ptr<const ServicesInitialization> GameServices::InitializeAsync() {
    auto task = std::make_shared<ServicesInitialization>();
    // The outcome is fixed at the call; a later SetInitializationFails affects only later calls.
    const bool fails = S().initFails;
    // If Reset runs first, this callback is dropped and the task never completes.
    Later(0, [task, fails] {
        task->completed_ = true;
        if (fails) {
            task->faulted_ = true;
            task->error_ = "the services initialisation failed";
        } else {
            S().servicesInitialized = true;
        }
    });
    return task;
}

bool GameServices::IsInitialized() { return S().servicesInitialized; }

// ---- reads ----

bool RemoteConfigValues::GetBool(const std::string& key, bool fallback) const {
    const nlohmann::json* v = Find(values_, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

float RemoteConfigValues::GetFloat(const std::string& key, float fallback) const {
    const nlohmann::json* v = Find(values_, key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    // Checked before the cast, since converting a double beyond the float range is undefined; 1e39
    // gives the fallback.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(d);
}

int RemoteConfigValues::GetInt(const std::string& key, int fallback) const {
    const nlohmann::json* v = Find(values_, key);
    if (!v || !v->is_number()) return fallback;
    if (v->is_number_integer()) {
        // The parser stores non-negative integers as unsigned. 3000000000 is therefore compared
        // here and gives the fallback instead of wrapping to a negative int.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
        }
        const auto i = v->get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                            : fallback;
    }
    const double d = v->get<double>();
    // A number written with a fraction is accepted only if it is whole and in range: 5.0 gives 5,
    // 5.5 gives the fallback.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(d);
}

std::string RemoteConfigValues::GetString(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* v = Find(values_, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool RemoteConfigValues::HasKey(const std::string& key) const { return Find(values_, key) != nullptr; }

std::vector<std::string> RemoteConfigValues::GetKeys() const {
    std::vector<std::string> keys;
    for (auto it = values_.begin(); it != values_.end(); ++it) keys.push_back(it.key());
    return keys;
}

// ---- the client ----

SdkEvent<const ConfigResponse&>& RemoteConfig::FetchCompleted() { return S().completed; }

void RemoteConfig::RequestFetch() {
    State& s = S();
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        if (std::optional<nlohmann::json> cached = ReadCache())
            Later(s.latency, [values = std::move(*cached)] { Complete(values, ConfigOrigin::Cached); });
        return;  // no cache: the request waits for ever
    }
    if (s.overlay.unreachable) return;  // the service never answers
    // Answer runs now, not after the latency, so overlay edits made while the request is under way
    // appear only in the next fetch.
    Later(s.latency, [values = RemoteConfigService::Answer()] {
        WriteCache(values);
        Complete(values, ConfigOrigin::Remote);
    });
}

const RemoteConfigValues& RemoteConfig::AppConfig() { return S().config; }

// ---- the service ----

void RemoteConfigService::SetServiceFile(const std::string& path) { S().serviceFile = path; }
const std::string& RemoteConfigService::ServiceFile() { return S().serviceFile; }
void RemoteConfigService::SetCacheFile(const std::string& path) { S().cacheFile = path; }
const std::string& RemoteConfigService::CacheFile() { return S().cacheFile; }

void RemoteConfigService::SetValue(const std::string& key, const nlohmann::json& value) {
    Overlay& o = S().overlay;
    o.set[key] = value;
    o.absent.erase(key);
}

// The key is remembered even if the file lacks it, so it stays hidden when another service file is
// chosen.
void RemoteConfigService::RemoveKey(const std::string& key) {
    Overlay& o = S().overlay;
    o.set.erase(key);
    o.absent.insert(key);
}

// Leaves the unreachable flag as it was.
void RemoteConfigService::Clear() {
    Overlay& o = S().overlay;
    o.cleared = true;
    o.set = nlohmann::json::object();
    o.absent.clear();
}

void RemoteConfigService::SetUnreachable(bool unreachable) { S().overlay.unreachable = unreachable; }

// Removals come first, then set values. A file with a=1 and b=2, b absent and c set to 3 answers
// a=1, c=3. The edits work on a copy, so the remembered file values stay intact.
nlohmann::json RemoteConfigService::Answer() {
    const Overlay& o = S().overlay;
    nlohmann::json answer = o.cleared ? nlohmann::json::object() : FileValues();
    for (const std::string& key : o.absent) answer.erase(key);
    for (auto it = o.set.begin(); it != o.set.end(); ++it) answer[it.key()] = it.value();
    return answer;
}

void RemoteConfigService::SetInitializationFails(bool fails) { S().initFails = fails; }

void RemoteConfigService::SetFetchLatency(double seconds) {
    // NaN, infinite and negative values are refused, and the previous latency stays in force.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("remote configuration service: a latency must be 0 or more seconds");
        return;
    }
    S().latency = seconds;
}

nlohmann::json RemoteConfigService::ExportOverlay() {
    const Overlay& o = S().overlay;
    nlohmann::json j;
    j["cleared"] = o.cleared;
    j["set"] = o.set;
    j["absent"] = o.absent;
    j["unreachable"] = o.unreachable;
    return j;
}

// Builds a whole new overlay: a field that is missing or of the wrong type takes its default, not
// its current value. Input that is not an object changes nothing.
void RemoteConfigService::ImportOverlay(const nlohmann::json& state) {
    if (!state.is_object()) return;
    auto flag = [&](const char* key) {
        auto it = state.find(key);
        return it != state.end() && it->is_boolean() && it->get<bool>();
    };
    Overlay o;
    o.cleared = flag("cleared");
    if (auto it = state.find("set"); it != state.end() && it->is_object()) o.set = *it;
    if (auto it = state.find("absent"); it != state.end() && it->is_array())
        for (const auto& k : *it)
            if (k.is_string()) o.absent.insert(k.get<std::string>());
    o.unreachable = flag("unreachable");
    S().overlay = std::move(o);
}

void RemoteConfigService::Reset() {
    // The counter must survive the reset. A fresh State starts at 1 again, which would let
    // callbacks still waiting from generation 1 run against the new state.
    const std::uint64_t next = S().generation + 1;
    S() = State{};
    S().generation = next;
}
