#pragma once
// A button's way to a rewarded video; its reward is only written to the log.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class RewardedVideoAdz : public Component {
public:
    void Awake() override;
    void ShowRewarded();
    void GiveReward();

    template <class V>
    void reflect(V& v) {
        v.method("ShowRewarded", &RewardedVideoAdz::ShowRewarded);
        v.method("GiveReward", &RewardedVideoAdz::GiveReward);
    }
    BRAINROTS_COMPONENT(RewardedVideoAdz)

private:
    Ref<Ads_Manager> mediation;
};
