// The Time and Duration lines in edit mode: arrow steps, digit entry and leaving the edit.
#include "edit/timer_edit_time.h"
#include "config/config.h"
#include "core/keys.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_dates.h"
#include "edit/timer_edit_draw.h"
#include "edit/timer_edit_save.h"

namespace {

// Minutes since MJD 0 divided by 1440 give the MJD. Durations are kept between 5 and 1439 minutes.
constexpr uint32_t kMinutesPerDay = 1440;
constexpr int kShortestDuration = 5;
constexpr int kLongestDuration = 1439;

uint32_t dayOf(uint32_t minutes) {
    return minutes / kMinutesPerDay;
}

void setStartMinutes(uint32_t minutes) {
    timerEditTimer()->startTime = convertMinsToTime(minutes);
}

uint32_t startMinutes() {
    return convertTimeToMins(timerEditTimer()->startTime);
}

// ---- Time line in edit mode

struct Step {
    uint32_t key;
    int minutes;
};

// The arrow keys of both editors, in minutes.
const Step kSteps[] = {
    {RKEY_Left, -1},    {RKEY_Right, 1},       {RKEY_Rewind, -60},
    {RKEY_Forward, 60}, {RKEY_JumpStart, -10}, {RKEY_JumpEnd, 10},
};

// The whole start on entering edit mode: leaving without a change puts back its date too.
PackedTime exitStart;

// A step back never passes now + 5 minutes and never moves a start forward; a step over
// midnight aligns the date to the mode's days.
void stepTime(int minutes) {
    uint32_t start = startMinutes();
    // For a step forward, the sum is used as it is; a step back computes its own value in the next
    // branch.
    uint32_t next = start + minutes;
    if (minutes < 0) {
        uint32_t earliest = earliestStartMinutes();
        uint32_t back = static_cast<uint32_t>(-minutes);
        // A step back that would pass the earliest start stops at it, and a start already at or
        // before it stays where it is. With earliest E, a start of E + 3 stepped by -10 becomes E,
        // and a start of E - 20 stepped by -1 stays.
        next = start >= earliest + back ? start - back : start > earliest ? earliest : start;
    } else if (dayOf(next) > kLastMjd) {
        return;
    }
    setStartMinutes(next);
    // When the start crosses midnight, the date is realigned to the mode's days: forward for a
    // step forward, and backward within the bounds for a step back.
    if (dayOf(next) > dayOf(start)) {
        checkDays(1);
    } else if (dayOf(next) < dayOf(start)) {
        checkDays(0);
        checkDateBounds();
    }
}

// Digit entry that completed a time: it may not be earlier than now + 5 minutes.
void keepEnteredTimeAhead() {
    uint32_t earliest = earliestStartMinutes();
    if (startMinutes() < earliest) {
        setStartMinutes(earliest);
        checkDays(1);
    }
}

void endTimeEdit(int restore) {
    if (restore) {
        timerEditTimer()->startTime = exitStart;
    }
    enableEditTime = 0;
    timerDirectTimePos = 0;
}

void timeDigit(int digit) {
    uint32_t start = startMinutes();
    // The digit acts only on the minutes of the day; day keeps the start's midnight, so the date
    // never changes here. The first digit replaces the whole time of day.
    uint32_t day = start - start % kMinutesPerDay;
    int minutes = static_cast<int>(start % kMinutesPerDay);
    int entered =
        config.timeFormat12 ? timerEdit12HrDirect(digit, minutes) : timerEdit24HrDirect(digit, minutes);
    setStartMinutes(day + static_cast<uint32_t>(entered));
    // The check runs once enableEditTime is cleared, which timerEdit24HrDirect does on the fourth
    // digit. For example, 1, 4, 0 and 5 on a start at 08:30 give 600, 840, 840 and then 845
    // (14:05).
    if (!enableEditTime) {
        keepEnteredTimeAhead();
    }
}

void toggleAmPm() {
    uint32_t start = startMinutes();
    // Morning and afternoon are swapped by moving 12 hours within the same day.
    setStartMinutes(start % kMinutesPerDay < 720 ? start + 720 : start - 720);
}

// ---- Duration line in edit mode

int boundedDuration(int minutes) {
    return minutes < kShortestDuration  ? kShortestDuration
           : minutes > kLongestDuration ? kLongestDuration
                                        : minutes;
}

void setDuration(int minutes) {
    // The duration is stored as 16 bits.
    timerEditTimer()->duration = static_cast<uint16_t>(minutes);
}

// One digit of "hh:mm"; 1 when it was taken.
int durationDigit(int digit) {
    // Position 0 counts as 1, so the first digit after entering edit mode starts a new entry.
    switch (timerDirectDurationPos == 0 ? 1 : timerDirectDurationPos) {
    case 1:
        if (digit > 2) {
            return 0;
        }
        editHour = digit * 10;
        timerDirectDurationPos = 2;
        return 1;
    case 2:
        // After a tens digit of 2, the hour digit may be at most 3, so the longest entry is 23:59.
        if (editHour == 20 && digit > 3) {
            return 0;
        }
        editHour += digit;
        timerDirectDurationPos = 3;
        return 1;
    case 3:
        if (digit > 5) {
            return 0;
        }
        editMin = digit * 10;
        timerDirectDurationPos = 4;
        return 1;
    // The fourth digit ends the entry: the caller then stores the bounded value. For example, 0,
    // 1, 3 and 5 give 95 minutes, and 00:02 is stored as 5.
    default:
        editMin += digit;
        timerDirectDurationPos = 0;
        enableEditDuration = 0;
        return 1;
    }
}

void endDurationEdit(int restore) {
    if (restore) {
        setDuration(exitMin);
    }
    enableEditDuration = 0;
    timerDirectDurationPos = 0;
}

int endsEdit(uint32_t key) {
    // Up and Down leave the line, OK closes the edit, and Record saves. When digit entry is under
    // way, each of them puts back the value held before edit mode.
    return key == RKEY_Up || key == RKEY_Down || key == RKEY_Ok || key == RKEY_Record;
}

} // namespace

