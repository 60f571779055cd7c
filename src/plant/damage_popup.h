#pragma once
// A floating damage number ("-10"): it drifts upward at a slight random slant and fades out, then
// removes itself. It lives on the screen overlay (anchored position in pixels) or in the world.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui.h"

class DamagePopup : public Component {
public:
    float floatSpeed = 40;             // units per second
    float fadeSpeed = 2;               // alpha per second
    float randomMoveStrength = 30;     // largest sideways part of the drift, before it is made unit
    Ref<Text> textMesh;                // its text, found at creation
    Color textColor = Color::White();  // the text's colour at creation, then fading
    Vector2 moveDirection{0, 1};       // unit drift, chosen at creation
    Ref<Transform> rectTransform;      // the rectangle it moves (its own transform)

    void Awake() override;
    void Update() override;

    // Shows "-<amount>", the amount rounded to a whole number (a half goes to the even one).
    void Setup(float damageAmount);
    // The text Setup shows for an amount.
    static std::string DamageText(float damageAmount);

    template <class V>
    void reflect(V& v) {
        v.field("floatSpeed", floatSpeed);
        v.field("fadeSpeed", fadeSpeed);
        v.field("randomMoveStrength", randomMoveStrength);
        v.field("textMesh", textMesh);
        v.field("textColor", textColor);
        v.field("moveDirection", moveDirection);
        v.field("rectTransform", rectTransform);
        v.method("Setup", &DamagePopup::Setup);
    }
    BRAINROTS_COMPONENT(DamagePopup)
};
