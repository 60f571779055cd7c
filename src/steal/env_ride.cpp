/*
 * Only registers the component; its field and reflection are in the header.
 */
#include "steal/env_ride.h"

BRAINROTS_REGISTER_COMPONENT(EnvRide)
