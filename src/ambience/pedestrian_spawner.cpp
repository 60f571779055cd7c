#include "ambience/pedestrian_spawner.h"

#include <algorithm>

#include "ambience/pedestrian.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace PedestrianSystem {

BRAINROTS_REGISTER_COMPONENT(PedestrianSpawner)

namespace {
constexpr float kRespawnDelay = 1;  // seconds from a removal to the next pedestrian
}

void PedestrianSpawner::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Waypoint")) return;
    Waypoint* point = other.GetComponent<Waypoint>();
    if (!point) return;  // a waypoint already gone, or an object tagged so by mistake
    if (instantiatePediOnEnter) point->Instatiate_Pedestrian();
    inTriggerWaypoints.push_back(point);
}

void PedestrianSpawner::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Waypoint")) {
        Waypoint* point = other.GetComponent<Waypoint>();
        std::erase_if(inTriggerWaypoints, [point](const Ref<Waypoint>& w) { return !w || w.get() == point; });
    }
    if (other.CompareTag("Pedestrian") && destroyPediOnExit) {
        // A pedestrian destroyed in some other way leaves only a stand-in without its component,
        // and one already removed (a second leave event) is not counted or replaced twice.
        Pedestrian* pedestrian = other.GetComponent<Pedestrian>();
        if (!pedestrian) pedestrian = other.GetComponentInParent<Pedestrian>();
        if (!pedestrian || pedestrian->IsDestroyed()) return;
        pedestrian->DestroyPedestrian(pediSystemManager.get());
        if (afterKillSpawnPedi) Invoke("InstantiatePediOnRandomInTriggerWaypoint", kRespawnDelay);
    }
}

void PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint() {
    ForgetGoneWaypoints();
    if (inTriggerWaypoints.empty()) return;
    // As for the automatic spawn, the waypoint that came in last is never picked unless alone.
    const int i = Random::Range(0, static_cast<int>(inTriggerWaypoints.size()) - 1);
    inTriggerWaypoints[i]->Instatiate_Pedestrian();
}

void PedestrianSpawner::ForgetGoneWaypoints() {
    std::erase_if(inTriggerWaypoints, [](const Ref<Waypoint>& w) { return !w; });
}

}  // namespace PedestrianSystem
