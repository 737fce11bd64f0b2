#include "core/surf.h"

void CheckChannelSurf() {}
