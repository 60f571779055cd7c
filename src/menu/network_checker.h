#pragma once
// Shows the no-network panel while the device has no internet connection, checking every
// `checkInterval` seconds of game time.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class NetworkChecker : public Component {
public:
    Ref<GameObject> noNetworkPanel;  // optional
    float checkInterval = 1.0f;
    float timer = 0.0f;

    void Start() override;
    void Update() override;
    void CheckNetwork();

    template <class V>
    void reflect(V& v) {
        v.field("noNetworkPanel", noNetworkPanel);
        v.field("checkInterval", checkInterval);
        v.field("timer", timer);
        v.method("CheckNetwork", &NetworkChecker::CheckNetwork);
    }
    BRAINROTS_COMPONENT(NetworkChecker)

private:
    bool warnedInterval_ = false;
};
