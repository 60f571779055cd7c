/*
 * Sends the agent toward the target every frame and copies the corners of its path into the line
 * renderer.
 */
#include "steal/path_draw.h"

BRAINROTS_REGISTER_COMPONENT(PathDraw)

void PathDraw::Start() {
    agent = GetComponent<NavMeshAgent>();
    line = GetComponent<LineRenderer>();
    if (line) {
        line->widthMultiplier = lineWidth;
        if (arrowMaterial) line->set_material(arrowMaterial);
    }
}

void PathDraw::Update() {
    if (!line) return;
    if (target && agent) {
        agent->SetDestination(target->position());
        if (agent->hasPath()) {
            line->SetPositions(agent->path().corners);
            return;
        }
    }
    // Zero points hide the line, so a cleared target leaves no old path drawn.
    line->set_positionCount(0);
}
