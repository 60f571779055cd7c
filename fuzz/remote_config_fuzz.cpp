// The remote-configuration service's answer file and the client's cache: any text gives an answer
// (or none), never a crash.
#include "fuzz_text.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/device/device.h"
#include "platform/remote_config/remote_config.h"
#include "temp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    RemoteConfigService::Reset();
    RemoteConfigService::SetServiceFile(fuzz::WriteScratch("service.json", text));
    fuzz::Require(RemoteConfigService::Answer().is_object());

    // Offline, a fetch reads the cache at once.
    RemoteConfigService::Reset();
    RemoteConfigService::SetCacheFile(fuzz::WriteScratch("remote-config-cache.json", text));
    Device::SetReachability(NetworkReachability::NotReachable);
    RemoteConfig::RequestFetch();
    SimSchedule::Reset();
    Device::Reset();
    return 0;
}
