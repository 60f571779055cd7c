#include "plant/plant_bullet.h"

#include <cmath>

#include "plant/brainrot_health.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

BRAINROTS_REGISTER_COMPONENT(PlantBullet)

void PlantBullet::Update() {
    // The target is a Ref: a destroyed one reads as none here, never as a dangling object.
    Transform* t = target.get();
    if (!t) {
        Destroy(gameObject());
        return;
    }
    Transform* self = transform();
    const Vector3 toTarget = t->position() - self->position();
    const float len = glm::length(toTarget);
    const Vector3 direction = len > 0.00001f ? toTarget / len : Vector3{0, 0, 0};
    const float step = (std::isfinite(speed) ? speed : 0.0f) * Time::deltaTime;
    self->set_position(self->position() + direction * step);
    if (len > 0.00001f) self->LookAt(t->position());
}

void PlantBullet::OnTriggerEnter(Collider& other) {
    if (spent_) return;
    GameObject* hit = other.gameObject();
    if (!hit || !hit->CompareTag("BuyBrainrot")) return;
    spent_ = true;
    if (BrainrotHealth* health = hit->GetComponent<BrainrotHealth>()) health->TakeDamage(damage);
    Destroy(gameObject());
}
