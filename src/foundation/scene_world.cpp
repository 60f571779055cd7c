/*
 * Assembles ready-made pieces for scene setup: colliders, hidden models, labels and the attack
 * clip. Solid and TriggerBox add components to the object they are given, while HiddenModel and
 * WorldLabel create a child in the parent's own scene, so the parent must not be null.
 */
#include "foundation/scene_world.h"

#include "foundation/brainrot_data.h"
#include "platform/nav/nav_sources.h"
#include "platform/render/render.h"

namespace scene_world {

int CatalogueSize() { return BrainrotData::CatalogueSize(); }

void Solid(GameObject* go, Vector3 size, Vector3 center, const std::string& mesh, bool blocksNavigation) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->center = center;
    if (blocksNavigation) {
        auto* obstacle = go->AddComponent<NavObstacle>();
        // Same size and center as the collider, so navigation avoids the very volume that blocks
        // movement.
        obstacle->size = size;
        obstacle->center = center;
    }
    go->AddComponent<MeshRenderer>()->mesh = mesh;
}

BoxCollider* TriggerBox(GameObject* go, Vector3 size, Vector3 center) {
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return box;
}

GameObject* HiddenModel(GameObject* parent, const std::string& name, const std::string& mesh) {
    GameObject* go = parent->scene()->CreateObject(name, parent);
    go->AddComponent<MeshRenderer>()->mesh = mesh;
    go->SetActive(false);
    return go;
}

Text* WorldLabel(GameObject* parent, const std::string& name, float height) {
    GameObject* go = parent->scene()->CreateObject(name, parent);
    go->transform()->set_localPosition({0, height, 0});
    Text* t = go->AddComponent<Text>();
    t->fontSize = 24;
    return t;
}

AnimationClip* AttackSwing(Animator* animator, int layer, float length, float hitFrom, float hitTo) {
    AnimationClip* clip = AnimationClip::Get("Attack");
    clip->length = length;
    // The clip is shared by name, so a later call finds the events in place; adding them again
    // would fire each one twice per swing. The first call's hit times stay, while the length
    // follows the latest call.
    if (clip->events.empty()) {
        clip->AddEvent(hitFrom, "EnableWeaponCollider");
        clip->AddEvent(hitTo, "DisableWeaponCollider");
    }
    if (animator) animator->PlayOnTrigger("AttackTrigger", clip, layer);
    return clip;
}

}  // namespace scene_world
