#include "platform/nav/nav_sources.h"

#include "platform/nav/nav_internal.h"

// Marking geometry during a scene build makes sure navigation hears of the build's end.
NavWalkable::NavWalkable() { nav_detail::MarkInUse(); }
NavWalkable::NavWalkable(const NavWalkable& other) : Component(other), center(other.center), size(other.size) {
    nav_detail::MarkInUse();
}

NavObstacle::NavObstacle() { nav_detail::MarkInUse(); }
NavObstacle::NavObstacle(const NavObstacle& other) : Component(other), center(other.center), size(other.size) {
    nav_detail::MarkInUse();
}

BRAINROTS_REGISTER_COMPONENT(NavWalkable)
BRAINROTS_REGISTER_COMPONENT(NavObstacle)
