/*
 * Builds the time, date, month and weekday texts shown in the timer list and edit window, each
 * written into a buffer the caller supplies. The date layout comes from a 14-entry table indexed
 * by tempConfig.dateFormat; an index outside it leaves the date and width buffers untouched.
 * createEndTime adds a duration to a packed start time and leaves the resulting hour and minute in
 * endHour and endMin. SentenceCase rewrites a name in place, capitalising only the first letter of
 * each word.
 */
#include "edit/datetime.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "host/tap.h"
#include "support/string_edit.h"

// Written only by createEndTime; they hold its last result.
uint8_t endHour;
uint8_t endMin;

namespace {

struct DateFormat {
    const char* name;
    const char* probe;
    char separator;
    bool monthName;
    bool withYear;
};

// Indexed by the Date Format setting. The probes are the widest texts a format produces and do not
// follow the language.
const DateFormat dateFormats[] = {
    {"DD/MM", "88/88", '/', false, false},  {"DD/MM/YY", "88/88/88", '/', false, true},
    {"DD/MMM", "88/May", '/', true, false}, {"DD/MMM/YY", "88/May/88", '/', true, true},
    {"DD MMM", "88 May", ' ', true, false}, {"DD MMM YY", "88 May 88", ' ', true, true},
    {"DD.MM", "88.88", '.', false, false},  {"DD.MM.YY", "88.88.88", '.', false, true},
    {"DD.MMM", "88.May", '.', true, false}, {"DD.MMM.YY", "88.May.88", '.', true, true},
    {"DD-MM", "88-88", '-', false, false},  {"DD-MM-YY", "88-88-88", '-', false, true},
    {"DD-MMM", "88-May", '-', true, false}, {"DD-MMM-YY", "88-May-88", '-', true, true},
};
constexpr int dateFormatCount = sizeof dateFormats / sizeof dateFormats[0];

const DateFormat* currentDateFormat() {
    int format = tempConfig.dateFormat;
    // Null for an out-of-range setting; callers then write nothing.
    return format >= 0 && format < dateFormatCount ? &dateFormats[format] : nullptr;
}

// Language texts may be as long as the language file makes them; the result is cut to fit.
void copyName(char* buffer, const char* text) {
    if (text == nullptr) {
        text = "";
    }
    // Cut to NAME_TEXT_MAX (31), so the buffer needs NAME_TEXT_SIZE (32) bytes.
    size_t length = strnlen(text, NAME_TEXT_MAX);
    memcpy(buffer, text, length);
    buffer[length] = 0;
}

// Values outside their ranges print longer than usual; the result is cut to the buffer's size.
__attribute__((format(printf, 3, 4))) void formatCut(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf always terminates inside size, so a wide value such as hour 123 is cut rather than
    // overflowing.
    vsnprintf(buffer, size, format, args);
    va_end(args);
}

// Bytes after which SentenceCase capitalises the next byte.
bool startsWord(uint8_t c) {
    // The zero test is needed because strchr would otherwise match the set's own terminator and
    // treat the string's end as a separator.
    return c != 0 && strchr(" \"()+./|~", c) != nullptr;
}

// Capitalises a to z and the four listed high bytes into their listed partners; every other byte
// passes through unchanged.
uint8_t upperSentence(uint8_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 'A';
    }
    switch (c) {
    case 0xE5:
        return 0xC5;
    case 0xE4:
        return 0xC4;
    case 0xF6:
        return 0xD6;
    case 0xFC:
        return 0xDC;
    default:
        return c;
    }
}

} // namespace

PackedTime createEndTime(PackedTime start, uint32_t duration) {
    // Only the low 16 bits of duration count. The end is packed with the hour in bits 8 to 15 and
    // the minute in bits 0 to 7, which the next two lines unpack.
    PackedTime end = convertMinsToTime(convertTimeToMins(start) + (duration & 0xFFFF));
    endHour = (end >> 8) & 0xFF;
    endMin = end & 0xFF;
    return end;
}

void getTimeString(char* buffer, int twelveHour, int hour, int minute) {
    if (!twelveHour) {
        formatCut(buffer, TIME_OF_DAY_SIZE, "%02d:%02d", hour, minute);
    } else if (hour == 0) {
        formatCut(buffer, TIME_OF_DAY_SIZE, "12:%02d am", minute);
    } else if (hour < 12) {
        formatCut(buffer, TIME_OF_DAY_SIZE, "%02d:%02d am", hour, minute);
    } else if (hour == 12) {
        formatCut(buffer, TIME_OF_DAY_SIZE, "%02d:%02d pm", 12, minute);
    } else {
        formatCut(buffer, TIME_OF_DAY_SIZE, "%02d:%02d pm", hour - 12, minute);
    }
}

void getAMPMString(char* buffer, int hour) {
    strcpy(buffer, hour < 12 ? "am" : "pm");
}

void getMonthString(char* buffer, int month) {
    const char* names[] = {text_Jan, text_Feb, text_Mar, text_Apr, text_May, text_Jun,
                           text_Jul, text_Aug, text_Sep, text_Oct, text_Nov, text_Dec};
    // Months are 1-based; 0, 13 and anything else give text_Bad.
    copyName(buffer, month >= 1 && month <= 12 ? names[month - 1] : text_Bad);
}

void getWeekdayString(char* buffer, uint32_t weekday) {
    const char* names[] = {text_Mon, text_Tue, text_Wed, text_Thu, text_Fri, text_Sat, text_Sun};
    // Only the low byte counts; 0 is Monday, and 7 or more gives text_Bad.
    weekday &= 0xFF;
    copyName(buffer, weekday < 7 ? names[weekday] : text_Bad);
}

void getDateString(char* buffer, int day, int month, int year) {
    const DateFormat* format = currentDateFormat();
    if (format == nullptr) {
        return;
    }
    // Large enough for either a cut month name (up to 32 bytes with terminator) or a two-digit
    // month number.
    char monthText[NAME_TEXT_SIZE + 8];
    if (format->monthName) {
        getMonthString(monthText, month);
    } else {
        snprintf(monthText, sizeof monthText, "%02d", month);
    }
    char sep = format->separator;
    if (format->withYear) {
        // Example with format 1 (DD/MM/YY): day 5, month 6, year 24 gives "05/06/24".
        // DATE_STRING_SIZE holds three two-digit fields, two separators, a 31-byte name and the
        // terminator.
        formatCut(buffer, DATE_STRING_SIZE, "%02d%c%s%c%02d", day, sep, monthText, sep, year);
    } else {
        formatCut(buffer, DATE_STRING_SIZE, "%02d%c%s", day, sep, monthText);
    }
}

void getDateWidthString(char* buffer) {
    const DateFormat* format = currentDateFormat();
    if (format != nullptr) {
        // The probe is a fixed text that lets callers measure the widest date; the buffer must
        // hold up to 10 bytes.
        strcpy(buffer, format->probe);
    }
}

const char* getDateFormatName(int format) {
    return format >= 0 && format < dateFormatCount ? dateFormats[format].name : nullptr;
}

// Example: "THE NEWS" becomes "The News". The separator that sets capital is itself left as it is,
// and a second separator in a row uses up the flag, so "x  y" becomes "X  y".
void SentenceCase(char* text) {
    bool capital = true;
    for (uint8_t* p = reinterpret_cast<uint8_t*>(text); *p != 0; ++p) {
        if (capital) {
            *p = upperSentence(*p);
            capital = false;
        } else if (startsWord(*p)) {
            capital = true;
        } else {
            *p = LowerLatin1(*p);
        }
    }
}
