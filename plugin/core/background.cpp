/*
 * Runs the periodic timer pass and tells the firmware's timer layout apart. BackgroundProcess
 * hands each timer index to ProcessTimer, which fixes the end time, repairs the name, links the
 * guide event and, for an adjustable timer, moves it to the guide's times before writing it back;
 * the remote cache is flushed afterwards. SetSystemType2 recomputes the check value stored before
 * the firmware's timer block over both record sizes. schObtainCurrentTime fills the shared clock
 * globals.
 */
#include "core/background.h"

#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "core/event_link.h"
#include "core/guide_adjust.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "files/remote_units.h"
#include "support/firmware_symbols.h"
#include "support/firmware_system.h"

uint16_t schTimeMjd;
uint8_t schTimeHour, schTimeMin, schTimeSec, schTimeMinOld;

namespace {

// The check value covers 70 records: 208 bytes each in the old layout, 200 in the new.
constexpr uint32_t kOldBlockBytes = 70 * 208;
constexpr uint32_t kNewBlockBytes = 70 * 200;
// The stored check value sits four bytes before the block's start.
constexpr int kCheckOffset = -4;
constexpr size_t kExtensionLength = 4;

// Timers whose name starts, or ends before its extension, with "[" are kept where they are.
bool excludedByName(const HostTimerInfo& record) {
    // strnlen keeps the length within the array. Example: "Show[.rec" has length 9, and index 9 -
    // 4 - 1 = 4 holds '[', so the timer is kept.
    size_t length = strnlen(record.fileName, sizeof record.fileName);
    if (record.fileName[0] == '[') {
        return true;
    }
    return length > kExtensionLength && record.fileName[length - kExtensionLength - 1] == '[';
}

bool adjustable(const HostTimerInfo& record) {
    // 1 adjusts one-time timers only, 2 adjusts all, any other value adjusts none.
    switch (config.autoAdjust) {
    case 1:
        return record.reservationType == RESERVE_ONE_TIME;
    case 2:
        return true;
    default:
        return false;
    }
}

// The name repairs; with the date marker on, adding the marker writes the repaired name too.
void repairName(int timerIndex, HostTimerInfo* record) {
    int changed = makePCSafe(record);
    changed |= makeSBSFix(record);
    if (config.appendDate) {
        char probe[TIMER_NAME_SIZE];
        // The probe is a copy, so the test leaves the record as it is.
        memcpy(probe, record->fileName, TIMER_NAME_SIZE);
        if (FilenameAppendDate(probe)) {
            TimerAppendDate(timerIndex, record);
            return;
        }
    }
    if (changed) {
        TimerModify(timerIndex, record);
    }
}

} // namespace

int SetSystemType2() {
    const uint8_t* block = FIS_vFlashBlockTimer();
    if (block == nullptr) {
        WriteLog("Checking Flash Type: Failed to resolve the _timer var");
        return 0;
    }
    FlashProgram();
    uint16_t expected = TAP_Get16bit(block + kCheckOffset);
    uint16_t crcOld = CRC16(0, block, kOldBlockBytes);
    uint16_t crcNew = CRC16(0, block, kNewBlockBytes);
    // The type is chosen only when exactly one layout matches; both or neither matching yields 0.
    if (crcOld == expected && crcNew != expected) {
        WriteLog("Flash Timer type CRC check: seems to be an old version - type = 6");
        return ST_TMST;
    }
    if (crcOld != expected && crcNew == expected) {
        WriteLog("Flash Timer type CRC check: seems to be a new version - type = 5");
        return ST_TMSS;
    }
    snprintf(
        logStr, sizeof logStr,
        "Flash Timer type CRC check: check has failed (CRCOld=%4.4x, CRCNew=%4.4x, expected=%4.4x) - type "
        "= 0 and events disabled.",
        crcOld, crcNew, expected);
    WriteLog(logStr);
    return 0;
}

uint32_t GetSystemType_Local() {
    return global.systemType;
}

void BackgroundProcess() {
    if (config.backgroundProcessMinutes == 0) {
        return;
    }
    global.backgroundBusy = 1;
    WriteLog("Background processing Timers");
    int processed = 0;
    // The timer count is read again on each step.
    for (int i = 0; i < TAP_Timer_GetTotalNum(); i++) {
        if (config.debugLogging) {
            snprintf(logStr, sizeof logStr, "Processing timer %d", i);
            WriteLogDebug(logStr);
        }
        ProcessTimer(i);
        processed++;
    }
    // A pass that found no timer has nothing to report as finished.
    if (processed > 0) {
        WriteLog("Background processing Timers finished");
    }
    WriteLog("Background processing cache files");
    flushToRemoteCache();
    WriteLog("Background processing cache files finished");
    global.backgroundBusy = 0;
}

void ProcessTimer(int timerIndex) {
    if (config.fixTimerEndTime) {
        ProcessTimerEndTime(timerIndex);
    }
    HostTimerInfo record;
    if (!TAP_Timer_GetInfo(timerIndex, &record)) {
        return;
    }
    // A terminator is forced so that later string calls stay inside the name array.
    record.fileName[TIMER_NAME_SIZE - 1] = '\0';
    if (record.reservationType == RESERVE_IR || record.isRec == 0 || record.tuner == TUNER_AV_INPUT) {
        return;
    }
    repairName(timerIndex, &record);
    // The guide event is linked before the exclusion test, so excluded and service-type timers are
    // still linked.
    LoadEvent(timerIndex);
    if (excludedByName(record) || record.svcType != 0) {
        return;
    }
    if (adjustable(record) && UpdateTimerTime(timerIndex, &record)) {
        TimerModify(timerIndex, &record);
    }
}

void schObtainCurrentTime() {
    // The previous minute is saved before the read, so the two can be compared for a minute
    // change.
    schTimeMinOld = schTimeMin;
    TAP_GetTime(&schTimeMjd, &schTimeHour, &schTimeMin, &schTimeSec);
    // The minute task flag survives only while the second reads 30; any other second clears it.
    if (schTimeSec != 30) {
        global.minuteTaskDone = 0;
    }
}
