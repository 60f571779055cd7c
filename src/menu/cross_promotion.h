#pragma once
// The promotion tile: its direct children are the thumbnails, shown one at a time for
// `changeTime` seconds of real time each, in order and round again; a thumbnail's button opens
// the link set on it.
#include <string>

#include "platform/core/component.h"

class CrossPromotion : public Component {
public:
    float changeTime = 2.5f;

    void OnEnable() override;
    void OnDisable() override;
    Sequence CrossPromotionThumb();
    void OpenGameURL(std::string s);

    template <class V>
    void reflect(V& v) {
        v.field("changeTime", changeTime);
        v.method("OpenGameURL", &CrossPromotion::OpenGameURL);
    }
    BRAINROTS_COMPONENT(CrossPromotion)
};
