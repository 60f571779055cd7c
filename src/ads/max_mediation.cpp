// The record is plain data; this unit keeps its header compiled.
#include "ads/max_mediation.h"
