#pragma once
// Cycles a picture through three images, two seconds of game time each, for as long as its
// object is shown; the next showing goes on with the image after the last one shown.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui.h"

class BGSwapper : public Component {
public:
    Ref<Image> bgImage;
    std::string bg1, bg2, bg3;  // sprites, in this order; an empty one shows no picture

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("bgImage", bgImage);
        v.field("bg1", bg1);
        v.field("bg2", bg2);
        v.field("bg3", bg3);
        v.field("bgList", bgList);
        v.field("currentIndex", currentIndex);
    }
    BRAINROTS_COMPONENT(BGSwapper)

private:
    Sequence SwapImages();

    std::vector<std::string> bgList;
    int currentIndex = 0;  // next image to show
};
