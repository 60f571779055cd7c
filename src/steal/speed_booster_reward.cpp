/*
 * Links a rewarded video to the sprint boost: GrantReward only asks for the video, and Grant, its
 * reward callback, hides Img and activates the current SpeedBooster.
 */
#include "steal/speed_booster_reward.h"

#include "platform/core/world.h"
#include "steal/rewarded_offer.h"
#include "steal/speed_booster.h"

BRAINROTS_REGISTER_COMPONENT(SpeedBoosterReward)

void SpeedBoosterReward::Awake() { mediation = FindObjectOfType<Ads_Manager>(); }

void SpeedBoosterReward::GrantReward() { rewarded_offer::AskOnline(this, mediation, &SpeedBoosterReward::Grant); }

void SpeedBoosterReward::Grant() {
    rewarded_offer::Show(Img, false);
    if (SpeedBooster* booster = SpeedBooster::Instance.get()) booster->ActivateBoost();
}
