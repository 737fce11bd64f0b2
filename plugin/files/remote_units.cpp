#include "files/remote_units.h"

int32_t remVisible;

void loadRemoteTimers() {}
