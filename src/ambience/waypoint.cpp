/*
 * Creates pedestrians at a waypoint and tells walkers where to go next. The manager supplies the
 * limit, the model and the head count; the new walker is then aimed at the following waypoint.
 */
#include "ambience/waypoint.h"

#include "ambience/pedestrian.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace PedestrianSystem {

BRAINROTS_REGISTER_COMPONENT(Waypoint)

Transform* Waypoint::GetNextWaypoint() const {
    Waypoint* next = nextWaypoint.get();
    // With no next waypoint the walker gets no target and keeps straight on.
    return next ? next->transform() : nullptr;
}

void Waypoint::Instatiate_Pedestrian() {
    PedestrianSystemManager* system = manager.get();
    if (!system) {
        if (warnedManager_) return;
        warnedManager_ = true;
        Log::Warning("Waypoint '" + gameObject()->name + "' has no manager; no pedestrian is created");
        return;
    }
    // Checked before a model is drawn, so a full crowd creates nothing: at a limit of 3, the third
    // is the last.
    if (system->curPedestiansSpawned >= system->maxSpawnLimit) {
        Log::Info("FULL");
        return;
    }
    GameObject* model = system->Get_Pedestrian();
    if (!model) return;  // the manager has said why
    GameObject* walker = Instantiate(model, transform()->position(), transform()->rotation());
    if (!walker) return;
    if (Pedestrian* pedestrian = walker->GetComponent<Pedestrian>()) {
        pedestrian->target = GetNextWaypoint();
        pedestrian->CountIn(system);
    } else {
        Log::Warning("Waypoint '" + gameObject()->name + "': the pedestrian model '" + model->name +
                     "' carries no Pedestrian");
        ++system->curPedestiansSpawned;
    }
}

}  // namespace PedestrianSystem
