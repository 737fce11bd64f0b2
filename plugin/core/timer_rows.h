// The table of timer rows that every window works on: one row per timer the list shows, loaded
// from the recorder's timers, with the decoded parts of each file name, the cheap name repairs,
// the date marker, the one path that rewrites a host timer and a timer's guide description.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "host/tap.h"

enum {
    RESULT_ROW_COUNT = 100, // rows 0 .. 99 of the table
    RESULT_ROWS_MAX = 98,   // rows 1 .. 98 hold results
    EDIT_SLOT_ROW = 99,     // the cursor row is copied here before the edit window or mini guide opens
    TIMER_NAME_SIZE = 128,
    TIMER_EXTENSION_SIZE = 5,
};

// The four parts of a timer's file name (389 bytes).
struct TimerFileName {
    char baseName[TIMER_NAME_SIZE]; // without extension and without a trailing date marker
    char extension[TIMER_EXTENSION_SIZE];
    char dateMarker[TIMER_NAME_SIZE]; // " MMDD" when the name carries it, else empty
    char fullName[TIMER_NAME_SIZE];
};
static_assert(sizeof(TimerFileName) == 389);

struct TimerResultRow {
    int32_t timerIndex; // host timer number, -1 for a remote unit's timer
    HostTimerInfo timerInfo;
    TimerFileName nameParts;
    uint16_t avInputKind;
    int32_t serviceNumber; // svcNum, -1 for an AV-input timer
    int32_t unit;          // 0 this recorder, n + 1 remote unit n
};

// The marker word that a later renaming program replaces with the month and day, with the space
// that sets it apart from the name before it.
constexpr char DATE_MARKER[] = " MMDD";

extern TimerFileName timerFileName;
extern TimerResultRow* resShowResults; // RESULT_ROW_COUNT rows while the list is open, else null
extern int resShowNumberOfResults;
extern int resShowChosenLine;
extern int resShowPage;
extern int AVtimerSupport;

void resLoadTimers();
int loadTimerToResults(int timerIndex, int resultNumber);
// 1 when result number resultNumber (0-based) has a row; logs once per load when the table is full.
int resultRowAvailable(int resultNumber);
// After the table shrank below the cursor: cursor to the last row, page to the one holding it.
void resCorrectCursor(int linesPerPage);

char* DisassembleFileName(const char* name);
int makePCSafe(HostTimerInfo* record);
int makeSBSFix(HostTimerInfo* record);
int FilenameAppendDate(char* name);
int TimerAppendDate(int timerIndex, HostTimerInfo* record);
int TimerModify(int timerIndex, const HostTimerInfo* record);

// The guide description of the event the timer records, or text_TimerNoEvent; out holds outSize bytes.
void getTimerDescription(int ignored, char* out, size_t outSize, const HostTimerInfo* record);
// 1 when a guide event from start s to end e (serial minutes) is the one a timer of the given start
// and duration records, seen at serial minute now.
int eventMatchesTimer(uint32_t s, uint32_t e, uint32_t now, uint32_t start, uint32_t duration);
