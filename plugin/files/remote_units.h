// Timers of other recorders on the network, read from their text files.
#pragma once

#include <stdint.h>

// Units shown: 0 all, 1 only this recorder, 2 to 4 only remote unit B, C or D.
extern int32_t remVisible;

void loadRemoteTimers();
