#include "plant/plant_models.h"

#include "foundation/brainrot_data.h"
#include "foundation/scene_world.h"
#include "plant/brainrot_health.h"
#include "plant/plant_bullet.h"
#include "plant/plant_shooter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"

namespace plant_models {

namespace {

// A small pea that a plant fires: its trigger finds the brainrot it touches.
GameObject* BulletPrefab() {
    return World::Get().Template("PlantBullet", [](GameObject& root) {
        root.AddComponent<MeshRenderer>()->mesh = "Sphere";
        root.transform()->set_localScale({0.3f, 0.3f, 0.3f});
        auto* ball = root.AddComponent<SphereCollider>();
        ball->isTrigger = true;
        root.AddComponent<PlantBullet>();
    });
}

}  // namespace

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
        // It shoots at the brainrots with hit points from a muzzle at its top.
        GameObject* muzzle = root.scene()->CreateObject("ShootPoint", &root);
        muzzle->transform()->set_localPosition({0, 0, 1.0f});
        auto* shooter = root.AddComponent<PlantShooter>();
        shooter->bulletPrefab = BulletPrefab();
        shooter->shootPoint = muzzle->transform();
        shooter->enemyTag = "BuyBrainrot";
    });
}

GameObject* HandBrainrot(GameObject* parent, int id) {
    GameObject* model = scene_world::HiddenModel(parent, "Hand_" + std::to_string(id),
                                                 "brainrot_" + std::to_string(id) + "_Brainrot");
    auto* health = model->AddComponent<BrainrotHealth>();
    health->brainrotId = id;
    health->brainrotData = BrainrotData::Load(id);
    health->set_enabled(false);
    return model;
}

}  // namespace plant_models
