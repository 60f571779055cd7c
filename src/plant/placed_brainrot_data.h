#pragma once
// One brainrot placed on a drop point, as the "PlacedBrainrots" save keeps it: the catalogue id
// and the world position of the drop point (not of the brainrot).
#include "platform/core/math.h"

struct PlacedBrainrotData {
    int id = 0;
    Vector3 position{0, 0, 0};

    template <class V>
    void reflect(V& v) {
        v.field("id", id);
        v.field("position", position);
    }
};
