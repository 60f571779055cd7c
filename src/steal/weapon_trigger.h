#pragma once
// Marks a "Weapon" zone with the number of the weapon it offers; the player's zones copy it into
// the manager's currentTriggeredWeapon.
#include "platform/core/component.h"

class WeaponTrigger : public Component {
public:
    int weaponId = 0;

    template <class V>
    void reflect(V& v) {
        v.field("weaponId", weaponId);
    }
    BRAINROTS_COMPONENT(WeaponTrigger)
};
