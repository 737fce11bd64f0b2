// Deleting timers from the list and the Stop key's auto-adjust exclusion marker.
#include <stdio.h>
#include <string.h>

#include "config/texts.h"
#include "core/log.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "edit/dialogs.h"
#include "host/tap.h"
#include "support/string_edit.h"
#include "timerlist/list_draw.h"
#include "timerlist/list_window.h"

namespace {

// The timer the open confirmation asks about, kept so that the answer deletes that timer even if
// the recorder renumbered its timers meanwhile.
HostTimerInfo pendingDelete;
// -1 while no confirmation is pending; the answer handler clears it, so a second answer deletes
// nothing.
int pendingDeleteIndex = -1;

// A timer is matched by start, service, duration and file name; the name compare is bounded by the
// field size, so it never reads past the field.
int sameTimer(const HostTimerInfo& a, const HostTimerInfo& b) {
    return a.startTime == b.startTime && a.svcNum == b.svcNum && a.svcType == b.svcType &&
           a.duration == b.duration && strncmp(a.fileName, b.fileName, sizeof a.fileName) == 0;
}

// The host index of the pending timer now, or -1 when it is gone.
int findPendingTimer() {
    HostTimerInfo info;
    // The saved index is tried first, and all timers are scanned only when that slot now holds
    // another timer or none.
    if (TAP_Timer_GetInfo(pendingDeleteIndex, &info) && sameTimer(info, pendingDelete)) {
        return pendingDeleteIndex;
    }
    int total = TAP_Timer_GetTotalNum();
    for (int i = 0; i < total; i++) {
        if (TAP_Timer_GetInfo(i, &info) && sameTimer(info, pendingDelete)) {
            return i;
        }
    }
    return -1;
}

// Drops the last four characters, the extension; a name of four or fewer characters gives an empty
// text, and the result is cut to fit size.
void nameWithoutExtension(const char* fileName, char* out, size_t size) {
    size_t length = strnlen(fileName, TIMER_NAME_SIZE - 1);
    length = length > 4 ? length - 4 : 0;
    if (length >= size) {
        length = size - 1;
    }
    memcpy(out, fileName, length);
    out[length] = '\0';
}

} // namespace

// Only local rows can be deleted; the timer is copied before the dialog opens, so the answer does
// not depend on the row table as it is then.
void resShowConfirmDelete() {
    if (!resShowCursorRowIsLocal()) {
        return;
    }
    const TimerResultRow& row = resShowResults[resShowChosenLine];
    pendingDelete = row.timerInfo;
    pendingDeleteIndex = row.timerIndex;
    char name[TIMER_NAME_SIZE];
    nameWithoutExtension(row.timerInfo.fileName, name, sizeof name);
    DisplayYesNoWindow(text_Delete_Timer, text_Confirm_Delete, name, text_Yes, text_Cancel, 0,
                       resShowReturnFromDeleteYesNo);
}

void resShowReturnFromDeleteYesNo(int answer) {
    // Answer 1 is yes; any other answer, or no pending timer, leaves the timers as they are.
    if (answer != 1 || pendingDeleteIndex < 0) {
        return;
    }
    int index = findPendingTimer();
    // Cleared before deleting, so the pending state ends whether the delete succeeds, fails or
    // finds nothing.
    pendingDeleteIndex = -1;
    if (index < 0) {
        snprintf(logStr, sizeof logStr, "Timer %s is no longer on the recorder; nothing deleted.",
                 pendingDelete.fileName);
        WriteLog(logStr);
    } else if (!TAP_Timer_Delete(index)) {
        snprintf(logStr, sizeof logStr, "Deleting timer %s failed.", pendingDelete.fileName);
        WriteLog(logStr);
    }
    // The list is reloaded and redrawn only while its row table exists.
    if (resShowResults != nullptr) {
        resShowReloadRows();
        resShowDrawList();
    }
}

void resShowReturnFromDeleteAllYesNo(int answer) {
    if (answer != 1) {
        return;
    }
    int total = TAP_Timer_GetTotalNum();
    // Runs from the highest index down, so that if removing a timer renumbers the ones after it,
    // the indices still to visit are unaffected.
    for (int i = total - 1; i >= 0; i--) {
        TAP_Timer_Delete(i);
    }
    // Static storage keeps the text valid after this function returns.
    static char line[128];
    snprintf(line, sizeof line, "%s %d %s.", text_Deleted, total, text_TimersLower);
    DisplayMessageWindow(text_DeleteAllTimers, line, "", dummy);
}

// Copies the name into out and then changes it by auto-adjust state: 2 inserts '[' at baseLength,
// while 3 and 4 pass it to strstrip1 and strstrip2. Returns 1 when out holds a changed name, and 0
// when no change applies, in which case out is the plain copy.
int autoAdjustToggledName(int state, const char* fileName, int baseLength, char* out) {
    size_t length = strnlen(fileName, TIMER_NAME_SIZE - 1);
    memcpy(out, fileName, length);
    out[length] = '\0';
    // A base length outside the name keeps the plain copy and returns 0.
    if (baseLength < 0 || static_cast<size_t>(baseLength) > length) {
        return 0;
    }
    switch (state) {
    case 2:
        // The insert needs one more byte, so a name that already fills TIMER_NAME_SIZE - 1
        // characters is left as it is.
        if (length + 1 >= TIMER_NAME_SIZE) {
            return 0; // no room for the marker
        }
        // Moves the tail, its zero included, one place right; example: "News.rec" with base length
        // 4 becomes "News[.rec".
        memmove(out + baseLength + 1, out + baseLength, length - baseLength + 1);
        out[baseLength] = '[';
        return 1;
    case 3:
        strstrip1(out, out);
        return length > 0;
    case 4:
        // State 4 needs at least one base character because it passes the index baseLength - 1.
        if (baseLength < 1) {
            return 0;
        }
        strstrip2(out, baseLength - 1, out);
        return 1;
    default:
        return 0;
    }
}

void resShowToggleAutoAdjust() {
    if (!resShowCursorRowIsLocal()) {
        return;
    }
    TimerResultRow& row = resShowResults[resShowChosenLine];
    int state = GetAutoAdjustState(resShowChosenLine);
    int baseLength = static_cast<int>(strnlen(row.nameParts.baseName, TIMER_NAME_SIZE - 1));
    char renamed[TIMER_NAME_SIZE];
    // Nothing is written when no rename applies or when the new name equals the old one.
    if (!autoAdjustToggledName(state, row.timerInfo.fileName, baseLength, renamed) ||
        strcmp(renamed, row.timerInfo.fileName) == 0) {
        return;
    }
    // The log text is built before the copy below overwrites the old name that it quotes.
    snprintf(logStr, sizeof logStr,
             state == 2 ? "Timer file name changed from %s to %s to disable auto adjust"
                        : "Timer file name changed from %s to %s to enable auto adjust",
             row.timerInfo.fileName, renamed);
    // The row's own copy is renamed, and TimerModify writes it back at the row's timer index
    // before the rows are reloaded and redrawn.
    memcpy(row.timerInfo.fileName, renamed, TIMER_NAME_SIZE);
    WriteLogVerbose(logStr);
    TimerModify(row.timerIndex, &row.timerInfo);
    resShowReloadRows();
    resShowDrawList();
}
