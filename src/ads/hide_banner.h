#pragma once
// On a panel that must not sit under ads: both small banners (and, if asked, the medium
// rectangle) are hidden while the panel is enabled and asked for again when it is disabled.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class HideBanner : public Component {
public:
    enum class Pos { Center = 0, right = 1, left = 2 };

    Pos bannnerposition = Pos::Center;  // kept for the scene data; nothing reads it
    bool hideMedium = false;
    bool showMedium = false;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("bannnerposition", bannnerposition);
        v.field("hideMedium", hideMedium);
        v.field("showMedium", showMedium);
    }
    BRAINROTS_COMPONENT(HideBanner)

private:
    Ref<Ads_Manager> mediation;  // found at the last enable
};
BRAINROTS_ENUM(HideBanner::Pos, Center, right, left)
