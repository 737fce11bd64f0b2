// Timers of other recorders on the network (remote units B, C and D): loaded at start from their
// text files or caches, rolled forward as time passes and shown beside this recorder's timers.
// They are only shown, never added to this recorder.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "host/tap.h"

enum {
    REMOTE_UNIT_COUNT = 3, // B, C and D
    REMOTE_TIMERS_MAX = 40,
    REMOTE_SERVICES_MAX = 40,
    REMOTE_SERVICE_NAME_SIZE = 40, // 39 characters and the terminator
    REMOTE_SERVICE_RECORD_SIZE = 44,
    REMOTE_TIMER_RECORD_SIZE = 144,
    REMOTE_AV_TUNER_BASE = 40, // an AV timer's tuner byte in the cache: 40 + its input kind
};

struct RemoteUnit {
    int32_t reserved[2];
    int32_t shown;        // loaded from a text file, or chosen by the list's unit view
    int32_t timerCount;   // 0 .. REMOTE_TIMERS_MAX
    int32_t serviceCount; // 0 .. REMOTE_SERVICES_MAX
};

// One unit's timer table.
struct RemoteCache {
    uint32_t reserved;
    uint32_t changed; // a start was rolled forward since the cache file was written
    uint16_t avInputKind[REMOTE_TIMERS_MAX];
    HostTimerInfo timer[REMOTE_TIMERS_MAX];
};

// One entry of a unit's services map: the unit's LCN for a service name.
struct RemoteService {
    int32_t lcn;
    char name[REMOTE_SERVICE_NAME_SIZE];
};

extern RemoteUnit remUnit[REMOTE_UNIT_COUNT];
extern RemoteCache remCache[REMOTE_UNIT_COUNT];
extern RemoteService remService[REMOTE_UNIT_COUNT][REMOTE_SERVICES_MAX];

// Units shown: 0 all, 1 only this recorder, 2 to 4 only remote unit B, C or D.
extern int32_t remVisible;

// "unitb.txt" and the like: the unit's letter (b, c, d) and the extension, in out.
void remoteUnitFileName(int unit, const char* extension, char* out, size_t size);

void loadRemoteTimers();
void loadUnitTimers(int unit);

// 1 when remote unit 2, 3 or 4 (B, C or D) has timers.
int remoteUnitConfigured(int unit);
// Marks a remote unit (2 to 4) as shown in the list or not.
void remoteUnitSelect(int unit, int selected);

// Appends the shown units' rows to the timer rows.
void loadAllUnitsForDisplay();
void loadUnitForDisplay(int unit);

// Rewrites the cache of every unit whose starts were rolled; called at the end of every
// background pass.
void flushToRemoteCache();
