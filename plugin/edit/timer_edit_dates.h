// The start date of the edited timer: its bounds and the weekday and weekend modes.
#pragma once

#include <stdint.h>

#include "support/time.h"

// The last day a packed date can hold.
constexpr uint32_t kLastMjd = 0xFFFF;
// Minutes since MJD 0 of now + 5 minutes: no saved start may be earlier.
uint32_t earliestStartMinutes();
// A start date aligned to the days of a weekday (4) or weekend (2) mode, moving forward
// (forward 1) or backward; a Friday or Sunday before today moves on to the next run of days.
PackedTime alignStartToMode(PackedTime start, int mode, int forward, uint16_t today);
// The start after a step back: not before today and not before now + 5 minutes.
PackedTime boundedStart(PackedTime start, int mode, PackedTime now);
void checkDays(int forward);
void checkDateBounds();
// Moves the start by whole days (negative: back); 0 when that leaves the calendar.
int timerEditStepDays(int days);
