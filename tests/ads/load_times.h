// For the ad tests: the game times of the next load requests of a format, frame by frame.
#pragma once

#include <vector>

#include "platform/ads_sdk/mediation_sdk.h"
#include "platform/core/world.h"

inline std::vector<double> RecordLoadTimes(AdFormat format, std::size_t count, int maxFrames = 60 * 200) {
    std::vector<double> loads;
    int seen = MediationSdk::LoadRequests(format);
    for (int frame = 0; frame < maxFrames && loads.size() < count; ++frame) {
        World::Get().Frame(1.0f / 60.0f);
        const int now = MediationSdk::LoadRequests(format);
        if (now != seen) loads.push_back(Time::time);
        seen = now;
    }
    return loads;
}
