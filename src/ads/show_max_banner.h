#pragma once
// On a panel: while online, the small banner is asked for when the panel is enabled and hidden
// when it is disabled. Uses the live manager at each call.
#include "platform/core/component.h"

class Show_Max_Banner : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Show_Max_Banner)
};
