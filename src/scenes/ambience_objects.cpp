/*
 * Places the scenery that moves by itself: the day and night cycle, a crowd walking a closed loop
 * of waypoints, and a few decorations. Each Place function creates its objects in the given scene,
 * wires their components to one another and returns a handle to the result. For a crowd, a setup
 * such as the one from GameplayCrowd goes in; walker templates and waypoints are made from it and
 * handed to one manager, which a spawner zone may then refer to.
 */
#include "scenes/ambience_objects.h"

#include <string>

#include "ambience/drone_wing_spin.h"
#include "ambience/pedestrian.h"
#include "ambience/rotate_always.h"
#include "ambience/scroll_material.h"
#include "ambience/waypoint.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"

namespace ambience_objects {

using PedestrianSystem::Pedestrian;
using PedestrianSystem::PedestrianSpawner;
using PedestrianSystem::PedestrianSystemManager;
using PedestrianSystem::Waypoint;

namespace {

// Ambience stays out of the way of every ray cast that the game makes.
constexpr int kIgnoreRaycastLayer = 2;

// Sets the shader and both values at each call, so the sky starts from the same state whatever the
// material held before.
Material* SkyMaterial(const std::string& name) {
    Material* sky = Material::Get(name);
    sky->shader = "Skybox/Procedural";
    sky->SetFloat("_Rotation", 0);
    sky->SetFloat("_Exposure", 1);
    return sky;
}

// Shared by the waypoint template and the waypoints placed in the scene, so both kinds have the
// same zone. The sphere's centre is 1 above the object's origin, at about the middle of a walker,
// and as a trigger it blocks nobody.
void WaypointZone(GameObject& go, float radius) {
    go.tag = "Waypoint";
    go.layer = kIgnoreRaycastLayer;
    auto* zone = go.AddComponent<SphereCollider>();
    zone->isTrigger = true;
    zone->radius = radius;
    zone->center = {0, 1, 0};
}

// The template's name joins crowd and look, as in "PedestriansWalker2", so crowds with different
// names keep their own speeds. The builder holds setup by reference and may run only while the
// caller's setup is alive.
GameObject* WalkerModel(const CrowdSetup& setup, int look) {
    return World::Get().Template(setup.name + "Walker" + std::to_string(look), [&setup, look](GameObject& root) {
        root.tag = "Pedestrian";
        root.layer = kIgnoreRaycastLayer;
        auto* body = root.AddComponent<CapsuleCollider>();
        body->isTrigger = true;
        body->radius = 0.35f;
        body->height = 1.8f;
        // Half the height, so the capsule reaches from 0 to 1.8 and the object's origin is at the
        // feet.
        body->center = {0, 0.9f, 0};
        auto* looks = root.AddComponent<MeshRenderer>();
        looks->mesh = "Capsule";
        looks->set_sharedMaterial(Material::Get("Pedestrian" + std::to_string(look)));
        root.AddComponent<Animator>()->AddInteger("MoveState");
        auto* walker = root.AddComponent<Pedestrian>();
        // Every third look runs: 2, 5, 8 and so on. A crowd with fewer than three looks has
        // walkers alone.
        walker->movementType = look % 3 == 2 ? Pedestrian::MovementType::RUN : Pedestrian::MovementType::WALK;
        walker->walkSpeed = setup.walkSpeed;
        walker->runSpeed = setup.runSpeed;
        walker->rotationSpeed = setup.rotationSpeed;
    });
}

}  // namespace

MistvaleSystem::DayNightManager* PlaceDayNightCycle(Scene& s, const DayNightSetup& setup) {
    GameObject* sunObject = s.CreateObject("Sun");
    sunObject->transform()->set_eulerAngles(setup.sunEulerAngles);
    Light* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.96f, 0.88f, 1.0f};

    GameObject* go = s.CreateObject("DayNightManager");
    auto* cycle = go->AddComponent<MistvaleSystem::DayNightManager>();
    cycle->SunTransform = sunObject->transform();
    cycle->Sun = sun;
    // The sun starts at the cycle's own maximum, to match the day sky set below.
    sun->intensity = cycle->maxSunIntensity;
    cycle->transitionDuration = setup.transitionDuration;
    cycle->ambienceColorNight = setup.nightAmbience;
    cycle->daySkyboxMaterial = SkyMaterial("DaySky");
    cycle->nightSkyboxMaterial = SkyMaterial("NightSky");
    cycle->lights.push_back(sunObject);
    // This setting is global, not part of the scene, so the cycle placed last decides the sky.
    RenderSettings::skybox = cycle->daySkyboxMaterial;
    return cycle;
}

