// What the files of the timer edit window share: the edit row, the start-time rules, the editors
// of the Time and Duration lines, the line keys and the drawing helpers.
#pragma once

#include <stdint.h>

#include "core/keys.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "host/tap.h"

// The edit slot's row and its host record; null while the list holds no rows.
TimerResultRow* timerEditRow();
HostTimerInfo* timerEditTimer();

// 1 when the Type line may offer the two AV-input types.
int timerEditAVAllowed();
// 1 for a play timer whose name the user may not set.
int timerEditNameHidden(const HostTimerInfo& timer);

// ---- Start date (timer_edit_dates.cpp)
// The last day a packed date can hold.
constexpr uint32_t kLastMjd = 0xFFFF;
// Minutes since MJD 0 of now + 5 minutes: no saved start may be earlier.
uint32_t earliestStartMinutes();
// A start date aligned to the days of a weekday (4) or weekend (2) mode, moving forward
// (forward 1) or backward; a Friday or Sunday before today moves on to the next run of days.
PackedTime alignStartToMode(PackedTime start, int mode, int forward, uint16_t today);
// The start after a step back: not before today and not before now + 5 minutes.
PackedTime boundedStart(PackedTime start, int mode, PackedTime now);
void checkDays(int forward);
void checkDateBounds();
// Moves the start by whole days (negative: back); 0 when that leaves the calendar.
int timerEditStepDays(int days);

// ---- Time and Duration lines in edit mode (timer_edit_time.cpp)
void timerEditEnterTimeEdit();
void timerEditEnterDurationEdit();
void timerEditTimeKeyHandler(uint32_t key);
void timerEditDurationKeyHandler(uint32_t key);
// Digit entry of a time at timerDirectTimePos; returns the new minutes past midnight.
int timerEdit24HrDirect(int digit, int minutes);
int timerEdit12HrDirect(int digit, int minutes);

// ---- Line keys (timer_edit_lines.cpp)
void EditLineKeyHandler(uint32_t key);

// ---- Drawing (timer_edit_draw.cpp)
void timerEditDrawLegend();
// The digit-entry form of a time at a position (0: the full time) into out (16 bytes).
void timerEditDrawDirect(char* out, int position, int twelveHour, int hour, int minute);

// ---- Names (timer_edit_save.cpp)
// Stores text followed by ".mpg" as the timer's name, cut whole characters short when it would
// not fit the host record.
void timerEditSetName(HostTimerInfo* timer, const char* text);

// Keys of the window.
inline int isDigitKey(uint32_t key) {
    return key >= RKEY_0 && key <= RKEY_9;
}
