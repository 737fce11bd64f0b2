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

// Guide alignment of one timer (guide_adjust.cpp).
// 1 when the record's start and duration were moved to its guide event.
int UpdateTimerTime(int timerIndex, HostTimerInfo* record);
void LogAdjustment(const char* label, const HostTimerInfo* record, const HostEvent* event);
// 1 when one of the host's recording slots is recording that service now.
int isServiceRecording(int svcType, int svcNum);
// Minutes of a guide event's duration (hours in the high byte, minutes in the low byte).
uint32_t EventDurationMinutes(const HostEvent* event);

// The firmware record of a timer (event_link.cpp): its end time repaired, its guide event linked.
void ProcessTimerEndTime(int timerIndex);
void LoadEvent(int timerIndex);
