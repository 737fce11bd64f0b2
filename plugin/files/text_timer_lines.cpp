/*
 * Splits a zero-terminated text in place into lines and tab-separated columns, and reads
 * fixed-position date, time and duration fields. Line ends and tabs are overwritten with zero
 * bytes, so each piece becomes its own string and the stored pointers point into the caller's
 * text, which must outlive the TextLines and TextColumns filled from it. A line produced by
 * splitTextLines can be split again by splitTextColumns. Overlong lines and columns are cut short
 * in place, and lines past the maximum are dropped but still counted.
 */
#include "files/text_timer_lines.h"

#include <string.h>

namespace {

int isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

int isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of count digits at text[at]; -1 when one of them is not a digit or the text ends.
int digits(const char* text, int at, int count) {
    // The value is built one decimal digit at a time: "07" at 0 with count 2 gives 7. Each
    // character is checked before it is used, so the text's zero byte stops the loop with -1.
    int value = 0;
    for (int i = 0; i < count; i++) {
        if (!isDigit(text[at + i])) {
            return -1;
        }
        value = value * 10 + (text[at + i] - '0');
    }
    return value;
}

} // namespace

void splitTextLines(char* text, TextLines* lines) {
    memset(lines, 0, sizeof *lines);
    char* p = text;
    while (*p != '\0') {
        if (isLineEnd(*p)) {
            *p++ = '\0';
            continue;
        }
        char* start = p;
        while (*p != '\0' && !isLineEnd(*p)) {
            p++;
        }
        // Lines past TEXT_TIMER_LINES_MAX are still scanned and counted in total, so count < total
        // tells the caller that lines were lost.
        int keep = lines->count < TEXT_TIMER_LINES_MAX;
        lines->total++;
        if (!keep) {
            continue;
        }
        int index = lines->count++;
        lines->line[index] = start;
        // A zero byte written at TEXT_TIMER_LINE_MAX ends the line there: a 1500-character line
        // keeps its first 1023 characters. The rest stays in the buffer but is never referenced.
        if (p - start > TEXT_TIMER_LINE_MAX) {
            lines->cut[index] = 1;
            start[TEXT_TIMER_LINE_MAX] = '\0';
        }
        // The line's own end is cleared by the next turn of the loop.
    }
}

void splitTextColumns(char* line, TextColumns* columns) {
    memset(columns, 0, sizeof *columns);
    char* p = line;
    // Once TEXT_TIMER_COLUMNS_MAX columns are kept the loop stops, so later columns are neither
    // kept nor counted in cut.
    while (*p != '\0' && columns->count < TEXT_TIMER_COLUMNS_MAX) {
        // Leading tabs and each extra tab of a run are skipped here. A column left empty in the
        // file therefore shifts every later column one place left.
        if (*p == '\t') {
            *p++ = '\0';
            continue;
        }
        char* start = p;
        while (*p != '\0' && *p != '\t') {
            p++;
        }
        int length = static_cast<int>(p - start);
        if (*p == '\t') {
            *p++ = '\0';
        }
        if (length > TEXT_TIMER_COLUMN_MAX) {
            start[TEXT_TIMER_COLUMN_MAX] = '\0';
            columns->cut++;
        }
        columns->column[columns->count++] = start;
    }
}

const char* textColumn(const TextColumns& columns, int n) {
    // An out-of-range n gives a literal "", so callers can compare the result without a null
    // check.
    return n >= 1 && n <= columns.count ? columns.column[n - 1] : "";
}

int readTextDate(const char* text, uint16_t* year, uint8_t* month, uint8_t* day) {
    if (strnlen(text, 10) < 10) {
        return 0;
    }
    int d = digits(text, 0, 2);
    int m = digits(text, 3, 2);
    int y = digits(text, 6, 4);
    // y is negative only when digits met a non-digit, so the year 0000 is accepted.
    if (d < 1 || d > 31 || m < 1 || m > 12 || y < 0) {
        return 0;
    }
    *day = static_cast<uint8_t>(d);
    *month = static_cast<uint8_t>(m);
    *year = static_cast<uint16_t>(y);
    return 1;
}

int readTextTime(const char* text, uint8_t* hour, uint8_t* minute) {
    if (strnlen(text, 5) < 5) {
        return 0;
    }
    int h = digits(text, 0, 2);
    int m = digits(text, 3, 2);
    if (h < 0 || h > 23 || m < 0 || m > 59) {
        return 0;
    }
    *hour = static_cast<uint8_t>(h);
    *minute = static_cast<uint8_t>(m);
    return 1;
}

int readTextDuration(const char* text, uint16_t* minutes) {
    if (strnlen(text, 5) < 5) {
        return 0;
    }
    int h = digits(text, 0, 2);
    int m = digits(text, 3, 2);
    // Hours have no upper bound: "99:59" gives 5999 minutes, which still fits in uint16_t.
    if (h < 0 || m < 0 || m > 59) {
        return 0;
    }
    *minutes = static_cast<uint16_t>(h * 60 + m);
    return 1;
}
