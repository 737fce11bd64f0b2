// Dates and times as the timer list, the edit window and the log show them, and the packed
// date-time word that the host's clock and timers use.
#pragma once

#include <stdint.h>

#include "support/time.h"

// Smallest buffers for the fixed-form results.
enum {
    TIME_OF_DAY_SIZE = 12, // "hh:mm am"
    NAME_TEXT_MAX = 31,    // month and weekday names are cut to this many bytes
    NAME_TEXT_SIZE = NAME_TEXT_MAX + 1,
    DATE_STRING_SIZE = 2 * 3 + 2 + NAME_TEXT_MAX + 1
};

// Results of createEndTime, read by the edit window.
extern uint8_t endHour;
extern uint8_t endMin;

PackedTime createEndTime(PackedTime start, uint32_t duration);

// Buffers of at least TIME_OF_DAY_SIZE, DATE_STRING_SIZE and NAME_TEXT_SIZE.
void getTimeString(char* buffer, int twelveHour, int hour, int minute);
void getAMPMString(char* buffer, int hour);
void getDateString(char* buffer, int day, int month, int year);
void getDateWidthString(char* buffer);
void getMonthString(char* buffer, int month);
void getWeekdayString(char* buffer, uint32_t weekday);

// The name that the configuration menu shows for a date format, or 0 outside 0-13.
const char* getDateFormatName(int format);

void SentenceCase(char* text);
