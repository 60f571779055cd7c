#pragma once
// The sprint pad's button: a rewarded video starts a full sprint boost.
#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class SpeedBoosterReward : public Component {
public:
    Ref<GameObject> Img;         // hidden when the reward comes, for the rest of the scene
    Ref<Ads_Manager> mediation;  // found when created

    void Awake() override;
    void GrantReward();

    template <class V>
    void reflect(V& v) {
        v.field("Img", Img);
        v.field("mediation", mediation);
        v.method("GrantReward", &SpeedBoosterReward::GrantReward);
    }
    BRAINROTS_COMPONENT(SpeedBoosterReward)

private:
    void Grant();
};
