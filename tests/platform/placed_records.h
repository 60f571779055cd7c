// Small save records shared by the JSON record tests and the JSON record fuzzer.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace placed_records {

struct PlacedBrainrotData {
    int id = 0;
    Vector3 position{0, 0, 0};
    template <class V>
    void reflect(V& v) {
        v.field("id", id);
        v.field("position", position);
    }
};

struct PlacedBrainrotList {
    std::vector<PlacedBrainrotData> items;
    template <class V>
    void reflect(V& v) {
        v.field("items", items);
    }
};

}  // namespace placed_records
