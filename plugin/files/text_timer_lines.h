// Splitting a text timer file into lines and tab-separated columns, in place, within fixed bounds,
// and reading its date, time and duration columns by character position.
#pragma once

#include <stdint.h>

enum {
    TEXT_TIMER_FILE_MAX = 8192, // bytes read from a file
    TEXT_TIMER_LINES_MAX = 50,
    TEXT_TIMER_LINE_MAX = 1023, // characters of one line
    TEXT_TIMER_COLUMNS_MAX = 20,
    TEXT_TIMER_COLUMN_MAX = 255, // characters of one column
};

// The non-empty lines of a text, at most TEXT_TIMER_LINES_MAX of them.
struct TextLines {
    int count;                         // lines kept
    int total;                         // non-empty lines in the text, kept or not
    char* line[TEXT_TIMER_LINES_MAX];  // each terminated inside the text
    uint8_t cut[TEXT_TIMER_LINES_MAX]; // 1 when the line was longer than TEXT_TIMER_LINE_MAX
};

// The columns of one line, at most TEXT_TIMER_COLUMNS_MAX; runs of tabs are one separator.
struct TextColumns {
    int count;
    int cut; // columns longer than TEXT_TIMER_COLUMN_MAX, cut to it
    char* column[TEXT_TIMER_COLUMNS_MAX];
};

// Splits text (terminated at its first zero byte) at carriage returns and line feeds; the line
// ends become zero bytes.
void splitTextLines(char* text, TextLines* lines);
// Splits a line at tabs; the tabs become zero bytes.
void splitTextColumns(char* line, TextColumns* columns);
// Column n counted from 1, or "" when the line has fewer.
const char* textColumn(const TextColumns& columns, int n);

// "DD/MM/YYYY", "HH:MM" and a duration "HH:MM" by character position: 1 with the numbers when
// every digit position holds a digit and the numbers are in range (the date's day and month only
// within 1-31 and 1-12), else 0.
int readTextDate(const char* text, uint16_t* year, uint8_t* month, uint8_t* day);
int readTextTime(const char* text, uint8_t* hour, uint8_t* minute);
int readTextDuration(const char* text, uint16_t* minutes);
