#pragma once
// The guidance line: a line along the navigation path from the agent on its object to `target`,
// redrawn every frame. Without a target it keeps the points it has; when the target or the agent
// (the player it stands on) is gone, it is cleared.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/render.h"

class FirePath : public Component {
public:
    static inline Ref<FirePath> instance;

    Ref<NavMeshAgent> agent;  // found at start, on this object
    Ref<LineRenderer> line;   // found at start, on this object
    Ref<Transform> target;
    int groundMask = ~0;
    Material* arrowMaterial = nullptr;
    float lineWidth = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("agent", agent);
        v.field("line", line);
        v.field("target", target);
        v.field("groundMask", groundMask);
        v.field("arrowMaterial", arrowMaterial);
        v.field("lineWidth", lineWidth);
    }
    static void reflectStatic(Reflector& r) { r.field("instance", instance); }
    BRAINROTS_COMPONENT(FirePath)

private:
    bool hadTarget_ = false;  // a target was set: its loss clears the line
};
