/*
 * Works out when a timer runs, in minutes since MJD 0. A one-time timer gives one span. A
 * repeating timer steps a day or a week from its stored first start, and its reservation type
 * filters each candidate by weekday. occurrences gathers the spans in a window, and
 * nextOccurrenceStart finds the start after a given one.
 */
#include "schedule.h"

#include "calendar.h"

namespace sim {

namespace {

// The step between candidate days: weekly patterns jump a week, the others look at each day.
int stepDays(uint8_t type) {
    return type == RESERVE_WEEKLY || type == RESERVE_IR ? 7 : 1;
}

} // namespace

bool isRepeating(uint8_t type) {
    return type != RESERVE_ONE_TIME;
}

bool runsOnWeekday(uint8_t type, int weekday) {
    switch (type) {
    case RESERVE_EVERY_WEEKEND:
        // With 0 = Monday, weekdays 5 and 6 are Saturday and Sunday.
        return weekday >= 5;
    case RESERVE_WEEKDAY:
        return weekday < 5;
    default:
        return true;
    }
}

std::vector<Span> occurrences(const HostTimerInfo& timer, int64_t from, int64_t to) {
    std::vector<Span> result;
    const int64_t first = packedToMinutes(timer.startTime);
    const int64_t length = timer.duration;
    if (!isRepeating(timer.reservationType)) {
        const Span only{first, first + length};
        if (only.overlaps({from, to}))
            result.push_back(only);
        return result;
    }
    const int step = stepDays(timer.reservationType);
    // Skip whole steps that end before the window.
    int64_t k = 0;
    // Integer division rounds down, so the first candidate may still end before the window, and
    // the overlap test below drops it. For example, with first 0, length 60, step 1 and from 3000,
    // k starts at 2 and gives [2880, 2940), which is dropped before k = 3 is tried.
    if (from - length > first)
        k = (from - length - first) / (int64_t(step) * 1440);
    for (;; ++k) {
        const int64_t start = first + k * step * 1440;
        if (start >= to)
            break;
        const int weekday = weekdayFromMjd(int(start / 1440));
        // Occurrence 0 is the stored start and is kept even on a weekday the type excludes.
        if (k != 0 && !runsOnWeekday(timer.reservationType, weekday))
            continue;
        const Span span{start, start + length};
        if (span.overlaps({from, to}))
            result.push_back(span);
    }
    return result;
}

int64_t nextOccurrenceStart(const HostTimerInfo& timer, int64_t afterStart) {
    const int step = stepDays(timer.reservationType);
    const int64_t first = packedToMinutes(timer.startTime);
    int64_t start = afterStart + step * 1440;
    // Keep the time of day of the timer.
    start = start - (start - first) % 1440;
    while (!runsOnWeekday(timer.reservationType, weekdayFromMjd(int(start / 1440))))
        start += 1440;
    return start;
}

} // namespace sim
