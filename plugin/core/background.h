// Background guide alignment of the timers, the firmware's system type and the clock it runs on.
#pragma once

#include <stdint.h>

#include "host/tap.h"

// The clock as last read by schObtainCurrentTime.
extern uint16_t schTimeMjd;
extern uint8_t schTimeHour, schTimeMin, schTimeSec, schTimeMinOld;

// The firmware's system type from the timer table's check value: 5, 6, or 0 when it cannot be told.
int SetSystemType2();
uint32_t GetSystemType_Local();
// One pass over all timers.
void BackgroundProcess();
// The full processing of one timer: end time, name repairs, guide link, guide adjustment.
void ProcessTimer(int timerIndex);
void schObtainCurrentTime();
