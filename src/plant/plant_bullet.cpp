#include "plant/plant_bullet.h"

#include <algorithm>
#include <cmath>

#include "plant/brainrot_health.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

BRAINROTS_REGISTER_COMPONENT(PlantBullet)

void PlantBullet::Update() {
    // The target is a Ref: a destroyed one reads as none here, never as a dangling object. A
    // defeated brainrot is only switched off; a bullet flying at it has nothing left to hit.
    Transform* t = target.get();
    age_ += Time::deltaTime;
    if (!t || !t->gameObject()->activeInHierarchy() || !(age_ < maxLifetime)) {
        Destroy(gameObject());
        return;
    }
    Transform* self = transform();
    const Vector3 toTarget = t->position() - self->position();
    const float len = glm::length(toTarget);
    // At its target's position for a physics step's time (so the contact test has run there):
    // no hit is coming.
    if (len <= 0.00001f) {
        if (arrivedAt_ < 0) arrivedAt_ = age_;
        if (age_ - arrivedAt_ >= Time::fixedDeltaTime) Destroy(gameObject());
        return;
    }
    arrivedAt_ = -1;
    const Vector3 direction = toTarget / len;
    // It stops at the target's position rather than passing it and turning back.
    const float step = std::min(len, (std::isfinite(speed) ? speed : 0.0f) * Time::deltaTime);
    self->set_position(self->position() + direction * step);
    self->LookAt(t->position());
}

void PlantBullet::OnTriggerEnter(Collider& other) {
    if (spent_) return;
    GameObject* hit = other.gameObject();
    if (!hit || !hit->CompareTag("BuyBrainrot")) return;
    spent_ = true;
    if (BrainrotHealth* health = hit->GetComponent<BrainrotHealth>()) health->TakeDamage(damage);
    Destroy(gameObject());
}
