#include "steal/brainrot_object_mover.h"

#include <cstdint>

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

namespace {
// A transform's world position, read again only when it or an ancestor moved or any parent
// changed since the last reading (what its version and the count of re-parentings tell).
struct PositionReading {
    Ref<Transform> of;
    std::uint64_t version = 0;
    std::uint64_t reparents = 0;
    Vector3 position{0, 0, 0};

    Vector3 Read(Transform* t) {
        const std::uint64_t v = t->version();
        if (of.get() != t || v != version || reparents != Transform::reparents) {
            if (of.get() != t) of = t;
            version = v;
            reparents = Transform::reparents;
            position = t->position();
        }
        return position;
    }
};
}  // namespace

Sequence BrainrotObjectMover::Run(Ref<GameObject> object) {
    // The end stands still and the object is where this left it, most frames: both readings
    // carry over from the frame before.
    PositionReading endAt, objectAt;
    for (;;) {
        if (!object || !object->activeSelf() || !endPoint || !startPoint) co_return;
        Transform* t = object->transform();
        const Vector3 end = endAt.Read(endPoint.get());
        const Vector3 now = objectAt.Read(t);
        const Vector3 toEnd = end - now;
        const float distance = glm::length(toEnd);
        const float step = speed * Time::deltaTime;
        t->set_position(distance <= step ? end : now + toEnd * (step / distance));
        if (glm::length(end - objectAt.Read(t)) < 0.01f) {
            object->SetActive(false);
            if (pathDraw) pathDraw->RemoveTarget();
            t->set_position(startPoint->position());
            co_return;
        }
        co_await NextFrame{};
    }
}
