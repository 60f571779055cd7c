#pragma once
// One button of the inventory list: the name and the count of its stack.
#include "platform/core/component.h"
#include "platform/ui/ui.h"

class PlantButton : public Component {
public:
    Ref<Text> nameText;
    Ref<Text> counterText;

    template <class V>
    void reflect(V& v) {
        v.field("nameText", nameText);
        v.field("counterText", counterText);
    }
    BRAINROTS_COMPONENT(PlantButton)
};
