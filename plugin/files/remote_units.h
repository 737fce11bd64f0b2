// Timers of other recorders on the network, read from their text files.
#pragma once

#include <stdint.h>

// Units shown: 0 all, 1 only this recorder, 2 to 4 only remote unit B, C or D.
extern int32_t remVisible;

void loadRemoteTimers();
// Appends the shown units' rows to the timer rows.
void loadAllUnitsForDisplay();
// 1 when remote unit 2, 3 or 4 (B, C or D) has a configured timer file.
int remoteUnitConfigured(int unit);
// Marks a remote unit as shown in the list or not.
void remoteUnitSelect(int unit, int selected);
// Writes the remote units' caches; called at the end of every background pass.
void flushToRemoteCache();
