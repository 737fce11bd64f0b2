// Saving the edited timer to the recorder: the start kept ahead of now, the name, the host's add
// or modify, and the firmware record's guide marker and input kind.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/event_link.h"
#include "core/firmware_marks.h"
#include "core/log.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_dates.h"
#include "edit/timer_edit_save.h"
#include "epg/mini_epg.h"

namespace {

// Names shorter than kShortestName are replaced when saved; ".mpg" with nothing before it (4
// bytes) is one of them.
constexpr char kExtension[] = ".mpg";
constexpr size_t kExtensionLength = sizeof kExtension - 1;
constexpr size_t kShortestName = 5;

// The system IDs of the firmware that takes AV-input timers; setAVTimerSupport compares
// TAP_GetSystemId against them.
const uint32_t kAVSystemIds[] = {32026, 32020};

size_t nameLength(const HostTimerInfo& timer) {
    return strnlen(timer.fileName, TIMER_NAME_SIZE - 1);
}

void nameAfterService(HostTimerInfo* timer) {
    HostChannelInfo info;
    memset(&info, 0, sizeof info);
    // The lookup's result is not checked: when it fails, the zeroed record gives an empty name, so
    // the timer is named ".mpg".
    TAP_Channel_GetInfo(timer->svcType, timer->svcNum, &info);
    info.chName[sizeof info.chName - 1] = '\0';
    timerEditSetName(timer, info.chName);
    timer->nameFix = 0;
}

// Steps 1-4 of a save on a copy, so that a refused timer leaves the row as the user left it.
HostTimerInfo recordToSave(const HostTimerInfo& row) {
    HostTimerInfo timer = row;
    PackedTime now = GetTime();
    uint32_t earliest = earliestStartMinutes();
    // A start at or before now + 5 minutes is moved to that earliest start and aligned forward to
    // the mode's days, with today taken from the MJD half of now.
    if (convertTimeToMins(timer.startTime) <= earliest) {
        timer.startTime = alignStartToMode(convertMinsToTime(earliest), timer.reservationType, 1,
                                           static_cast<uint16_t>(now >> 16));
    }
    // nameFix is set to 1 for every save, and nameAfterService sets it back to 0 when the name is
    // made from the service.
    timer.nameFix = 1;
    // An AV-input timer with a short name gets "Analogue Stream.mpg", which is long enough to pass
    // the next check unless the name is hidden.
    if (timer.tuner == TUNER_AV_INPUT && nameLength(timer) < kShortestName) {
        timerEditSetName(&timer, "Analogue Stream");
    }
    if (nameLength(timer) < kShortestName || timerEditNameHidden(timer)) {
        nameAfterService(&timer);
    }
    return timer;
}

void refused(int result) {
    // The host's return code is logged as eight hex digits before the user is shown the conflict
    // message.
    snprintf(logStr, sizeof logStr, "Failed to create/modify timer.  Return code = %08x.",
             static_cast<unsigned>(result));
    WriteLog(logStr);
    DisplayMessageWindow(text_CantCreateTimer, text_TimerUnableToSet, text_CheckConflicts, dummy);
}

} // namespace

void timerEditSetName(HostTimerInfo* timer, const char* text) {
    size_t length = strnlen(text, TIMER_NAME_SIZE);
    // Room is left for the four bytes of the extension and the terminator.
    const size_t room = TIMER_NAME_SIZE - 1 - kExtensionLength;
    if (length > room) {
        length = room;
        // Never keep the first bytes of a character whose last bytes were cut.
        while (length > 0 && (static_cast<uint8_t>(text[length]) & 0xC0) == 0x80) {
            length--;
        }
    }
    memcpy(timer->fileName, text, length);
    // The copy includes the terminator of kExtension, so the name always ends in a terminated
    // ".mpg".
    memcpy(timer->fileName + length, kExtension, kExtensionLength + 1);
}

void setAVTimerSupport() {
    uint32_t id = TAP_GetSystemId();
    for (uint32_t avId : kAVSystemIds) {
        if (id == avId) {
            // A match only sets the flag; nothing here clears it.
            AVtimerSupport = 1;
        }
    }
    snprintf(logStr, sizeof logStr,
             AVtimerSupport ? "AV timer processing enabled for sysID '%d'."
                            : "AV timer processing disabled for sysID '%d'.",
             static_cast<int>(id));
    WriteLog(logStr);
}

void timerEditSave() {
    TimerResultRow* row = timerEditRow();
    if (row == nullptr) {
        return;
    }
    // The copy is checked and named before the host call, so a refused save leaves the row
    // untouched.
    HostTimerInfo timer = recordToSave(row->timerInfo);
    const bool modify = timerEditType == EDIT_EXISTING_TIMER;
    int result = modify ? TimerModify(row->timerIndex, &timer) : TAP_Timer_Add(&timer);
    if (result != 0) {
        refused(result);
        return;
    }
    row->timerInfo = timer;
    // A new timer is taken to be the last one in the host's list.
    int index = modify ? row->timerIndex : TAP_Timer_GetTotalNum() - 1;
    // The firmware record gets the input kind for an AV timer; any other timer gets the first
    // guide event of the loaded events.
    if (timer.tuner == TUNER_AV_INPUT) {
        updateAV(index, row->avInputKind);
    } else {
        epgLoadEvents();
        updatePlay(index, timer.isRec, epgFirstEvent);
    }
    if (!modify) {
        LoadEvent(index);
    }
    timerEditCloseWindow();
    returnFromEdit = 1;
}
