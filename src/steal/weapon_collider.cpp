#include "steal/weapon_collider.h"

#include "platform/core/log.h"
#include "steal/combat.h"
#include "steal/enemy_health.h"

BRAINROTS_REGISTER_COMPONENT(WeaponCollider)

namespace {

// Brainrots with hit points belong to plant mode's brainrot health; the hit box reaches it by the
// names the game gives it ("BrainrotHealth", "TakeDamage" with an amount), as a delayed call
// would, so the steal scene does not build on plant-mode code.
struct BrainrotHealthTarget {
    Component* component = nullptr;
    const MethodInfo* takeDamage = nullptr;
};

bool FindBrainrotHealth(GameObject* go, BrainrotHealthTarget& out) {
    if (!go) return false;
    Component* c = nullptr;
    for (const auto& candidate : go->components()) {
        if (!candidate->life().destroying && candidate->componentType().name == "BrainrotHealth") {
            c = candidate.get();
            break;
        }
    }
    if (!c) return false;
    const MethodInfo* m = ReflectionOf(*c).findMethod("TakeDamage");
    if (!m || m->params.size() != 1 || m->params[0] != ParamKind::Float) {
        Log::Warning("WeaponCollider: BrainrotHealth on " + go->name + " lists no TakeDamage(float); no damage dealt");
        return false;
    }
    out.component = c;
    out.takeDamage = m;
    return true;
}

}  // namespace

void WeaponCollider::FindParts() {
    if (!player) player = transform()->root();
    if (!col) col = GetComponent<Collider>();
}

void WeaponCollider::Start() {
    FindParts();
    if (Collider* c = col.get()) {
        c->isTrigger = true;
        c->set_enabled(false);
    }
}

void WeaponCollider::EnableCollider() {
    // The animation may switch the hit box on before this component's first frame: the collider
    // is made a trigger first, so a swing never turns it on as a solid.
    FindParts();
    Log::Info("Weapon Collider Enabled");
    if (Collider* c = col.get()) {
        c->isTrigger = true;
        c->set_enabled(true);
    }
}

void WeaponCollider::DisableCollider() {
    Log::Info("Weapon Collider Disabled");
    if (Collider* c = col.get()) c->set_enabled(false);
}

void WeaponCollider::OnTriggerEnter(Collider& other) {
    // Overlaps that began in the same physics step arrive one after another: once a hit switched
    // the box off, the rest of them hit nothing.
    if (Collider* c = col.get(); c && !c->enabled()) return;
    GameObject* target = other.gameObject();
    if (!target) return;
    const Vector3 from = player ? player->position() : transform()->position();
    const float amount = static_cast<float>(damage);

    if (other.CompareTag("Enemy")) {
        Log::Info("Hit Enemy with Weapon!");
        DisableCollider();
        if (EnemyHealth* enemy = target->GetComponent<EnemyHealth>()) {
            combat::PlayHitSounds();
            enemy->TakeDamage(amount, from);
        }
    }
    if (other.CompareTag("BuyBrainrot")) {
        Log::Info("Hit Enemy with Weapon!");
        DisableCollider();
        BrainrotHealthTarget brainrot;
        if (FindBrainrotHealth(target, brainrot)) {
            combat::PlayHitSounds();
            std::string error;
            if (!brainrot.takeDamage->invoke(brainrot.component, {CallArg{static_cast<double>(amount)}}, &error))
                Log::Warning("WeaponCollider: BrainrotHealth.TakeDamage failed: " + error);
        }
    }
}
