#include "plant/plant_models.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"

namespace plant_models {

GameObject* Prefab(const std::string& modelName) {
    if (modelName.empty()) {
        Log::Warning("a seed names no plant model");
        return nullptr;
    }
    return World::Get().Template("PlantModel_" + modelName, [&](GameObject& root) {
        // A plant stands about a metre high on a small solid base.
        GameObject* body = root.scene()->CreateObject("Body", &root);
        body->AddComponent<MeshRenderer>()->mesh = modelName;
        auto* base = root.AddComponent<BoxCollider>();
        base->size = {0.8f, 0.8f, 1.0f};
        base->center = {0, 0, 0.5f};
    });
}

}  // namespace plant_models
