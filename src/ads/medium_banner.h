#pragma once
// On a panel: the medium rectangle is up while the panel is enabled. What its next disable does
// is set by two one-shot flags: leave the rectangle up (showOnDisable) and then put it away
// (hideOnDisable); without them the disable hides it.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class MediumBanner : public Component {
public:
    bool showOnDisable = false;
    bool hideOnDisable = false;
    bool customPos = false;  // kept for the scene data; nothing reads it

    void OnEnable() override;
    void OnDisable() override;
    // For buttons: hides the medium rectangle (not the small banner).
    void HideSmallBanner();

    template <class V>
    void reflect(V& v) {
        v.field("showOnDisable", showOnDisable);
        v.field("hideOnDisable", hideOnDisable);
        v.field("customPos", customPos);
        v.method("HideSmallBanner", &MediumBanner::HideSmallBanner);
    }
    BRAINROTS_COMPONENT(MediumBanner)

private:
    Ref<Ads_Manager> mediation;  // found at the last enable
};
