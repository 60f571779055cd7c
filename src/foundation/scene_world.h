#pragma once
// Small helpers for the scene builders of the game scenes: solid blocks, trigger boxes and the
// 3D labels over brainrots, the players' swing.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui.h"

namespace scene_world {

// One past the highest id of the catalogue folder; an id in between may have no entry (it loads as
// none, and was reported when the folder was listed).
int CatalogueSize();
// A solid box with a model; it also blocks the navigation mesh unless told otherwise.
void Solid(GameObject* go, Vector3 size, Vector3 center = {0, 0, 0}, const std::string& mesh = "Cube",
           bool blocksNavigation = true);
// A trigger box on the object.
BoxCollider* TriggerBox(GameObject* go, Vector3 size, Vector3 center = {0, 0, 0});
// A hidden model under `parent`: an object of that name with a renderer of that mesh, switched off
// until the game shows it.
GameObject* HiddenModel(GameObject* parent, const std::string& name, const std::string& mesh);
// The players' swing, played on `layer` of `animator` by "AttackTrigger": the clip "Attack", shared
// by both game scenes, `length` seconds long, with the hit box live from `hitFrom` to `hitTo`.
AnimationClip* AttackSwing(Animator* animator, int layer, float length, float hitFrom, float hitTo);
// A label `height` above its parent.
Text* WorldLabel(GameObject* parent, const std::string& name, float height);

}  // namespace scene_world
