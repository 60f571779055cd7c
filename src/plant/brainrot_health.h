#pragma once
// The hit points of a brainrot in the plant scene (an object tagged "BuyBrainrot"). They come
// from the brainrot's catalogue entry and show on a bar and as "current / maximum" text; each hit
// flashes the model red and spawns a floating damage number. At 0 the brainrot is defeated: one
// of its kind goes into the player's inventory and the object is switched off. Whatever switches
// it on again starts a new life with full hit points and its own colours.
#include <string>
#include <vector>

#include "foundation/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

class BrainrotHealth : public Component {
public:
    int brainrotId = 0;
    Ref<GameObject> damagePopupPrefab;     // carries a DamagePopup; none = no damage numbers
    Ref<Transform> popupParent;            // screen overlay for the numbers; none = in the world
    BrainrotData* brainrotData = nullptr;  // a catalogue asset; loaded by id when not set
    float maxHealth = 100;
    float currentHealth = 100;
    Ref<Slider> healthSlider;
    Ref<Text> healthText;
    Color damageColor = Color::Red();
    float flashDuration = 0.2f;
    std::vector<Ref<MeshRenderer>> meshRenderers;    // this object's and its children's
    std::vector<std::vector<Color>> originalColors;  // per renderer without text, per material
    bool isFlashing = false;
    Ref<GameObject> hitEffect;
    Ref<GameObject> deathEffect;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // One hit of `damageAmount` hit points; a negative amount heals up to the maximum.
    void TakeDamage(float damageAmount);
    // The short number form of the health text: 1.5K, 2.5M, 999.
    static std::string FormatPrice(float value);
    // "current / maximum".
    std::string HealthText() const;

    template <class V>
    void reflect(V& v) {
        v.field("brainrotId", brainrotId);
        v.field("damagePopupPrefab", damagePopupPrefab);
        v.field("popupParent", popupParent);
        v.field("brainrotData", brainrotData);
        v.field("maxHealth", maxHealth);
        v.field("currentHealth", currentHealth);
        v.field("healthSlider", healthSlider);
        v.field("healthText", healthText);
        v.field("damageColor", damageColor);
        v.field("flashDuration", flashDuration);
        v.field("meshRenderers", meshRenderers);
        v.field("originalColors", originalColors);
        v.field("isFlashing", isFlashing);
        v.field("hitEffect", hitEffect);
        v.field("deathEffect", deathEffect);
        v.method("TakeDamage", &BrainrotHealth::TakeDamage);
    }
    BRAINROTS_COMPONENT(BrainrotHealth)

private:
    Sequence FlashRed();
    void SetColors(bool flash);
    void ShowHealth();
    void SpawnDamagePopup(float damageAmount);
    void Die();
    std::vector<bool> tinted_;  // per entry of meshRenderers: it had no text at creation
};
