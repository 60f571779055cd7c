#include "steal/brainrot_object_mover.h"

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "steal/path_draw.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotObjectMover)

void BrainrotObjectMover::Start() {
    for (auto& object : brainrotObjects) {
        if (!object) continue;
        if (startPoint) object->transform()->set_position(startPoint->position());
        object->SetActive(false);
    }
    StartCoroutine(ReleaseCycle());
}

Sequence BrainrotObjectMover::ReleaseCycle() {
    std::size_t index = 0;
    while (!brainrotObjects.empty()) {
        Ref<GameObject> object = brainrotObjects[index];
        if (object && startPoint) {
            object->transform()->set_position(startPoint->position());
            object->SetActive(true);
            StartCoroutine(Run(object));
        }
        co_await WaitForSeconds{delayBetweenStarts};
        index = (index + 1) % brainrotObjects.size();
    }
}

Sequence BrainrotObjectMover::Run(Ref<GameObject> object) {
    for (;;) {
        if (!object || !object->activeSelf() || !endPoint || !startPoint) co_return;
        if (MoveOn(*object)) co_return;
        co_await NextFrame{};
    }
}

// One frame of the ride (out of the sequence, so its numbers stay in registers rather than in
// the sequence's frame); true once it has arrived and is put back.
bool BrainrotObjectMover::MoveOn(GameObject& object) {
    Transform* t = object.transform();
    // The end stands still and the object is where this left it: transforms keep their world
    // positions until they move, so both readings are the ones of the frame before.
    const Vector3 end = endPoint->position();
    const Vector3 now = t->position();
    const Vector3 toEnd = end - now;
    const float distance = glm::length(toEnd);
    const float step = speed * Time::deltaTime;
    t->set_position(distance <= step ? end : now + toEnd * (step / distance));
    if (!(glm::length(end - t->position()) < 0.01f)) return false;
    object.SetActive(false);
    if (pathDraw) pathDraw->RemoveTarget();
    t->set_position(startPoint->position());
    return true;
}
