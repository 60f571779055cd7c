#pragma once
// A trigger volume that travels through the scene (what carries it is scene data): waypoints
// that come into it get a pedestrian, pedestrians that leave it are removed, and a second after
// each removal a new one starts at one of the waypoints inside.
#include <vector>

#include "ambience/pedestrian_system_manager.h"
#include "ambience/waypoint.h"
#include "platform/core/component.h"

namespace PedestrianSystem {

class PedestrianSpawner : public Component {
public:
    bool instantiatePediOnEnter = true;
    bool destroyPediOnExit = true;
    bool afterKillSpawnPedi = true;
    Ref<PedestrianSystemManager> pediSystemManager;
    std::vector<Ref<Waypoint>> inTriggerWaypoints;  // the waypoints inside the zone, in entry order

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void InstantiatePediOnRandomInTriggerWaypoint();

    template <class V>
    void reflect(V& v) {
        v.field("instantiatePediOnEnter", instantiatePediOnEnter);
        v.field("destroyPediOnExit", destroyPediOnExit);
        v.field("afterKillSpawnPedi", afterKillSpawnPedi);
        v.field("pediSystemManager", pediSystemManager);
        v.field("inTriggerWaypoints", inTriggerWaypoints);
        v.method("InstantiatePediOnRandomInTriggerWaypoint",
                 &PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint);
    }
    BRAINROTS_COMPONENT(PedestrianSpawner)

private:
    void ForgetGoneWaypoints();
};

}  // namespace PedestrianSystem
