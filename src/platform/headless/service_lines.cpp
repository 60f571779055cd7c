/*
 * Carries out the scenario lines that steer the remote-configuration service and the simulated ad
 * network, and moves the state they leave behind from one process to another. RunServiceLine picks
 * a handler by the type held in the command and forwards its values to the static calls of
 * RemoteConfigService or AdsSimulator. No state is kept here: export and import go through the
 * same two services, which own it.
 */
#include "platform/headless/service_lines.h"

#include <cmath>
#include <limits>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/headless/overloaded.h"
#include "platform/remote_config/remote_config.h"

namespace {

AdFormat Format(ScenarioAdFormat f) {
    switch (f) {
        case ScenarioAdFormat::Rewarded: return AdFormat::Rewarded;
        case ScenarioAdFormat::Interstitial: return AdFormat::Interstitial;
        case ScenarioAdFormat::Banner: return AdFormat::Banner;
        case ScenarioAdFormat::Mrec: return AdFormat::MRec;
        case ScenarioAdFormat::AppOpen: return AdFormat::AppOpen;
    }
    return AdFormat::Rewarded;
}

// Both becomes nullopt, which is how the simulator calls are told that no single network was
// named.
std::optional<AdNetwork> Network(ScenarioAdNetwork n) {
    switch (n) {
        case ScenarioAdNetwork::Both: return std::nullopt;
        case ScenarioAdNetwork::Mediation: return AdNetwork::Mediation;
        case ScenarioAdNetwork::Second: return AdNetwork::Second;
    }
    return std::nullopt;
}

// `5` is an integer for the service, `5.0` and `0.5` are floats.
nlohmann::json RemoteValue(const RemoteValueLine& l) {
    // The bool is tried first; after that the value has to be a double, because std::get throws
    // for another alternative.
    if (const bool* b = std::get_if<bool>(&l.value)) return *b;
    const double d = std::get<double>(l.value);
    const bool written = l.text.find_first_of(".eE") == std::string::npos;
    // The source text decides between values that are equal as doubles: `5` holds no point or
    // exponent and goes out as the integer 5, while `5.0` and `5e0` stay doubles. The 9.0e15 limit
    // lies just under 2^53, so a whole number that passes converts to int64 without loss.
    if (written && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    return d;
}

}  // namespace

std::optional<std::string> RunServiceLine(const ScenarioCommand& command) {
    using Result = std::optional<std::string>;
    // The generic lambda at the end takes the command types without a handler of their own and
    // answers nullopt, so the caller can tell "not a service line" from the empty string of
    // success. A new service line needs its own lambda, or it falls through to that one unnoticed.
    return std::visit(Overloaded{
                          [](const RemoteValueLine& l) -> Result {
                              RemoteConfigService::SetValue(l.key, RemoteValue(l));
                              return "";
                          },
                          [](const RemoteAbsentLine& l) -> Result {
                              RemoteConfigService::RemoveKey(l.key);
                              return "";
                          },
                          [](const RemoteClearLine&) -> Result {
                              RemoteConfigService::Clear();
                              return "";
                          },
                          [](const RemoteUnreachableLine&) -> Result {
                              RemoteConfigService::SetUnreachable(true);
                              return "";
                          },
                          [](const AdsFillLine& l) -> Result {
                              AdsSimulator::SetFill(Format(l.format), Network(l.network), l.probability);
                              return "";
                          },
                          [](const AdsFailNextLine& l) -> Result {
                              AdsSimulator::FailNextLoad(Format(l.format), Network(l.network), l.code);
                              return "";
                          },
                          [](const AdsShowFailsNextLine& l) -> Result {
                              AdsSimulator::FailNextShow(Format(l.format), Network(l.network), l.code);
                              return "";
                          },
                          [](const AdsLatencyLine& l) -> Result {
                              AdsSimulator::SetLatency(Format(l.format), Network(l.network), l.seconds);
                              return "";
                          },
                          [](const AdsLengthLine& l) -> Result {
                              AdsSimulator::SetLength(l.seconds);
                              return "";
                          },
                          [](const AdsCloseLine&) -> Result {
                              if (AdsSimulator::CloseShownAd()) return "";
                              return "no full-screen ad on the screen";
                          },
                          [](const auto&) -> Result { return std::nullopt; },
                      },
                      command);
}

nlohmann::json ExportServiceState() {
    nlohmann::json j;
    j["remote"] = RemoteConfigService::ExportOverlay();
    j["ads"] = AdsSimulator::ExportOverrides();
    return j;
}

void ImportServiceState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    // A missing key leaves that service as it is, so a state holding just "ads" does not touch the
    // remote overlay.
    if (auto it = state.find("remote"); it != state.end()) RemoteConfigService::ImportOverlay(*it);
    if (auto it = state.find("ads"); it != state.end()) AdsSimulator::ImportOverrides(*it);
}
