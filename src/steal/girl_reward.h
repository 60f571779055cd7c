#pragma once
// The girl's button: a rewarded video switches the player to the second character model for the
// rest of the scene (nothing is stored).
#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlayerController;

class GirlReward : public Component {
public:
    Ref<GameObject> Img;
    Ref<PlayerController> playerController;  // the first one found when created
    Ref<Ads_Manager> mediation;              // found when created

    void Awake() override;
    void GrantReward();

    template <class V>
    void reflect(V& v) {
        v.field("Img", Img);
        v.field("playerController", playerController);
        v.field("mediation", mediation);
        v.method("GrantReward", &GirlReward::GrantReward);
    }
    BRAINROTS_COMPONENT(GirlReward)

private:
    void Grant();
};
