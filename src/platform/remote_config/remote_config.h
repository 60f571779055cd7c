#pragma once
// The remote-configuration client, and the simulated service it talks to.
//
// Game code: run GameServices::InitializeAsync and wait for it (it may fail), attach a handler to
// RemoteConfig::FetchCompleted(), call RemoteConfig::FetchConfigs(userAttributes, appAttributes),
// and in the handler read RemoteConfig::AppConfig() with typed reads that fall back to a default.
//
//     Sequence RemoteConfigurationSetting::StartUp() {
//         auto init = GameServices::InitializeAsync();
//         std::function<bool()> done = [init] { return init->IsCompleted(); };
//         co_await WaitUntil{done};
//         RemoteConfig::FetchCompleted() += [self = Ref(this)](const ConfigResponse& r) {...};
//         RemoteConfig::FetchConfigs(UserAttributes{}, AppAttributes{});
//     }
//
// Everything completes on the main thread at the event step of a later frame, never inside the
// call. A fetch:
//   - online, service reachable: completes after a short latency with the service's answer
//     (origin Remote), which the client also writes to its cache file in the data folder;
//   - offline: completes from the cache when there is one (origin Cached), else never;
//   - online, service unreachable (`remote unreachable`): never completes.
// Until a fetch completes, AppConfig() holds no keys (origin Default) and every read gives its
// default.
//
// The service answers <assets root>/remote-config.json, or the file given with `--remote FILE`,
// changed by the `remote ...` scenario lines. A missing or malformed file logs an error and the
// service answers no keys.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/reflect.h"

enum class ConfigOrigin { Default, Cached, Remote };
BRAINROTS_ENUM(ConfigOrigin, Default, Cached, Remote)

enum class ConfigRequestStatus { None, Pending, Success, Failed };
BRAINROTS_ENUM(ConfigRequestStatus, None, Pending, Success, Failed)

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

// A services initialisation on its way: poll IsCompleted (from a sequence, with WaitUntil).
class ServicesInitialization {
public:
    bool IsCompleted() const { return completed_; }
    bool IsFaulted() const { return faulted_; }
    const std::string& Error() const { return error_; }

private:
    friend class GameServices;
    bool completed_ = false;
    bool faulted_ = false;
    std::string error_;
};

class GameServices {
public:
    // Completes in a later frame; fails (IsFaulted, with an Error text) when the service is set to.
    static std::shared_ptr<const ServicesInitialization> InitializeAsync();
    static bool IsInitialized();
};

// The configuration the client holds.
class RemoteConfigValues {
public:
    // Each gives `fallback` when the key is absent or holds another type. Numbers convert between
    // float and int only where nothing is lost (an int key reads as a float; 5.0 reads as the int 5,
    // 5.5 does not).
    bool GetBool(const std::string& key, bool fallback = false) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool HasKey(const std::string& key) const;
    std::vector<std::string> GetKeys() const;
    ConfigOrigin origin() const { return origin_; }
    const nlohmann::json& values() const { return values_; }

private:
    friend struct RemoteConfigAccess;
    nlohmann::json values_ = nlohmann::json::object();
    ConfigOrigin origin_ = ConfigOrigin::Default;
};

class RemoteConfig {
public:
    static SdkEvent<const ConfigResponse&>& FetchCompleted();
    // Asks for the configuration; the attribute records are the caller's own (plain records, here
    // carried to nobody).
    template <class UserAttributes, class AppAttributes>
    static void FetchConfigs(const UserAttributes&, const AppAttributes&) {
        RequestFetch();
    }
    static void RequestFetch();
    static const RemoteConfigValues& AppConfig();
};

// The simulated service and the client's surroundings (tests, the command line, scenario lines).
class RemoteConfigService {
public:
    // The file the service answers; empty: <assets root>/remote-config.json.
    static void SetServiceFile(const std::string& path);
    static const std::string& ServiceFile();
    // Where the client keeps its cache; empty: no cache.
    static void SetCacheFile(const std::string& path);
    static const std::string& CacheFile();

    // `remote KEY VALUE`, `remote KEY absent`, `remote clear`, `remote unreachable`.
    static void SetValue(const std::string& key, const nlohmann::json& value);
    static void RemoveKey(const std::string& key);
    static void Clear();
    static void SetUnreachable(bool unreachable);
    // What the service answers now.
    static nlohmann::json Answer();

    static void SetInitializationFails(bool fails);
    static void SetFetchLatency(double seconds);

    // The scenario lines' changes, for the next process of a scenario.
    static nlohmann::json ExportOverlay();
    static void ImportOverlay(const nlohmann::json& state);

    // Client and service back at their start (files too); answers on their way are dropped (tests).
    static void Reset();
};
