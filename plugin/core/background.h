// Background guide alignment of the timers, the firmware's system type and the clock it runs on.
#pragma once

#include <stdint.h>

// The clock as last read by schObtainCurrentTime.
extern uint16_t schTimeMjd;
extern uint8_t schTimeHour, schTimeMin, schTimeSec, schTimeMinOld;

int SetSystemType2();
void BackgroundProcess();
void ProcessTimer(int timerIndex);
void LoadEvent(int timerIndex);
void schObtainCurrentTime();
