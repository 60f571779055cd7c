#pragma once
// The stand zone's reward button: a rewarded video counts one video for the ad stand in whose
// zone the player stands when the reward comes.
#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class ToyGift : public Component {
public:
    Ref<GameObject> Img;         // hidden when the reward comes, for the rest of the scene
    Ref<Ads_Manager> mediation;  // found when created

    void Awake() override;
    void GrantReward();

    template <class V>
    void reflect(V& v) {
        v.field("Img", Img);
        v.field("mediation", mediation);
        v.method("GrantReward", &ToyGift::GrantReward);
    }
    BRAINROTS_COMPONENT(ToyGift)

private:
    void Grant();
};
