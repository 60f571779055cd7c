#pragma once
// On a panel: while online, an interstitial is asked for each time the panel is enabled. Uses
// the live manager at each call.
#include "platform/core/component.h"

class Show_Max_Interstitial : public Component {
public:
    void OnEnable() override;

    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Show_Max_Interstitial)
};