void timerEditEnterTimeEdit() {
    const HostTimerInfo* timer = timerEditTimer();
    // Both editors share editHour and editMin; here they start from the hour and minute bytes of
    // startTime.
    editHour = (timer->startTime >> 8) & 0xFF;
    editMin = timer->startTime & 0xFF;
    exitTimeHour = editHour;
    exitTimeMin = editMin;
    // The whole packed start is kept so that Exit can also undo a date moved by a step over
    // midnight.
    exitStart = timer->startTime;
    enableEditTime = 1;
    timerDirectTimePos = 0;
}

void timerEditEnterDurationEdit() {
    const HostTimerInfo* timer = timerEditTimer();
    // exitMin is the duration that leaving without a change puts back.
    exitMin = timer->duration;
    editHour = timer->duration / 60;
    editMin = timer->duration % 60;
    enableEditDuration = 1;
    timerDirectDurationPos = 0;
}

int timerEdit24HrDirect(int digit, int minutes) {
    // An invalid digit returns minutes unchanged and leaves the position as it is, so the same
    // digit place can be tried again.
    switch (timerDirectTimePos == 0 ? 1 : timerDirectTimePos) {
    case 1:
        if (digit > 2) {
            return minutes;
        }
        timerDirectTimePos = 2;
        return digit * 600;
    case 2:
        // A value of 1200 means the first digit was 2, so the hour digit may only be 0 to 3.
        if (minutes == 1200 && digit > 3) {
            return minutes;
        }
        timerDirectTimePos = 3;
        return minutes + digit * 60;
    case 3:
        if (digit > 5) {
            return minutes;
        }
        timerDirectTimePos = 4;
        return minutes + digit * 10;
    default:
        timerDirectTimePos = 0;
        enableEditTime = 0;
        return minutes + digit;
    }
}

// The hour is entered on the 12-hour dial and counts as morning (12 as noon) until Recall.
int timerEdit12HrDirect(int digit, int minutes) {
    switch (timerDirectTimePos == 0 ? 1 : timerDirectTimePos) {
    case 1:
        // Only 0 or 1 may start a 12-hour entry; both give morning values, 0 or 600.
        if (digit > 1) {
            return minutes;
        }
        timerDirectTimePos = 2;
        return digit * 600;
    case 2:
        // After Recall the entry lies in the afternoon: a figure past the day is not taken.
        if ((minutes % 720 == 600 && digit > 2) || minutes + digit * 60 >= static_cast<int>(kMinutesPerDay)) {
            return minutes;
        }
        timerDirectTimePos = 3;
        return minutes + digit * 60;
    case 3:
        if (digit > 5) {
            return minutes;
        }
        timerDirectTimePos = 4;
        return minutes + digit * 10;
    default:
        timerDirectTimePos = 0;
        // Unlike the 24-hour entry, the fourth digit clears only the position, and enableEditTime
        // is left as it is.
        return minutes + digit;
    }
}

void timerEditTimeKeyHandler(uint32_t key) {
    // digitEntry is read before the key acts on it, so the key that ends an entry is judged by the
    // state before it.
    const bool digitEntry = timerDirectTimePos != 0;
    if (isDigitKey(key)) {
        timeDigit(static_cast<int>(key - RKEY_0));
    } else if (key == RKEY_Recall) {
        // Recall swaps morning and afternoon only on the 12-hour clock.
        if (config.timeFormat12) {
            toggleAmPm();
        }
    } else if (key == RKEY_Exit) {
        endTimeEdit(1);
    } else if (endsEdit(key)) {
        endTimeEdit(digitEntry);
    } else if (!digitEntry) {
        for (const Step& step : kSteps) {
            if (step.key == key) {
                stepTime(step.minutes);
            }
        }
    }
    // The Date line is redrawn as well, because a step over midnight or a restore can change the
    // date.
    timerEditDrawLine(LINE_DATE);
    timerEditDrawLine(LINE_TIME);
    // Record saves only after the edit mode has ended and the lines have been redrawn.
    if (key == RKEY_Record) {
        timerEditSave();
    }
}

void timerEditDurationKeyHandler(uint32_t key) {
    const bool digitEntry = timerDirectDurationPos != 0;
    if (isDigitKey(key)) {
        if (durationDigit(static_cast<int>(key - RKEY_0))) {
            int minutes = editHour * 60 + editMin;
            // While the entry is still under way, the raw figure is stored as it is; the bounds
            // apply once the fourth digit is taken.
            setDuration(enableEditDuration ? minutes : boundedDuration(minutes));
        }
    } else if (key == RKEY_Exit) {
        endDurationEdit(1);
    } else if (endsEdit(key)) {
        endDurationEdit(digitEntry);
    } else if (!digitEntry) {
        for (const Step& step : kSteps) {
            if (step.key == key) {
                // A stepped duration is bounded at once, and editHour and editMin follow it, so a
                // later digit entry or redraw sees the same value.
                int minutes = boundedDuration(timerEditTimer()->duration + step.minutes);
                setDuration(minutes);
                editHour = minutes / 60;
                editMin = minutes % 60;
            }
        }
    }
    // The Time line is redrawn as well, because it shows the end time, which depends on the
    // duration.
    timerEditDrawLine(LINE_TIME);
    timerEditDrawLine(LINE_DURATION);
    if (key == RKEY_Record) {
        timerEditSave();
    }
}
