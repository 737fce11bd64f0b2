// The remote units' timers as rows of the timer list.
#include <stdio.h>

#include "config/config.h"
#include "core/log.h"
#include "core/timer_rows.h"
#include "files/remote_units.h"
#include "files/text_timer.h"

namespace {

// Filter 1 keeps only recording timers and 2 keeps only the others. Any other value keeps all of
// them.
int passesFilter(const HostTimerInfo& timer) {
    switch (config.timerFilter) {
    case 1:
        return timer.isRec != 0;
    case 2:
        return timer.isRec == 0;
    default:
        return 1;
    }
}

int unitShown(int unit) {
    // remVisible 0 shows every unit that has timers. Any other value picks one unit, offset by 2:
    // unit 0 is shown at 2, unit 1 at 3.
    return remUnit[unit].timerCount > 0 && (remVisible == 0 || remVisible == unit + 2);
}

void appendRow(int unit, int slot) {
    const HostTimerInfo& timer = remCache[unit].timer[slot];
    // Rows are 1-based. The new row goes at count + 1 before the count grows, so index 0 is never
    // filled here.
    TimerResultRow* row = &resShowResults[resShowNumberOfResults + 1];
    row->timerIndex = -1;
    row->timerInfo = timer;
    // The row's name parts are copied from timerFileName straight after this call on the timer's
    // own name, so the two lines must stay in this order.
    DisassembleFileName(timer.fileName);
    row->nameParts = timerFileName;
    row->avInputKind = remCache[unit].avInputKind[slot];
    row->serviceNumber = timer.svcNum;
    // Rows store the unit 1-based (unit 0 becomes 1).
    row->unit = unit + 1;
    resShowNumberOfResults++;
}

} // namespace

void loadAllUnitsForDisplay() {
    snprintf(logStr, sizeof logStr,
             "loadAllUnitsForDisplay - Unit B: %d, Unit C: %d, Unit D: %d, remVisible: %d",
             static_cast<int>(remUnit[0].timerCount), static_cast<int>(remUnit[1].timerCount),
             static_cast<int>(remUnit[2].timerCount), static_cast<int>(remVisible));
    WriteLogVerbose(logStr);
    for (int unit = 0; unit < REMOTE_UNIT_COUNT; unit++) {
        if (unitShown(unit)) {
            loadUnitForDisplay(unit);
        }
    }
}

void loadUnitForDisplay(int unit) {
    if (unit < 0 || unit >= REMOTE_UNIT_COUNT || resShowResults == nullptr) {
        return;
    }
    snprintf(logStr, sizeof logStr, "Loading timers from remote unit [%d] for display.", unit);
    WriteLog(logStr);
    RemoteCache& cache = remCache[unit];
    for (int slot = 0; slot < remUnit[unit].timerCount && slot < REMOTE_TIMERS_MAX; slot++) {
        HostTimerInfo& timer = cache.timer[slot];
        if (timer.startTime != 0) { // an expired slot stays expired without another change
            // The rolled date is written back into the cache, so later displays and cache writes
            // see it.
            timer.startTime = rollPBKdate(timer.reservationType, timer.startTime, &cache.changed);
        }
        if (timer.startTime == 0 || !passesFilter(timer)) {
            continue;
        }
        // Filling stops at the first unavailable row, and the unit's remaining timers are not
        // shown.
        if (!resultRowAvailable(resShowNumberOfResults)) {
            return;
        }
        appendRow(unit, slot);
    }
}
