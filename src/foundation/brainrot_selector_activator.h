#pragma once
// Shows the model variant of a brainrot object that fits the selected game mode: variant m in
// steal modes 0 and 1, a random one in mode 2, variant 0 in plant mode (3).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class BrainrotSelectorActivator : public Component {
public:
    int currentActiveObject = -1;
    std::vector<Ref<GameObject>> brainRotObject;

    void OnEnable() override;
    // Forces variant `index`, in mode 2 only.
    void ObjectActivator(int index);

    template <class V>
    void reflect(V& v) {
        v.field("currentActiveObject", currentActiveObject);
        v.field("brainRotObject", brainRotObject);
        v.method("ObjectActivator", &BrainrotSelectorActivator::ObjectActivator);
    }
    BRAINROTS_COMPONENT(BrainrotSelectorActivator)

private:
    // Hides every model and shows model `index` (model 0, with a warning, when there is none).
    void ShowOnly(int index, int mode);
};
