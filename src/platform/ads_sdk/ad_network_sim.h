#pragma once
// The simulated ad network behind both ad SDKs (MediationSdk, SecondNetworkSdk): for each format
// and network a fill rate, a load latency, the error code of an unfilled load, the time a
// full-screen ad stays up and the revenue of one impression; and the screen on which full-screen
// ads are shown.
//
// Settings come from <assets root>/sim/ads.json (read on first use; a missing or malformed file,
// or a bad value, logs a warning and keeps the built-in value). Tests and the scenario lines
// (`ads fill ...`, `ads fail-next ...`, `ads length ...`, `ads close`) change them through the
// controls below; those changes belong to the outside world and are exported for the next
// process of a scenario.
//
// Full-screen ads stack: the ad shown last is on top and is the one that plays. It stays up for
// its length of unscaled time, then closes by itself (a rewarded one reports its reward first);
// the one under it, if any, then plays its own length.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/reflect.h"

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
BRAINROTS_ENUM(AdFormat, Banner, MRec, Interstitial, Rewarded, AppOpen)

enum class AdNetwork { Mediation, Second };
BRAINROTS_ENUM(AdNetwork, Mediation, Second)

// "banner", "mrec", "interstitial", "rewarded", "appopen": the words of ads.json and the scenario lines.
const char* AdFormatWord(AdFormat format);

struct SimFormatSettings {
    double fill = 1;       // probability 0..1 that a load fills
    double latency = 0.5;  // seconds a load takes
    int noFillCode = 0;    // error code of a load that does not fill
    std::string noFillMessage;
    double length = 5;   // full-screen: seconds on screen before it closes by itself
    double revenue = 0;  // per impression, in the network's currency
    double refresh = 0;  // banners: seconds from one load to the next, 0 = never
};

struct SimAdapterSettings {
    std::string name;
    bool ready = true;
    std::string description;
};

struct SimNetworkSettings {
    std::string networkName;  // the network that fills the ads
    std::string currency = "USD";
    double initSeconds = 0.2;  // from initialisation to the ready report
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    std::vector<SimAdapterSettings> adapters;  // the second network's initialisation report
    SimFormatSettings formats[5];
    const SimFormatSettings& Of(AdFormat f) const { return formats[static_cast<int>(f)]; }
};

// One full-screen ad as the screen sees it.
struct ScreenAd {
    AdNetwork network = AdNetwork::Mediation;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double length = 0;
    // Called on the main thread, never inside the caller's call: completed = it played its length.
    std::function<void(bool completed)> onClose;
    std::function<void()> onClick;
};

class AdsSimulator {
public:
    // ---- settings ----
    static const SimNetworkSettings& Settings(AdNetwork network);
    // Replaces the settings by those of this JSON text (tests); problems are logged as warnings.
    static void UseSettingsText(const std::string& text, const std::string& origin = "settings");

    // ---- what the SDK simulators ask ----
    struct LoadOutcome {
        bool filled = false;
        int code = 0;  // when not filled
        std::string message;
    };
    // Decides a load that starts now (consumes a pending `fail-next`, else rolls the fill rate).
    static LoadOutcome DecideLoad(AdFormat format, AdNetwork network);
    static double Latency(AdFormat format, AdNetwork network);
    static double Length(AdFormat format, AdNetwork network);
    static double Revenue(AdFormat format, AdNetwork network);
    // A pending `show-fails-next` code, consumed.
    static std::optional<int> TakeShowFailure(AdFormat format, AdNetwork network);
    static bool Online();

    // Puts a full-screen ad on top of the screen; it starts playing its length at once.
    static void PushOnScreen(ScreenAd ad);
    // Whether a full-screen ad of this network is on the screen (on top or under another).
    static bool OnScreen(AdNetwork network);

    // ---- controls (tests, scenario lines) ----
    // nullopt network: both networks.
    static void SetFill(AdFormat format, std::optional<AdNetwork> network, double probability);
    static void SetLatency(AdFormat format, std::optional<AdNetwork> network, double seconds);
    // Every full-screen format of both networks.
    static void SetLength(double seconds);
    // The next load (the next show) of the format on that network fails with `code`; several
    // lines queue up. Both networks: the next one of each.
    static void FailNextLoad(AdFormat format, std::optional<AdNetwork> network, int code);
    static void FailNextShow(AdFormat format, std::optional<AdNetwork> network, int code);
    // Closes the ad on top now (a rewarded one gives no reward); its events follow in a later
    // frame. False when no full-screen ad is up.
    static bool CloseShownAd();
    // The player taps the ad on top. False when none is up.
    static bool ClickShownAd();
    // What is on the screen, bottom first.
    struct ShownAdInfo {
        AdNetwork network;
        AdFormat format;
        std::string adUnitId;
        double remaining = 0;  // seconds until it closes by itself (the top one plays)
    };
    static std::vector<ShownAdInfo> ShownAds();

    // The controls' changes (not the file's settings), for the next process of a scenario.
    static nlohmann::json ExportOverrides();
    static void ImportOverrides(const nlohmann::json& state);

    // Forgets everything: settings are read again, controls and the screen are cleared, both SDKs
    // are back at their start (no handler attached, nothing loaded), and every answer still on
    // its way is dropped (tests).
    static void Reset();
    // Bumped by Reset: answers scheduled before it compare and drop themselves.
    static std::uint64_t Generation();
};
