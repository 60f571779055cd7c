/*
 * Registers the drop point component, which holds plain reflected state without behaviour.
 */
#include "plant/brainrot_drop_point.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotDropPoint)