Crowd PlacePedestrianCrowd(Scene& s, const CrowdSetup& setup) {
    Crowd crowd;
    const int count = static_cast<int>(setup.loop.size());
    // Tested before anything is created, so a bad setup leaves the scene as it was and returns a
    // Crowd with nothing filled in.
    if (count < 2) {
        Log::Error("PlacePedestrianCrowd '" + setup.name + "': a loop needs at least two waypoints");
        return crowd;
    }
    GameObject* root = s.CreateObject(setup.name);
    auto* manager = root->AddComponent<PedestrianSystemManager>();
    manager->spawnType = setup.spawnType;
    manager->timeDelay = setup.timeDelay;
    manager->maxSpawnLimit = setup.maxSpawnLimit;
    const float radius = setup.waypointRadius;
    manager->waypoint = World::Get().Template(setup.name + "Waypoint", [radius](GameObject& model) {
        WaypointZone(model, radius);
        model.AddComponent<Waypoint>();
    });
    for (int look = 0; look < setup.looks; ++look) manager->pedestrians.push_back(WalkerModel(setup, look));

    std::vector<Waypoint*> points;
    for (int i = 0; i < count; ++i) {
        GameObject* go = s.CreateObject(std::to_string(i + 1), root);
        go->transform()->set_position(setup.loop[i]);
        // The remainder leads from the last waypoint back to the first: with 8 points, i = 7 gives
        // 0.
        const Vector3 next = setup.loop[(i + 1) % count];
        // The target is taken at the waypoint's own height, so the object turns without tilting.
        // Two equal points give no direction, and the turn is skipped.
        if (Distance(next, setup.loop[i]) > 0) go->transform()->LookAt(Vector3{next.x, setup.loop[i].y, next.z});
        WaypointZone(*go, radius);
        auto* point = go->AddComponent<Waypoint>();
        point->manager = manager;
        points.push_back(point);
        manager->waypointObjects.push_back(go);
    }
    // Needs a loop of its own, as a waypoint can be linked only once the next one exists.
    for (int i = 0; i < count; ++i) points[i]->nextWaypoint = points[(i + 1) % count];
    crowd.manager = manager;

    const Vector3 size = setup.spawnerSize;
    // The spawner is optional: a size of 0 or less on any axis leaves it out.
    if (size.x > 0 && size.y > 0 && size.z > 0) {
        GameObject* go = s.CreateObject("PedestrianSpawner");
        go->layer = kIgnoreRaycastLayer;
        go->transform()->set_position(setup.spawnerCenter);
        auto* zone = go->AddComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->size = size;
        crowd.spawner = go->AddComponent<PedestrianSpawner>();
        crowd.spawner->pediSystemManager = manager;
    }
    return crowd;
}

CrowdSetup GameplayCrowd() {
    CrowdSetup setup;
    setup.name = "Pedestrians";
    // Clockwise seen from above, along the edge of the 90 m ground: the houses end 4 m short of
    // it, the row of trees stands at z = 42.
    setup.loop = {{-43, 0, -40}, {-43, 0, 0}, {-43, 0, 38}, {0, 0, 38},
                  {43, 0, 38},   {43, 0, 0},  {43, 0, -40}, {0, 0, -40}};
    // The box spans -50 to 50 in x and z and -1 to 5 in y, so it covers the whole ground with 5 m
    // to spare on each side.
    setup.spawnerCenter = {0, 2, 0};
    setup.spawnerSize = {100, 6, 100};
    return setup;
}

// The parts are placed relative to the root, so the whole group moves with the given point.
GameObject* PlaceDecorativeMovers(Scene& s, const Vector3& at) {
    GameObject* root = s.CreateObject("Decorations");
    root->transform()->set_position(at);

    GameObject* sign = s.CreateObject("SpinningSign", root);
    sign->transform()->set_localPosition({-4, 3, 0});
    sign->AddComponent<MeshRenderer>()->mesh = "Cube";
    sign->transform()->set_localScale({2, 1, 0.2f});
    sign->AddComponent<RotateAlways>()->speed = 60;

    GameObject* drone = s.CreateObject("Drone", root);
    drone->transform()->set_localPosition({0, 6, 0});
    drone->AddComponent<MeshRenderer>()->mesh = "Cube";
    // The drone itself is not scaled, so its rotors keep the sizes and offsets given here, 0.8 to
    // either side.
    for (int side = 0; side < 2; ++side) {
        GameObject* rotor = s.CreateObject(side == 0 ? "RotorLeft" : "RotorRight", drone);
        rotor->transform()->set_localPosition({side == 0 ? -0.8f : 0.8f, 0.3f, 0});
        rotor->transform()->set_localScale({1.2f, 0.05f, 0.15f});
        rotor->AddComponent<MeshRenderer>()->mesh = "Cube";
        rotor->AddComponent<DroneWingSpin>();
    }

    GameObject* billboard = s.CreateObject("ScrollingBillboard", root);
    billboard->transform()->set_localPosition({4, 3, 0});
    billboard->transform()->set_localScale({4, 2, 1});
    auto* board = billboard->AddComponent<MeshRenderer>();
    board->mesh = "Quad";
    Material* picture = Material::Get("BillboardScroll");
    picture->set_mainTexture(Texture::Get("billboard_ads"));
    board->set_sharedMaterial(picture);
    // Must be the material that the board draws with, or the scrolling would not show on it.
    billboard->AddComponent<ScrollMaterial>()->mat = picture;
    return root;
}

}  // namespace ambience_objects
