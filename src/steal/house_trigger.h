#pragma once
// The zone in front of a house: shows the rewarded unlock button while the house is locked.
#include "platform/core/component.h"

#include "steal/game_manager_steal.h"

class HouseTrigger : public Component {
public:
    int houseId = 0;
    Ref<GameManagerSteal> gm;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    template <class V>
    void reflect(V& v) {
        v.field("houseId", houseId);
        v.field("gm", gm);
    }
    BRAINROTS_COMPONENT(HouseTrigger)
};
