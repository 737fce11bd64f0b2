/*
 * Writes marks into a timer's firmware record. updateAV and updatePlay each pass a lambda to
 * updateFirmwareRecord, which reads the record, applies the change to a local copy and writes the
 * copy back, logging and returning 0 when the read or the write fails. The record is touched only
 * when global.flashTimers is 1.
 */
#include "core/firmware_marks.h"

#include <stdio.h>

#include "core/log.h"
#include "core/runtime.h"
#include "host/tap.h"
#include "support/firmware_timers.h"

namespace {

constexpr uint8_t kMarkerRecord = 2;
constexpr uint8_t kMarkerPlay = 1;

// The firmware record of a timer, changed by `change`; 1 when written back. A firmware whose
// table is not known is never touched.
template <typename Change>
int updateFirmwareRecord(int timerIndex, Change change) {
    if (global.flashTimers != 1) {
        return 0;
    }
    FirmwareTimerRecord record;
    if (!FlashTimerGetInfo(timerIndex, &record)) {
        snprintf(logStr, sizeof logStr, "Timer %d: its firmware record could not be read.", timerIndex);
        WriteLog(logStr);
        return 0;
    }
    // The change edits only the local copy; the firmware sees nothing until the write below.
    change(&record);
    if (!FlashTimerSetInfo(timerIndex, &record)) {
        snprintf(logStr, sizeof logStr, "Timer %d: its firmware record could not be written.", timerIndex);
        WriteLog(logStr);
        return 0;
    }
    return 1;
}

} // namespace

int updateAV(int timerIndex, int avInputKind) {
    return updateFirmwareRecord(timerIndex, [avInputKind](FirmwareTimerRecord* record) {
        // The tuner index is switched to the AV input along with the kind.
        record->tunerIndex = TUNER_AV_INPUT;
        record->avInputKind = static_cast<uint8_t>(avInputKind);
    });
}

int updatePlay(int timerIndex, int isRec, uint32_t eventId) {
    return updateFirmwareRecord(timerIndex, [isRec, eventId](FirmwareTimerRecord* record) {
        // An isRec of 1 gives marker 2, and any other value gives marker 1.
        record->EPGMarker = isRec == 1 ? kMarkerRecord : kMarkerPlay;
        // An eventId of 0 keeps both ids the record already has.
        if (eventId != 0) {
            record->EventID1 = eventId;
            record->EventID2 = eventId;
        }
    });
}
