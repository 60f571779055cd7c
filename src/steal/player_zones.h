#pragma once
// The zones the player's character walks into in the steal scene, on the player object: the shop
// zone of a brainrot for sale and the zone of an owned brainrot. It sets the manager's current
// targets and shows their buttons. It stands in for the player's full controller, which takes
// over these zones and the others (stealing, doors, rewards) when it joins the scene.
#include "platform/core/component.h"

class PlayerZones : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(PlayerZones)
};
