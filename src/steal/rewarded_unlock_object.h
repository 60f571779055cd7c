#pragma once
// An ad stand: a brainrot that becomes the player's after `requiredAdsToWatch` rewarded videos.
// The count is kept under "WatchedAds_" + the stand object's name and flushed after every video,
// so it may be gathered over several visits; once it is full the brainrot walks from the stand
// to a free slot of the player's house and the stand goes away for the rest of the scene (at the
// next start of the scene a full count sends it again).
#include <string>

#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

class GameManagerSteal;

class RewardedUnlockObject : public Component {
public:
    int requiredAdsToWatch = 3;
    int watchedAdsCount = 0;
    int id = 0;  // the brainrot: its walking model in GameManagerSteal.playerPurchasedBrainlet
    std::string saveKey;
    Ref<Text> currentVideoValue;  // "count / requirement"
    Ref<GameManagerSteal> gameManagerSteal;
    Ref<Ads_Manager> mediation;

    void Awake() override;
    void Start() override;
    void On_GetBrainrot();
    // The stand's reward: one more video counted (also ToyGift's reward).
    void OnRewardedWatched();

    template <class V>
    void reflect(V& v) {
        v.field("requiredAdsToWatch", requiredAdsToWatch);
        v.field("watchedAdsCount", watchedAdsCount);
        v.field("id", id);
        v.field("saveKey", saveKey);
        v.field("currentVideoValue", currentVideoValue);
        v.field("gameManagerSteal", gameManagerSteal);
        v.field("mediation", mediation);
        v.method("On_GetBrainrot", &RewardedUnlockObject::On_GetBrainrot);
        v.method("OnRewardedWatched", &RewardedUnlockObject::OnRewardedWatched);
    }
    BRAINROTS_COMPONENT(RewardedUnlockObject)

private:
    void UnlockObject();
    void ShowCount();
};
