/*
 * Sorts the list's rows in place with one of three comparison functions, which the SortOrder value
 * picks from kOrders.
 */
#include "timerlist/sort.h"

#include <string.h>

#include "core/timer_rows.h"

namespace {

using ComesFirst = int (*)(const TimerResultRow& a, const TimerResultRow& b);

// Each test says whether b must come before a; equal rows never move, which keeps the sort stable.
int timeFirst(const TimerResultRow& a, const TimerResultRow& b) {
    if (a.timerInfo.startTime != b.timerInfo.startTime) {
        return a.timerInfo.startTime > b.timerInfo.startTime;
    }
    // Equal start times put the lower svcNum first.
    return b.timerInfo.svcNum < a.timerInfo.svcNum;
}

int serviceFirst(const TimerResultRow& a, const TimerResultRow& b) {
    return b.serviceNumber < a.serviceNumber;
}

int nameFirst(const TimerResultRow& a, const TimerResultRow& b) {
    return strncmp(b.timerInfo.fileName, a.timerInfo.fileName, sizeof a.timerInfo.fileName) < 0;
}

const ComesFirst kOrders[] = {timeFirst, serviceFirst, nameFirst};

} // namespace

void resShowSortRows(TimerResultRow* rows, int count, int order) {
    if (rows == nullptr || count < 2 || order < 0 || order > SORT_BY_NAME) {
        return;
    }
    ComesFirst comesFirst = kOrders[order];
    // Each pass walks down from the end, swapping adjacent rows, so the first row of rows[i+1 ..
    // count] ends at i+1. Example with start times 30, 10, 20: pass 0 gives 10, 30, 20, and pass 1
    // gives 10, 20, 30.
    for (int i = 0; i < count - 1; i++) {
        for (int j = count - 1; j > i; j--) {
            if (comesFirst(rows[j], rows[j + 1])) {
                TimerResultRow held = rows[j];
                rows[j] = rows[j + 1];
                rows[j + 1] = held;
            }
        }
    }
}

void resShowSortResults(int order) {
    resShowSortRows(resShowResults, resShowNumberOfResults, order);
}
