// Saving the mini-EPG's timer to the recorder, with the guide ids in the firmware's own record,
// and leaving with or without the question about unsaved changes.
#include <stdio.h>
#include <string.h>

#include "config/texts.h"
#include "core/log.h"
#include "edit/dialogs.h"
#include "epg/mini_epg.h"
#include "epg/mini_epg_update.h"
#include "support/firmware_timers.h"

namespace {

// The EPGMarker value for a timer that records (isRec 1); kMarkerPlay is used for any other.
constexpr uint8_t kMarkerRecord = 2;
constexpr uint8_t kMarkerPlay = 1;

// Only duration, start, repeat mode and file name count as changes. It needs epgRow() to be
// non-null.
int changed() {
    const HostTimerInfo& now = epgRow()->timerInfo;
    return now.duration != epgOriginalTimer.duration || now.startTime != epgOriginalTimer.startTime ||
           now.reservationType != epgOriginalTimer.reservationType ||
           strncmp(now.fileName, epgOriginalTimer.fileName, sizeof now.fileName) != 0;
}

void answer(int yes) {
    // Any answer other than 1 closes only the dialog, and the view stays open.
    if (yes == 1) {
        epgUnloadDisplay();
    }
}

// The guide marker and ids, and the input kind of an AV timer, in the firmware's record.
void updateFirmwareRecord(const TimerResultRow& row) {
    FirmwareTimerRecord record;
    // On a failed read the error is logged and nothing is written back.
    if (!FlashTimerGetInfo(row.timerIndex, &record)) {
        snprintf(logStr, sizeof logStr, "Timer %d: its firmware record could not be read.",
                 static_cast<int>(row.timerIndex));
        WriteLog(logStr);
        return;
    }
    record.EPGMarker = row.timerInfo.isRec == 1 ? kMarkerRecord : kMarkerPlay;
    // Both event ids are set to epgFirstEvent.
    record.EventID1 = epgFirstEvent;
    record.EventID2 = epgFirstEvent;
    if (row.timerInfo.tuner == TUNER_AV_INPUT) {
        record.tunerIndex = TUNER_AV_INPUT;
        record.avInputKind = static_cast<uint8_t>(row.avInputKind);
    }
    int result = FlashTimerSetInfo(row.timerIndex, &record);
    snprintf(logStr, sizeof logStr, "Timer flash update return code: %d.", result);
    WriteLog(logStr);
}

} // namespace

void epgUpdateTimer() {
    TimerResultRow* row = epgRow();
    // If the firmware refuses the change, the view stays open with a message and no firmware
    // record is written.
    int result = TAP_Timer_Modify(row->timerIndex, &row->timerInfo);
    if (result != 0) {
        snprintf(logStr, sizeof logStr, "Mini-EPG, failed to modify timer.  Return code = %08x.",
                 static_cast<unsigned>(result));
        WriteLog(logStr);
        DisplayMessageWindow(text_CantCreateTimer, text_TimerUnableToSet, text_CheckConflicts, dummy);
        return;
    }
    // On success the full redraw is flagged, the firmware record is updated, and the view is
    // closed.
    epgFullRedraw = 1;
    updateFirmwareRecord(*row);
    epgUnloadDisplay();
}

void epgCheckSave() {
    // While editing is off, or when nothing changed, the view is left without asking.
    if (epgCanEdit && changed()) {
        DisplayYesNoWindow(text_ExitNoSaving, text_TimerModified, text_ExitNoSavingPrompt, text_Yes,
                           text_Cancel, 1, answer);
        return;
    }
    epgUnloadDisplay();
}
