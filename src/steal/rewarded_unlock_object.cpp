#include "steal/rewarded_unlock_object.h"

#include <climits>

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"

BRAINROTS_REGISTER_COMPONENT(RewardedUnlockObject)

void RewardedUnlockObject::Awake() { mediation = FindObjectOfType<Ads_Manager>(); }

// The manager starts before every other component of the scene (its execution order), so a full
// count here reserves its slot only after the house contents have taken theirs.
void RewardedUnlockObject::Start() {
    gameManagerSteal = GameManagerSteal::instance;
    saveKey = "WatchedAds_" + gameObject()->name;
    watchedAdsCount = PreferenceStore::GetInt(saveKey, 0);
    ShowCount();
    if (watchedAdsCount >= requiredAdsToWatch) UnlockObject();
}

void RewardedUnlockObject::ShowCount() {
    if (currentVideoValue)
        currentVideoValue->text = std::to_string(watchedAdsCount) + " / " + std::to_string(requiredAdsToWatch);
}

void RewardedUnlockObject::On_GetBrainrot() {
    // Only asks whether a slot is free: the slot is reserved by the unlock.
    const GameManagerSteal* gm = gameManagerSteal.get();
    const House* house = gm ? gm->playerHouse.get() : nullptr;
    Ads_Manager* ads = mediation.get();
    if (!house || !house->HasFreePoint() || !ads) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &RewardedUnlockObject::OnRewardedWatched));
}

void RewardedUnlockObject::OnRewardedWatched() {
    if (watchedAdsCount < INT_MAX) ++watchedAdsCount;
    PreferenceStore::SetInt(saveKey, watchedAdsCount);
    PreferenceStore::Save();
    Log::Info(gameObject()->name + " Ads Watched: " + std::to_string(watchedAdsCount));
    if (watchedAdsCount >= requiredAdsToWatch) UnlockObject();
    ShowCount();
}

void RewardedUnlockObject::UnlockObject() {
    GameManagerSteal* gm = gameManagerSteal.get();
    if (!gm) {
        Log::Warning(gameObject()->name + ": no GameManagerSteal, nothing unlocked");
        return;
    }
    if (gm->SendRewardedWalker(id, *transform())) {
        gameObject()->SetActive(false);
        if (currentVideoValue) currentVideoValue->gameObject()->SetActive(false);
        // The stand's zone is gone with it, but its leave arrives only at the next physics step:
        // until then the reward button would still count videos for a stand already paid for.
        if (const BrainletForPurchase* mine = GetComponent<BrainletForPurchase>();
            mine && gm->currentBrainlet.get() == mine) {
            if (gm->rewardButton) gm->rewardButton->SetActive(false);
            gm->currentBrainlet = nullptr;
            gm->currenttriggeredBrainrot = -1;
        }
    } else if (!gm->HasWalkingModel(id)) {
        return;
    }
    Log::Info(gameObject()->name + " unlocked!");
}
