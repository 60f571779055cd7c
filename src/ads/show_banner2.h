#pragma once
// On a panel: asks for the small banner while the panel is enabled; unless told to leave it up,
// hides it again when the panel is disabled. The manager is looked up once, at creation.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class ShowBanner2 : public Component {
public:
    bool DontHide = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("DontHide", DontHide);
    }
    BRAINROTS_COMPONENT(ShowBanner2)

private:
    Ref<Ads_Manager> mediation;
};
