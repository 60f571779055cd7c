#pragma once
// One point of a crowd's loop: it knows the next point and can create a pedestrian at itself.
// Its object carries a trigger zone tagged "Waypoint", which pedestrians and spawners meet.
#include "ambience/pedestrian_system_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace PedestrianSystem {

class Waypoint : public Component {
public:
    Ref<PedestrianSystemManager> manager;
    Ref<Waypoint> nextWaypoint;  // the last one of the loop points to the first

    // The next point's transform, or none when it is unset.
    Transform* GetNextWaypoint() const;
    void Instatiate_Pedestrian();

    template <class V>
    void reflect(V& v) {
        v.field("manager", manager);
        v.field("nextWaypoint", nextWaypoint);
        v.method("Instatiate_Pedestrian", &Waypoint::Instatiate_Pedestrian);
    }
    BRAINROTS_COMPONENT(Waypoint)

private:
    bool warnedManager_ = false;
};

}  // namespace PedestrianSystem
