#pragma once
// The conveyor: a pool of shop objects released one after another from the start point and moved
// in a straight line to the end point, then put back.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "steal/path_draw.h"

class BrainrotObjectMover : public Component {
public:
    std::vector<Ref<GameObject>> brainrotObjects;
    Ref<Transform> startPoint;
    Ref<Transform> endPoint;
    float speed = 2;
    float delayBetweenStarts = 2;
    Ref<PathDraw> pathDraw;

    void Start() override;

    template <class V>
    void reflect(V& v) {
        v.field("brainrotObjects", brainrotObjects);
        v.field("startPoint", startPoint);
        v.field("endPoint", endPoint);
        v.field("speed", speed);
        v.field("delayBetweenStarts", delayBetweenStarts);
        v.field("pathDraw", pathDraw);
    }
    BRAINROTS_COMPONENT(BrainrotObjectMover)

private:
    Sequence ReleaseCycle();
    Sequence Run(Ref<GameObject> object);
    bool MoveOn(GameObject& object);
};
