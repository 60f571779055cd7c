// The record is plain data; this unit keeps its header compiled.
#include "ads/ad_mob_mediation.h"
