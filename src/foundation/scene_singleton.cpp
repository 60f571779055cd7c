/*
 * Decides whether a published singleton still keeps a newcomer out; null, `self`, a component
 * being destroyed or one without an object does not.
 */
#include "foundation/scene_singleton.h"

#include "platform/core/world.h"

namespace scene_singleton {

bool HeldByAnother(const Component* published, const Component* self) {
    if (!published || published == self || published->life().destroying) return false;
    const GameObject* go = published->gameObject();
    if (!go) return false;
    const World& world = World::Get();
    return go->scene() == world.activeScene() || go->scene() == world.persistentScene();
}

}  // namespace scene_singleton
