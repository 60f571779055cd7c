#pragma once
// On a panel: both small banners while the panel is enabled (asked for only if online at that
// moment), hidden when it is disabled. The manager is looked up once, at creation.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class BannerAdz : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(BannerAdz)

private:
    Ref<Ads_Manager> mediation;
};
