/*
 * Holds the target that callers set or clear at any time; Update reads it afresh each frame, while
 * the renderer and agent are looked up once in Start.
 */
#pragma once
// The guide line: a line along the navigation path from its object to a target.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/render.h"

class PathDraw : public Component {
public:
    Ref<NavMeshAgent> agent;
    Ref<LineRenderer> line;
    Ref<Transform> target;
    Material* arrowMaterial = nullptr;
    // Copied to the renderer in Start only; a later change does not reach the line.
    float lineWidth = 0.2f;

    void Start() override;
    void Update() override;
    void SetTarget(Transform* newTarget) { target = newTarget; }
    // The line empties at the next Update, not at once.
    void RemoveTarget() { target = nullptr; }

    template <class V>
    void reflect(V& v) {
        v.field("agent", agent);
        v.field("line", line);
        v.field("target", target);
        v.field("arrowMaterial", arrowMaterial);
        v.field("lineWidth", lineWidth);
        v.method("RemoveTarget", &PathDraw::RemoveTarget);
    }
    BRAINROTS_COMPONENT(PathDraw)
};
