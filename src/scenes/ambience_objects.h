#pragma once
// Ready-made ambience for scene builders: a day/night cycle with its sun and skies, a pedestrian
// crowd on a loop of waypoints, and a few decorative movers. Each returns what it made, so a
// builder can tune it further (bind the sunset listeners, move the spawner onto a carrier, ...).
#include <string>
#include <vector>

#include "ambience/day_night_manager.h"
#include "ambience/pedestrian_spawner.h"
#include "ambience/pedestrian_system_manager.h"
#include "platform/core/world.h"

namespace ambience_objects {

struct DayNightSetup {
    float transitionDuration = 40;               // seconds from full day to full night
    Color nightAmbience{0.22f, 0.24f, 0.4f, 1};  // ambient light at full night
    Vector3 sunEulerAngles{50, -30, 0};
};

// "Sun" (a directional light), the sky materials "DaySky" and "NightSky" (with "_Rotation" and
// "_Exposure"), and "DayNightManager" running them. The day sky is the scene's sky from the start.
MistvaleSystem::DayNightManager* PlaceDayNightCycle(Scene& s, const DayNightSetup& setup = {});

struct CrowdSetup {
    std::string name = "Pedestrians";  // the manager's object; also names the models (one set per name)
    std::vector<Vector3> loop;         // waypoint positions on the ground, in walking order
    PedestrianSystem::PedestrianSystemManager::SpawnType spawnType =
        PedestrianSystem::PedestrianSystemManager::SpawnType::SPAWNER;
    float timeDelay = 3;
    int maxSpawnLimit = 3;
    int looks = 3;  // pedestrian models; every third one runs
    float walkSpeed = 1.2f;
    float runSpeed = 2.5f;
    float rotationSpeed = 2.0f;
    float waypointRadius = 1.5f;
    // The spawner's zone (world centre and size). Its size zero: no spawner (an AUTO crowd).
    Vector3 spawnerCenter{0, 2, 0};
    Vector3 spawnerSize{0, 0, 0};
};

struct Crowd {
    PedestrianSystem::PedestrianSystemManager* manager = nullptr;
    PedestrianSystem::PedestrianSpawner* spawner = nullptr;  // none for an AUTO crowd
};

// The manager with the loop as its children "1", "2", ... (each facing the next one, the last
// one leading back to the first), the pedestrian models and, when the setup has a zone, the
// spawner. Needs a loop of at least two points; with fewer it logs an error and makes nothing.
Crowd PlacePedestrianCrowd(Scene& s, const CrowdSetup& setup);

// The crowd for the steal scene: a loop along the edge of its ground, outside the houses, and a
// standing spawner over the whole ground, so three pedestrians walk the loop for good.
CrowdSetup GameplayCrowd();

// "Decorations" at `at`: a spinning sign, a drone with two spinning rotors and a billboard with
// a scrolling picture.
GameObject* PlaceDecorativeMovers(Scene& s, const Vector3& at);

}  // namespace ambience_objects
