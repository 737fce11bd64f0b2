// Saving the edited timer, and the name it is saved under.
#pragma once

#include "host/tap.h"

// Whether the firmware takes AV-input timers, from the system type.
void setAVTimerSupport();
void timerEditSave();

// Stores text followed by ".mpg" as the timer's name, cut whole characters short when it would
// not fit the host record.
void timerEditSetName(HostTimerInfo* timer, const char* text);
