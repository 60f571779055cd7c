#pragma once
// The owner of a decorative crowd: the closed loop of waypoints (its children, in loop order),
// the pedestrian models and the head count. Pedestrians are created at waypoints, by a spawner
// whose zone meets them or, in AUTO mode, by the manager's own countdown.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace PedestrianSystem {

class PedestrianSystemManager : public Component {
public:
    enum class SpawnType { SPAWNER = 0, AUTO = 1 };

    SpawnType spawnType = SpawnType::SPAWNER;
    float timeDelay = 3;                       // seconds between automatic spawns
    Ref<GameObject> waypoint;                  // model of a waypoint, for extending the loop
    std::vector<Ref<GameObject>> pedestrians;  // models; one is picked at random per spawn
    int maxSpawnLimit = 3;
    int curPedestiansSpawned = 0;                  // created and not yet removed
    std::vector<Ref<GameObject>> waypointObjects;  // the loop, in order

    void Start() override;
    void Update() override;

    GameObject* Get_Pedestrian();
    void InstantiateAutoPedestrian();
    bool CanSpawnPedi() { return curPedestiansSpawned < maxSpawnLimit; }

    // Editing the loop while laying out the scene; each keeps the loop closed.
    void GetWaypoints();
    void AddWaypoint();
    void RemoveLastWaypoint();

    template <class V>
    void reflect(V& v) {
        v.field("spawnType", spawnType);
        v.field("timeDelay", timeDelay);
        v.field("time", time);
        v.field("waypoint", waypoint);
        v.field("pedestrians", pedestrians);
        v.field("maxSpawnLimit", maxSpawnLimit);
        v.field("curPedestiansSpawned", curPedestiansSpawned);
        v.field("waypointObjects", waypointObjects);
        v.method("Get_Pedestrian", &PedestrianSystemManager::Get_Pedestrian);
        v.method("InstantiateAutoPedestrian", &PedestrianSystemManager::InstantiateAutoPedestrian);
        v.method("CanSpawnPedi", &PedestrianSystemManager::CanSpawnPedi);
        v.method("GetWaypoints", &PedestrianSystemManager::GetWaypoints);
        v.method("AddWaypoint", &PedestrianSystemManager::AddWaypoint);
        v.method("RemoveLastWaypoint", &PedestrianSystemManager::RemoveLastWaypoint);
    }
    BRAINROTS_COMPONENT(PedestrianSystemManager)

private:
    void WarnOnce(const std::string& key, const std::string& text);

    float time = 0;  // countdown to the next automatic spawn
    std::vector<std::string> warned_;
};
BRAINROTS_ENUM(PedestrianSystemManager::SpawnType, SPAWNER, AUTO)

}  // namespace PedestrianSystem
