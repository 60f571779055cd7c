#pragma once
// What a scene builder marks for the navigation mesh: boxes in the object's own space (centre and
// size, then the object's scale, rotation and position).
//
//     auto* ground = scene.CreateObject("Ground");
//     ground->transform()->set_position({0, -0.5f, 0});
//     ground->AddComponent<NavWalkable>()->size = {40, 1, 40};   // walkable top at y = 0
//     scene.CreateObject("Wall")->AddComponent<NavObstacle>()->size = {1, 3, 10};
//
// A NavWalkable box is floor where its faces are flat enough (its top); a NavObstacle box blocks
// everything it fills, with NavMeshBuildSettings::agentRadius of clearance around it. Only boxes
// of active objects with the component enabled when the scene has been built count. A size that
// is not positive or not a number is skipped with a warning when the mesh is built.
#include "platform/core/component.h"
#include "platform/core/math.h"

class NavWalkable : public Component {
public:
    NavWalkable();
    NavWalkable(const NavWalkable& other);

    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    template <class V>
    void reflect(V& v) {
        v.field("center", center);
        v.field("size", size);
    }
    BRAINROTS_COMPONENT(NavWalkable)
};

class NavObstacle : public Component {
public:
    NavObstacle();
    NavObstacle(const NavObstacle& other);

    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    template <class V>
    void reflect(V& v) {
        v.field("center", center);
        v.field("size", size);
    }
    BRAINROTS_COMPONENT(NavObstacle)
};
