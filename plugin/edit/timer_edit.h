// The timer edit window: a copy of one timer (the edit slot's row) edited line by line and written
// back to the recorder on save.
#pragma once

#include <stdint.h>

#include "core/timer_rows.h"
#include "host/tap.h"

// How the window was opened.
enum TimerEditType { EDIT_NEW_TIMER = 0, EDIT_EXISTING_TIMER = 1, EDIT_COPIED_TIMER = 2 };

// The eight lines, numbered as the window shows them.
enum TimerEditLine {
    LINE_REC_PLAY = 1,
    LINE_NAME = 2,
    LINE_TYPE = 3,
    LINE_SERVICE = 4,
    LINE_DATE = 5,
    LINE_TIME = 6,
    LINE_DURATION = 7,
    LINE_MODE = 8,
    EDIT_LINE_COUNT = 8
};

// Values of the Type line.
enum TimerEditServiceType {
    EDIT_TYPE_TV = 0,
    EDIT_TYPE_RADIO = 1,
    EDIT_TYPE_AV_COMPOSITE = 2,
    EDIT_TYPE_AV_COMPONENT = 3
};

// AV input kinds kept in the firmware's timer record.
enum { AV_KIND_COMPOSITE = 2, AV_KIND_COMPONENT = 4 };

extern int timerEditWindowShowing;
extern int timerEditType;
extern int timerEditChosenLine;
extern int timerEditModified;
extern int EDIT_TIMER_SERVICE_TYPE;
extern int enableEditTime, enableEditDuration;
extern int timerDirectTimePos, timerDirectDurationPos;
extern int editHour, editMin;
extern int exitTimeHour, exitTimeMin, exitMin;

void timerEditWindowInitialise();
// Opens the edit window: 0 a new timer, 1 the edit slot's timer, 2 a new timer copied from it.
int timerEditWindowActivate(int type);
void timerEditKeyHandler(uint32_t key);
void timerEditRefresh();
void timerEditCloseWindow();

// Answers of the windows the edit window opens.
void timerEditReturnFromExitYesNo(int answer);
void timerEditReturnFromChannel(int serviceNumber, int serviceType, int ok);
void ReturnFromKeyboardProgramName(const char* text, int ok);

// The edit slot's row and its host record; null while the list holds no rows.
TimerResultRow* timerEditRow();
HostTimerInfo* timerEditTimer();

// 1 when the Type line may offer the two AV-input types.
int timerEditAVAllowed();
// 1 for a play timer whose name the user may not set.
int timerEditNameHidden(const HostTimerInfo& timer);
