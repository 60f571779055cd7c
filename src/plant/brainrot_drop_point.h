#pragma once
// A spot on which one brainrot can be placed. Its object carries a trigger zone tagged
// "DropBrainrot".
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class BrainrotDropPoint : public Component {
public:
    bool isOccupied = false;
    Ref<GameObject> currentBrainrot;  // the placed brainrot standing on the point

    template <class V>
    void reflect(V& v) {
        v.field("isOccupied", isOccupied);
        v.field("currentBrainrot", currentBrainrot);
    }
    BRAINROTS_COMPONENT(BrainrotDropPoint)
};
