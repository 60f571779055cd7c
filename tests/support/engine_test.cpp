#include "support/engine_test.h"

#include <cmath>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/resources.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/remote_config/remote_config.h"
#include "platform/render/render.h"

void ResetEngine(const WorldSettings& settings) {
    World::Reset(settings);
    Log::ClearRecord();
    PreferenceStore::CloseDefault();
    Device::Reset();
    DeviceClock::Reset();
    Input::ResetAll();
    AudioPlayRecord::Clear();
    Resources::ClearCache();
    Analytics::Reset();
    AdsSimulator::Reset();
    SimSchedule::Reset();
    RemoteConfigService::Reset();
    RenderSettings::Reset();
    DynamicGI::Reset();
}

void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
}

void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

const TempFolder& EngineTest::Folder() {
    if (!folder_) folder_ = std::make_unique<TempFolder>();
    return *folder_;
}
