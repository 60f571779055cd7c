#pragma once
// A close button's target: hides the panel it sits on.
#include "platform/core/component.h"

class PanelCloser : public Component {
public:
    void OnPress_Close();

    template <class V>
    void reflect(V& v) {
        v.method("OnPress_Close", &PanelCloser::OnPress_Close);
    }
    BRAINROTS_COMPONENT(PanelCloser)
};
