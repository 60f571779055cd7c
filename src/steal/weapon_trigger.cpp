/*
 * Registers the component type; its one field lives in the header.
 */
#include "steal/weapon_trigger.h"

BRAINROTS_REGISTER_COMPONENT(WeaponTrigger)
