#pragma once
// Between the simulated network and the two SDK simulators only.
namespace ads_sdk_detail {
void ResetMediation();
void ResetSecondNetwork();
}  // namespace ads_sdk_detail
