/*
 * Runs the life cycle of a brainrot's hit points. Awake settles the maximum and captures renderers
 * and colours; OnEnable builds on both to start a full life. TakeDamage lowers the current value,
 * refreshes the display, starts the flash, spawns the number and, at 0, hands over to Die, which
 * switches the object off until something enables it again.
 */
#include "plant/brainrot_health.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/brainrot_data.h"
#include "plant/damage_popup.h"
#include "plant/player_inventory.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotHealth)

namespace {

// A renderer that draws a world text (a label on the model) is never tinted.
bool CarriesText(const MeshRenderer* r) { return r && r->gameObject()->GetComponent<Text>() != nullptr; }

// "0.#": at most one decimal digit, rounded half away from zero, no trailing ".0".
std::string OneDecimal(double v) {
    // Rounding comes before the whole-number test, so 1.25 gives "1.3" and 1.98 gives "2", not
    // "2.0".
    const double r = std::round(v * 10) / 10;
    char buf[64];
    if (r == std::floor(r)) std::snprintf(buf, sizeof buf, "%.0f", r);
    else std::snprintf(buf, sizeof buf, "%.1f", r);
    return buf;
}

}  // namespace

std::string BrainrotHealth::FormatPrice(float value) {
    if (!std::isfinite(value)) return "0";
    const double v = value;
    // The larger unit is tested first: 2500000 becomes 2.5 and "M", 1500 becomes 1.5 and "K".
    // Negative values fail both tests and print as whole numbers.
    if (v >= 1000000) return OneDecimal(v / 1000000) + "M";
    if (v >= 1000) return OneDecimal(v / 1000) + "K";
    char buf[64];
    double whole = std::round(v);
    // Rounding -0.3 gives negative zero, which would print as "-0"; it compares equal to 0, so
    // this assignment drops the sign.
    if (whole == 0) whole = 0;
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

std::string BrainrotHealth::HealthText() const { return FormatPrice(currentHealth) + " / " + FormatPrice(maxHealth); }

void BrainrotHealth::Awake() {
    // An entry that is already set wins; the id is looked up only without one.
    if (!brainrotData) {
        brainrotData = BrainrotData::Load(brainrotId);
        if (!brainrotData) Log::Warning("⚠️ BrainrotData not found for: " + std::to_string(brainrotId));
    }
    // Without an entry the brainrot keeps the hit points set on it; a maximum that is not a
    // number or below 0 would make every bar and text meaningless, so it falls back to 100.
    if (brainrotData) maxHealth = brainrotData->brainletHealth;
    if (!std::isfinite(maxHealth) || maxHealth < 0) {
        Log::Warning("BrainrotHealth on " + gameObject()->name + ": hit points " + std::to_string(maxHealth) +
                     " are not usable; 100 instead");
        maxHealth = 100;
    }

    // meshRenderers and tinted_ share one index, while originalColors has entries only for tinted
    // renderers. For a body, a text label and an arm, tinted_ is true, false, true and the arm's
    // colours sit at index 1, not 2.
    meshRenderers.clear();
    originalColors.clear();
    tinted_.clear();
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) {
        meshRenderers.emplace_back(r);
        tinted_.push_back(!CarriesText(r));
        if (!tinted_.back()) continue;
        std::vector<Color> colors;
        // An empty material slot still gets a colour, so that the colour index stays equal to the
        // material index.
        for (Material* m : r->materials()) colors.push_back(m ? m->color() : Color::White());
        originalColors.push_back(std::move(colors));
    }
}

void BrainrotHealth::OnEnable() {
    currentHealth = maxHealth;
    if (Slider* s = healthSlider.get()) {
        s->set_maxValue(maxHealth);
        s->SetValue(maxHealth);
    }
    if (Text* t = healthText.get()) t->text = HealthText();
    // A killing hit can switch the object off in the middle of a flash. Without this reset the new
    // life could start red, and an isFlashing left true would block every later flash.
    SetColors(false);
    isFlashing = false;
}

