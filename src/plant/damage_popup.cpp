#include "plant/damage_popup.h"

#include <cmath>
#include <cstdio>

#include "platform/core/random.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(DamagePopup)

void DamagePopup::Awake() {
    if (!textMesh) textMesh = GetComponentInChildren<Text>(true);
    if (!rectTransform) rectTransform = transform();
    if (Text* t = textMesh.get()) textColor = t->color;

    const float strength = std::isfinite(randomMoveStrength) ? randomMoveStrength : 0.0f;
    const Vector2 d{Random::Range(-strength, strength), Random::Range(60.0f, 100.0f)};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    moveDirection = len > 0.00001f ? d / len : Vector2{0, 0};
}

std::string DamagePopup::DamageText(float damageAmount) {
    // rint rounds with the current mode: to nearest, a half to the even neighbour.
    double whole = std::isfinite(damageAmount) ? std::rint(static_cast<double>(damageAmount)) : 0.0;
    if (whole == 0) whole = 0;  // no "-0" from a small negative amount
    char buf[64];
    std::snprintf(buf, sizeof buf, "-%.0f", whole);
    return buf;
}

void DamagePopup::Setup(float damageAmount) {
    if (Text* t = textMesh.get()) t->text = DamageText(damageAmount);
}

void DamagePopup::Update() {
    const float dt = Time::deltaTime;
    if (Transform* r = rectTransform.get()) {
        const float step = (std::isfinite(floatSpeed) ? floatSpeed : 0.0f) * dt;
        const Vector3 p = r->localPosition();
        r->set_localPosition({p.x + moveDirection.x * step, p.y + moveDirection.y * step, p.z});
    }
    // A fade speed that is not a number would leave the number on screen for ever: fade at 2.
    const float fade = std::isfinite(fadeSpeed) ? fadeSpeed : 2.0f;
    textColor.a -= fade * dt;
    if (Text* t = textMesh.get()) t->color = textColor;
    if (textColor.a <= 0) Destroy(gameObject());
}
