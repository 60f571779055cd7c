#pragma once
// The ride button: a rewarded video seats the player on the ride of the last ride zone entered
// (the player's "PlayerRide" zone sets currentRideIndex and shows Img again).
#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class RidingReward : public Component {
public:
    static inline Ref<RidingReward> Instance;  // the last one created

    Ref<GameObject> Img;         // hidden when the reward comes
    Ref<Ads_Manager> mediation;  // found when created
    int currentRideIndex = -1;   // the ride of the last ride zone entered; -1 before any

    void Awake() override;
    void GrantReward();
    void SetRideIndex(int index);

    template <class V>
    void reflect(V& v) {
        v.field("Img", Img);
        v.field("mediation", mediation);
        v.field("currentRideIndex", currentRideIndex);
        v.method("GrantReward", &RidingReward::GrantReward);
        v.method("SetRideIndex", &RidingReward::SetRideIndex);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(RidingReward)

private:
    void Grant();
};
