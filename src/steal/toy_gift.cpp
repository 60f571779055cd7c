#include "steal/toy_gift.h"

#include "platform/core/world.h"
#include "steal/game_manager_steal.h"
#include "steal/rewarded_offer.h"
#include "steal/rewarded_unlock_object.h"

BRAINROTS_REGISTER_COMPONENT(ToyGift)

void ToyGift::Awake() { mediation = FindObjectOfType<Ads_Manager>(); }

void ToyGift::GrantReward() { rewarded_offer::AskOnline(this, mediation, &ToyGift::Grant); }

void ToyGift::Grant() {
    rewarded_offer::Show(Img, false);
    // The stand of the zone the player is in now; none once they have left it.
    GameManagerSteal* gm = GameManagerSteal::instance.get();
    BrainletForPurchase* at = gm ? gm->currentBrainlet.get() : nullptr;
    if (RewardedUnlockObject* stand = at ? at->GetComponent<RewardedUnlockObject>() : nullptr)
        stand->OnRewardedWatched();
}
