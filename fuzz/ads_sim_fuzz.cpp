// The simulated ad networks' settings file (assets/sim/ads.json): any text gives settings.
#include <string>

#include "fuzz_text.h"
#include "platform/ads_sdk/ad_network_sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AdsSimulator::Reset();
    AdsSimulator::UseSettingsText(std::string(fuzz::Text(data, size)), "fuzz");
    AdsSimulator::Settings(AdNetwork::Mediation);
    AdsSimulator::Settings(AdNetwork::Second);
    return 0;
}
