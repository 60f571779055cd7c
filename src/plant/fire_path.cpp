#include "plant/fire_path.h"

BRAINROTS_REGISTER_COMPONENT(FirePath)

void FirePath::Awake() { instance = this; }

void FirePath::Start() {
    agent = GetComponent<NavMeshAgent>();
    line = GetComponent<LineRenderer>();
    if (LineRenderer* l = line.get()) {
        l->useWorldSpace = true;
        l->widthMultiplier = lineWidth;
        if (arrowMaterial) l->set_material(arrowMaterial);
    }
}

void FirePath::Update() {
    LineRenderer* l = line.get();
    if (!l) return;
    Transform* to = target.get();
    if (!to) {
        // Never given a target: the line stays as it is. A target that is gone leaves no line
        // pointing at where it was.
        if (hadTarget_) l->set_positionCount(0);
        hadTarget_ = false;
        return;
    }
    hadTarget_ = true;
    NavMeshAgent* a = agent.get();
    if (!a) {
        l->set_positionCount(0);
        return;
    }
    a->SetDestination(to->position());
    if (a->hasPath()) l->SetPositions(a->path().corners);
    else l->set_positionCount(0);
}
