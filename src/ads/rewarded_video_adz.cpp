/*
 * Asks the manager found in Awake for a rewarded video, with GiveReward as the callback; without a
 * manager or a network nothing is requested.
 */
#include "ads/rewarded_video_adz.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(RewardedVideoAdz)

void RewardedVideoAdz::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void RewardedVideoAdz::ShowRewarded() {
    if (!mediation || Application::internetReachability() == NetworkReachability::NotReachable) return;
    // Bound to this component, whose method runs as the reward.
    mediation->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &RewardedVideoAdz::GiveReward));
}

void RewardedVideoAdz::GiveReward() { Log::Info("Give Your Reward Here"); }
