#pragma once
// Marks a "PlayerRide" zone with its ride number; the player's zones copy it into the riding
// reward's currentRideIndex.
#include "platform/core/component.h"

class EnvRide : public Component {
public:
    int rideIndex = 0;

    template <class V>
    void reflect(V& v) {
        v.field("rideIndex", rideIndex);
    }
    BRAINROTS_COMPONENT(EnvRide)
};
