// The rules for a timer's start date: never before now + 5 minutes, and on the days of a weekday
// or weekend mode.
#include "edit/timer_edit_dates.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_draw.h"

namespace {

constexpr uint32_t kSafetyMinutes = 5;

int weekdayOf(uint16_t mjd) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    TAP_ExtractMjd(mjd, &year, &month, &day, &weekday);
    return weekday;
}

PackedTime withMjd(PackedTime time, uint32_t mjd) {
    return (mjd << 16) | (time & 0xFFFF);
}

// Days to move a start for a weekday (4) or weekend (2) mode, by weekday (0 = Monday).
const int kWeekdayForward[7] = {0, 0, 0, 0, 0, 2, 1};
const int kWeekdayBackward[7] = {0, 0, 0, 0, 0, -1, -2};
const int kWeekendForward[7] = {5, 4, 3, 2, 1, 0, 0};
const int kWeekendBackward[7] = {-1, -2, -3, -4, -5, 0, 0};

} // namespace

uint32_t earliestStartMinutes() {
    return convertTimeToMins(GetTime()) + kSafetyMinutes;
}

PackedTime alignStartToMode(PackedTime start, int mode, int forward, uint16_t today) {
    if (mode != RESERVE_WEEKDAY && mode != RESERVE_EVERY_WEEKEND) {
        return start;
    }
    const bool weekdays = mode == RESERVE_WEEKDAY;
    int weekday = weekdayOf(static_cast<uint16_t>(start >> 16));
    if (weekday < 0 || weekday > 6) {
        return start;
    }
    const int* shifts = weekdays ? (forward ? kWeekdayForward : kWeekdayBackward)
                                 : (forward ? kWeekendForward : kWeekendBackward);
    int64_t mjd = static_cast<int64_t>(start >> 16) + shifts[weekday];
    // Only the last day of a run before today moves on to the next run: any other day before
    // today is the date bounds' to mend, and a weekday timer must not land on a weekend.
    bool lastOfRun =
        weekdays ? weekdayOf(static_cast<uint16_t>(mjd)) == 4 : weekdayOf(static_cast<uint16_t>(mjd)) == 6;
    if (!forward && lastOfRun && mjd < today) {
        mjd += weekdays ? 3 : 6;
    }
    if (mjd < 0 || mjd > kLastMjd) {
        return start;
    }
    return withMjd(start, static_cast<uint32_t>(mjd));
}

PackedTime boundedStart(PackedTime start, int mode, PackedTime now) {
    uint16_t today = static_cast<uint16_t>(now >> 16);
    uint32_t earliest = convertTimeToMins(now) + kSafetyMinutes;
    if ((start >> 16) < today) {
        start = alignStartToMode(withMjd(start, today), mode, 1, today);
    }
    bool moved = false;
    // Past midnight now + 5 minutes lies in tomorrow, so a start of today may need two days.
    while (convertTimeToMins(start) < earliest && (start >> 16) < kLastMjd) {
        start = withMjd(start, (start >> 16) + 1);
        moved = true;
    }
    return moved ? alignStartToMode(start, mode, 1, today) : start;
}

void checkDays(int forward) {
    HostTimerInfo* timer = timerEditTimer();
    uint16_t today = static_cast<uint16_t>(GetTime() >> 16);
    PackedTime aligned = alignStartToMode(timer->startTime, timer->reservationType, forward, today);
    if (timer->reservationType == RESERVE_WEEKDAY || timer->reservationType == RESERVE_EVERY_WEEKEND) {
        timer->startTime = aligned;
        timerEditDrawLine(LINE_DATE);
    }
}

void checkDateBounds() {
    HostTimerInfo* timer = timerEditTimer();
    timer->startTime = boundedStart(timer->startTime, timer->reservationType, GetTime());
}

int timerEditStepDays(int days) {
    HostTimerInfo* timer = timerEditTimer();
    int64_t mjd = static_cast<int64_t>(timer->startTime >> 16) + days;
    if (mjd < 0 || mjd > kLastMjd) {
        return 0;
    }
    timer->startTime = withMjd(timer->startTime, static_cast<uint32_t>(mjd));
    return 1;
}
