/*
 * Finds targets through the world's tag search and turns an object toward one by blending
 * rotations a little per call.
 */
#include "plant/plant_aim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace plant_aim {

Transform* FindTarget(const Vector3& from, const std::string& tag, float range) {
    GameObject* go = World::Get().FindNearestTagged(tag, from, range);
    return go ? go->transform() : nullptr;
}

void RotateTowardTarget(Transform& self, const Transform& target, float baseXRotation, float rotationSpeed, float dt) {
    Vector3 offset = target.position() - self.position();
    offset.y = 0;
    // Compares the squared distance, so anything nearer than about 0.03 units has no usable
    // heading.
    if (!(offset.x * offset.x + offset.z * offset.z > 0.001f)) return;
    // With x first, +z is 0 and +x is 90; -x gives -90, which becomes 270.
    float heading = glm::degrees(std::atan2(offset.x, offset.z));
    if (heading < 0) heading += 360;
    const Quaternion wanted = QuaternionFromEuler({baseXRotation, heading, 0});
    float t = dt * rotationSpeed;
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    Quaternion from = self.rotation();
    // The blend takes the short way round.
    Quaternion to = glm::dot(from, wanted) < 0 ? -wanted : wanted;
    self.set_rotation(glm::normalize(from * (1 - t) + to * t));
}

}  // namespace plant_aim