void BrainrotHealth::SetColors(bool flash) {
    std::size_t k = 0;  // index among the renderers without text, as captured
    for (std::size_t i = 0; i < meshRenderers.size() && i < tinted_.size(); ++i) {
        if (!tinted_[i]) continue;
        MeshRenderer* r = meshRenderers[i].get();
        if (!r) {
            // Destroyed since creation: it still holds its place among the captured colours.
            ++k;
            continue;
        }
        const std::vector<Material*> materials = r->materials();
        // When restoring, a material beyond the captured ones has no stored colour and is left as
        // it is.
        for (std::size_t j = 0; j < materials.size(); ++j) {
            if (!materials[j]) continue;
            if (flash) materials[j]->set_color(damageColor);
            else if (k < originalColors.size() && j < originalColors[k].size())
                materials[j]->set_color(originalColors[k][j]);
        }
        ++k;
    }
}

void BrainrotHealth::ShowHealth() {
    if (Slider* s = healthSlider.get()) s->SetValue(currentHealth);
    if (Text* t = healthText.get()) t->text = HealthText();
}

void BrainrotHealth::TakeDamage(float damageAmount) {
    if (std::isnan(damageAmount)) {
        Log::Warning("BrainrotHealth on " + gameObject()->name + ": damage that is not a number is ignored");
        return;
    }
    // A late hit of the physics step that already defeated this brainrot finds it switched off.
    if (!gameObject()->activeInHierarchy()) return;

    // Switching the effect off first makes each hit switch it on anew, even when it is still on
    // from the hit before.
    if (GameObject* fx = hitEffect.get()) {
        fx->SetActive(false);
        fx->SetActive(true);
    }
    const float lowered = currentHealth - damageAmount;
    // With a maximum of 100, a hit of 10 at 4 stops at 0, and -30 at 90 stops at 100. NaN has to
    // be caught here because clamp would pass it through and the test for death below would never
    // hold. The clamp also needs a maximum of at least 0, which Awake sees to.
    currentHealth = std::isnan(lowered) ? 0.0f : std::clamp(lowered, 0.0f, maxHealth);
    ShowHealth();
    // A hit during a flash does not extend it; the colours return flashDuration after the hit that
    // started it.
    if (!isFlashing) StartCoroutine(FlashRed());
    SpawnDamagePopup(damageAmount);
    // Death comes last, because it switches off the object that the flash and the damage number
    // start from.
    if (currentHealth <= 0) Die();
}

Sequence BrainrotHealth::FlashRed() {
    isFlashing = true;
    SetColors(true);
    co_await WaitForSeconds{std::isfinite(flashDuration) ? flashDuration : 0.0f};
    SetColors(false);
    isFlashing = false;
}

void BrainrotHealth::SpawnDamagePopup(float damageAmount) {
    GameObject* prefab = damagePopupPrefab.get();
    if (!prefab) return;
    const Vector3 point = transform()->position() + Vector3{0, 0.1f, 0};
    GameObject* popup = nullptr;
    if (Transform* overlay = popupParent.get()) {
        popup = Instantiate(prefab, overlay);
        if (!popup) return;
        Camera* cam = Camera::main();
        // The overlay works in screen coordinates, so the world point is projected first. Without
        // a camera the number stays where it was created.
        if (cam) popup->transform()->set_position(cam->WorldToScreenPoint(point));
        else Log::Warning("BrainrotHealth: no main camera to place a damage number on the screen");
    } else {
        popup = Instantiate(prefab, point, Quaternion{1, 0, 0, 0});
        if (!popup) return;
    }
    if (DamagePopup* d = popup->GetComponent<DamagePopup>()) d->Setup(damageAmount);
}

void BrainrotHealth::Die() {
    Log::Info("Brainrot Died!");
    if (GameObject* fx = deathEffect.get()) Instantiate(fx, transform()->position(), Quaternion{1, 0, 0, 0});
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) {
        if (brainrotData) inventory->AddBrainrot(brainrotData);
        else
            Log::Warning("BrainrotHealth on " + gameObject()->name +
                         ": no catalogue entry, nothing goes to the inventory");
    } else {
        Log::Warning("BrainrotHealth: no PlayerInventory in the scene; the defeated brainrot is lost");
    }
    // The object is kept rather than destroyed, so it can be enabled again. Being inactive also
    // makes TakeDamage ignore further hits, so one defeat adds one brainrot.
    gameObject()->SetActive(false);
}

void BrainrotHealth::Update() {
    // The H key deals 10 points through the same path as any other hit.
    if (Input::GetKeyDown(KeyCode::H)) TakeDamage(10);
}
