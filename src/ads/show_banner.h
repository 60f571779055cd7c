#pragma once
// On a panel: the small banner is up while the panel is enabled (and, if asked, the medium
// rectangle is put away); it goes when the panel is disabled.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class ShowBanner : public Component {
public:
    enum class Pos { Center = 0, right = 1, left = 2, Bottom = 3 };

    Pos bannnerposition = Pos::Center;  // kept for the scene data; nothing reads it
    bool Hidemediumbanner = false;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("bannnerposition", bannnerposition);
        v.field("Hidemediumbanner", Hidemediumbanner);
    }
    BRAINROTS_COMPONENT(ShowBanner)

private:
    Ref<Ads_Manager> mediation;  // found at the last enable
};
BRAINROTS_ENUM(ShowBanner::Pos, Center, right, left, Bottom)
