/*
 * Opens, refreshes and closes the timer list window and owns its row table. Activation allocates
 * the table, clears it and builds the screen through resShowRefresh while resShowServiceSV is 0,
 * so resShowKeyHandler ignores keys until the state becomes LIST_READY. Closing frees the table
 * and sets the state back to 0; resShowExit also sets exitFlag.
 */
#include "timerlist/list_window.h"

#include "config/config.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "host/tap.h"
#include "timerlist/layouts.h"
#include "timerlist/list_draw.h"
#include "timerlist/list_frame.h"
#include "timerlist/list_geometry.h"
#include "timerlist/sort.h"

int resShowWindowShowing;
uint8_t resShowServiceSV;

void resShowWindowInitialise() {
    resShowWindowShowing = 0;
    resShowChosenLine = 0;
    resShowPage = 0;
}

void resShowWindowActivate() {
    WriteLogVerbose("Activating main timer window.");
    resShowServiceSV = 0;
    resShowWindowShowing = 1;
    const uint32_t size = RESULT_ROW_COUNT * sizeof(TimerResultRow);
    if (resShowResults == nullptr) {
        // The table is allocated once and kept if a previous activation left it in place.
        resShowResults = static_cast<TimerResultRow*>(TAP_MemAlloc(size));
    }
    if (resShowResults == nullptr) {
        WriteLog("Not enough memory for the timer list; the list stays closed.");
        // Leaves through resShowExit, so the state stays 0 and the window is marked closed.
        resShowExit();
        return;
    }
    TAP_MemSet(resShowResults, 0, size);
    resShowNumberOfResults = 0;
    resShowRefresh();
    resShowServiceSV = LIST_READY;
}

// The rows go with the window however it closes: by the user's Exit or by the plug-in stopping.
void resShowWindowClose() {
    if (resShowResults != nullptr) {
        TAP_MemFree(resShowResults);
        resShowResults = nullptr;
    }
    resShowNumberOfResults = 0;
    resShowWindowShowing = 0;
    resShowServiceSV = 0;
}

void resResetCursor() {
    resShowPage = 0;
    resShowChosenLine = resShowNumberOfResults > 0 ? 1 : 0;
}

void resShowRefresh() {
    if (resShowResults == nullptr) {
        return;
    }
    BlankScreen();
    // The geometry is set before the rows are reloaded, because resCorrectCursor needs the lines
    // per page for the new font size.
    resShowSetSpacing();
    UpdateListClock();
    resShowReloadRows();
    resResetCursor();
    if (customLayoutInUse()) {
        CalculateLayoutFontWidth();
        resShowDrawBackgroundCustom();
    } else {
        resShowDrawBackground();
    }
    resShowDrawList();
}

void resShowReloadRows() {
    resLoadTimers();
    resCorrectCursor(resShowWin.linesPerPage);
    resShowSortResults(config.sortOrder);
}

void resShowExit() {
    resShowWindowClose();
    exitFlag = 1;
}
