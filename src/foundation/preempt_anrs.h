#pragma once
// Starts the native application-not-responding supervisor once the first scene runs, and lives
// for the whole run.
#include "platform/core/component.h"

class PreemptANRs : public Component {
public:
    void Start() override;
    void OnTestButtonClicked();

    template <class V>
    void reflect(V& v) {
        v.method("OnTestButtonClicked", &PreemptANRs::OnTestButtonClicked);
    }
    BRAINROTS_COMPONENT(PreemptANRs)
};
