// Guide alignment of one timer: its start and duration moved to its guide event.
#pragma once

#include <stdint.h>

#include "host/tap.h"

// 1 when the record's start and duration were moved to its guide event.
int UpdateTimerTime(int timerIndex, HostTimerInfo* record);
void LogAdjustment(const char* label, const HostTimerInfo* record, const HostEvent* event);
// 1 when one of the host's recording slots is recording that service now.
int isServiceRecording(int svcType, int svcNum);
// Minutes of a guide event's duration (hours in the high byte, minutes in the low byte).
uint32_t EventDurationMinutes(const HostEvent* event);
