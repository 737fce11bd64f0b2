#include "files/remote_units.h"

int32_t remVisible;

void loadRemoteTimers() {}
void loadAllUnitsForDisplay() {}
int remoteUnitConfigured(int) {
    return 0;
}
void remoteUnitSelect(int, int) {}

void flushToRemoteCache() {}
