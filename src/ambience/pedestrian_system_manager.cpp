/*
 * Counts down to automatic spawns, hands out pedestrian models and edits the waypoint loop. A
 * spawn goes through a waypoint, which checks the head count limit itself and then comes back to
 * Get_Pedestrian for a model. The order of waypointObjects is the loop order, so adding or
 * removing at its end also relinks nextWaypoint to keep the loop closed.
 */
#include "ambience/pedestrian_system_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ambience/waypoint.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace PedestrianSystem {

BRAINROTS_REGISTER_COMPONENT(PedestrianSystemManager)

namespace {
constexpr float kWaypointSpacing = 5;  // metres along world z between an added point and the last
}

// The first automatic spawn comes one full delay after the start, not at once.
void PedestrianSystemManager::Start() { time = timeDelay; }

void PedestrianSystemManager::Update() {
    if (spawnType != SpawnType::AUTO) return;
    // A delay that is not above 0 would try to spawn every frame (or never count down at all).
    if (!(timeDelay > 0)) {
        WarnOnce("timeDelay", "PedestrianSystemManager '" + gameObject()->name + "': timeDelay " +
                                  FormatFloat(timeDelay) + " must be above 0; no automatic spawns");
        return;
    }
    if (std::isnan(time)) time = timeDelay;  // a countdown that became not a number starts over
    time -= Time::deltaTime;
    if (time <= 0) {
        // The overshoot is dropped, not carried over: with timeDelay 3 and a countdown that ends
        // at -0.2, the next one starts at 3 again. A long frame therefore gives one spawn, not
        // several.
        time = timeDelay;
        InstantiateAutoPedestrian();
    }
}

GameObject* PedestrianSystemManager::Get_Pedestrian() {
    if (pedestrians.empty()) {
        WarnOnce("pedestrians", "PedestrianSystemManager '" + gameObject()->name + "' has no pedestrian models");
        return nullptr;
    }
    // The upper bound is left out of the draw: three models give index 0, 1 or 2.
    const int i = Random::Range(0, static_cast<int>(pedestrians.size()));
    GameObject* model = pedestrians[i].get();
    if (!model)
        WarnOnce("model", "PedestrianSystemManager '" + gameObject()->name + "': pedestrian model " +
                              std::to_string(i) + " is not set");
    return model;
}

void PedestrianSystemManager::InstantiateAutoPedestrian() {
    const int count = static_cast<int>(waypointObjects.size());
    if (count == 0) {
        WarnOnce("waypoints", "PedestrianSystemManager '" + gameObject()->name + "' has no waypoints");
        return;
    }
    // The last waypoint of the list is never picked; with one waypoint it is the only choice.
    const int i = Random::Range(0, count - 1);
    GameObject* go = waypointObjects[i].get();
    Waypoint* point = go ? go->GetComponent<Waypoint>() : nullptr;
    if (!point) {
        // The index is part of the key, so each bad waypoint gets its own single warning.
        WarnOnce("waypoint" + std::to_string(i), "PedestrianSystemManager '" + gameObject()->name + "': waypoint " +
                                                     std::to_string(i) + " is gone or carries no Waypoint");
        return;
    }
    point->Instatiate_Pedestrian();
}

// Rebuilds the list from the direct children in their order; the nextWaypoint links are left
// untouched.
void PedestrianSystemManager::GetWaypoints() {
    waypointObjects.clear();
    for (Transform* child : transform()->children()) waypointObjects.push_back(child->gameObject());
}

void PedestrianSystemManager::AddWaypoint() {
    GameObject* model = waypoint.get();
    if (!model) {
        Log::Error("PedestrianSystemManager '" + gameObject()->name + "': no waypoint model to add");
        return;
    }
    // Entries that are gone leave first, so back() is a live object to build on and the new number
    // counts live waypoints only.
    std::erase_if(waypointObjects, [](const Ref<GameObject>& w) { return !w; });
    GameObject* last = waypointObjects.empty() ? nullptr : waypointObjects.back().get();
    const Transform* from = last ? last->transform() : transform();
    // After a last waypoint at z 10 the new one stands at z 15; in an empty loop it stands on the
    // manager itself.
    const Vector3 at = from->position() + Vector3(0, 0, last ? kWaypointSpacing : 0);
    GameObject* added = Instantiate(model, at, from->rotation(), transform());
    if (!added) return;
    Waypoint* point = added->GetComponent<Waypoint>();
    if (!point) {
        Log::Error("PedestrianSystemManager '" + gameObject()->name + "': the waypoint model carries no Waypoint");
        added->SetActive(false);
        Destroy(added);
        return;
    }
    // Must come before front() is read: in an empty loop the new waypoint is then also the first
    // and leads to itself.
    waypointObjects.push_back(added);
    added->name = std::to_string(waypointObjects.size());
    Waypoint* first = waypointObjects.front()->GetComponent<Waypoint>();
    point->nextWaypoint = first ? first : point;
    // `last` was read before the push, so it is still the former tail, which until now led back to
    // the first.
    if (Waypoint* former = last ? last->GetComponent<Waypoint>() : nullptr) former->nextWaypoint = point;
    point->manager = this;
}

void PedestrianSystemManager::RemoveLastWaypoint() {
    // At least two entries remain after the removal, so back() and front() below are valid.
    if (waypointObjects.size() <= 2) {
        Log::Error("Not allowed to destroy first two waypoints.");
        return;
    }
    GameObject* last = waypointObjects.back().get();
    waypointObjects.pop_back();
    if (last) {
        // Gone for the loop at once; the object itself leaves at the end of the frame.
        last->SetActive(false);
        Destroy(last);
    }
    GameObject* newLast = waypointObjects.back().get();
    GameObject* first = waypointObjects.front().get();
    Waypoint* tail = newLast ? newLast->GetComponent<Waypoint>() : nullptr;
    // The new tail takes over the closing link: removing 4 from 1-2-3-4 makes 3 lead to 1.
    if (tail) tail->nextWaypoint = first ? first->GetComponent<Waypoint>() : nullptr;
}

void PedestrianSystemManager::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text);
}

}  // namespace PedestrianSystem
