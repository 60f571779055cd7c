/*
 * Switches the player found at Awake to character 1 for a rewarded ad: GrantReward makes the
 * request and hands over Grant as its callback.
 */
#include "steal/girl_reward.h"

#include "platform/core/world.h"
#include "steal/player_controller.h"
#include "steal/rewarded_offer.h"

BRAINROTS_REGISTER_COMPONENT(GirlReward)

void GirlReward::Awake() {
    playerController = FindObjectOfType<PlayerController>();
    mediation = FindObjectOfType<Ads_Manager>();
}

void GirlReward::GrantReward() { rewarded_offer::AskOnline(this, mediation, &GirlReward::Grant); }

void GirlReward::Grant() {
    if (PlayerController* pc = playerController.get()) pc->ChangePlayerCharacter(1);
}
