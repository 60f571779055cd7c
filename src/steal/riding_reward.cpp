#include "steal/riding_reward.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/player_ride_handler.h"
#include "steal/rewarded_offer.h"

BRAINROTS_REGISTER_COMPONENT(RidingReward)

void RidingReward::Awake() {
    Instance = this;
    mediation = FindObjectOfType<Ads_Manager>();
}

void RidingReward::GrantReward() { rewarded_offer::AskOnline(this, mediation, &RidingReward::Grant); }

void RidingReward::SetRideIndex(int index) { currentRideIndex = index; }

void RidingReward::Grant() {
    rewarded_offer::Show(Img, false);
    if (currentRideIndex < 0) {
        Log::Warning("No ride index set for RidingReward!");
        return;
    }
    // The index stays: the next press asks for the same ride until another ride zone is entered.
    if (PlayerRideHandler* rides = PlayerRideHandler::Instance.get()) rides->StartRide(currentRideIndex);
}
