#pragma once
// Hides a set of other objects while its own object is shown, and shows them all again when it
// is hidden, whether or not they were visible before.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class ObjectOffOnEnable : public Component {
public:
    std::vector<Ref<GameObject>> objectToOff;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("objectToOff", objectToOff);
    }
    BRAINROTS_COMPONENT(ObjectOffOnEnable)

private:
    void SetAll(bool active);
    bool warned_ = false;
};
