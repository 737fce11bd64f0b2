// The key map of the timer list.
#include <string.h>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/texts.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "edit/dialogs.h"
#include "edit/timer_edit.h"
#include "epg/mini_epg.h"
#include "files/remote_units.h"
#include "files/search_file.h"
#include "host/tap.h"
#include "timerlist/layouts.h"
#include "timerlist/list_cursor.h"
#include "timerlist/list_draw.h"
#include "timerlist/list_geometry.h"
#include "timerlist/list_window.h"
#include "timerlist/sort.h"

// Cursor line and page as they were when openMiniGuide opened the guide.
int savedResShowChosenLine;
int savedResShowPage;

namespace {

using CursorMove = int (*)(ListCursor* cursor, int count, int linesPerPage);

// Shows a moved cursor: within the page only the rows it left and reached change. A cursor that
// stayed where it was changes nothing.
void showCursor(const ListCursor& cursor) {
    if (cursor.line == resShowChosenLine && cursor.page == resShowPage) {
        return;
    }
    int oldLine = resShowChosenLine;
    // An old line of 0 means no row was marked, so there is nothing to unmark and the whole list
    // is drawn instead.
    int samePage = cursor.page == resShowPage && oldLine >= 1;
    resShowChosenLine = cursor.line;
    resShowPage = cursor.page;
    if (samePage) {
        // Redraws only the row at oldLine and the new cursor row.
        resShowDrawCursorMove(oldLine);
    } else {
        resShowDrawList();
    }
}

void moveCursor(CursorMove move) {
    // The move works on a copy. The globals change only through showCursor, and only when the move
    // function returns nonzero.
    ListCursor cursor = {resShowChosenLine, resShowPage};
    if (move(&cursor, resShowNumberOfResults, resShowWin.linesPerPage)) {
        showCursor(cursor);
    }
}

void selectDigit(int digit) {
    ListCursor cursor = {resShowChosenLine, resShowPage};
    if (cursorDigit(&cursor, resShowNumberOfResults, resShowWin.linesPerPage, digit)) {
        showCursor(cursor);
    }
}

void pageBack() {
    moveCursor(cursorPageBack);
}
void pageForward() {
    moveCursor(cursorPageForward);
}
void lineUp() {
    moveCursor(cursorUp);
}
void lineDown() {
    moveCursor(cursorDown);
}

void openConfiguration() {
    CopyConfiguration();
    ActivateConfigWindow(1);
}

void editCursorRow() {
    // Only timers of this recorder open for editing; Ok on a row of a remote unit does nothing.
    if (resShowCursorRowIsLocal()) {
        resShowCopyToEditSlot();
        timerEditWindowActivate(1);
    }
}

void maximumTimersMessage() {
    DisplayMessageWindow(text_Cant_Create_Timer, text_Max_Timers, text_Max_Timers_2, dummy);
}

void copyCursorRowToNew() {
    resShowCopyToEditSlot();
    if (TAP_Timer_GetTotalNum() < TIMER_MAX) {
        timerEditWindowActivate(2);
    } else {
        maximumTimersMessage();
    }
}

void newTimer() {
    if (TAP_Timer_GetTotalNum() < TIMER_MAX) {
        timerEditWindowActivate(0);
    } else {
        maximumTimersMessage();
    }
}

void drawColumnTitles() {
    if (customLayoutInUse()) {
        resShowDrawBackgroundCustom();
    } else {
        resShowDrawBackground();
    }
}

void cycleFilter() {
    // A filter outside 0 to 2 is left unchanged; otherwise it runs 0, 1, 2, 0.
    if (config.timerFilter >= 0 && config.timerFilter <= 2) {
        config.timerFilter = (config.timerFilter + 1) % 3;
    }
    drawColumnTitles();
    // Rows are reloaded before the cursor is reset, because resResetCursor puts the cursor on row
    // 1 only when the new count is above 0.
    resShowReloadRows();
    resResetCursor();
    resShowDrawList();
}

void cycleSortOrder() {
    // Runs 0, 1, 2, 0; any value outside 0 to 2 restarts at 0.
    config.sortOrder = config.sortOrder >= 0 && config.sortOrder < 2 ? config.sortOrder + 1 : 0;
    if (config.useCustomLayouts) {
        // Each order may have its own layout file.
        LoadCustomLayout();
        // The refresh reloads the rows and sorts them by config.sortOrder, so the new order takes
        // effect there.
        resShowRefresh();
        return;
    }
    // Without custom layouts, the loaded rows are sorted in place and the cursor keeps its line
    // number, so it may now stand on a different timer.
    resShowSortResults(config.sortOrder);
    resShowDrawBackground();
    resShowDrawList();
}

void cycleFontSize() {
    // Font sizes run 0 to 8 and wrap to 0; the refresh recomputes the geometry for the new size.
    fontSize = fontSize >= 0 && fontSize < 8 ? fontSize + 1 : 0;
    resShowRefresh();
}

// Next unit view: all, this recorder, then each configured remote unit.
void cycleUnitView() {
    // View 1 is always reachable; views 2 to 4 are skipped when their unit is not configured.
    // Example: from view 1, with unit 2 unconfigured and unit 3 configured, the next view is 3.
    int view = remVisible + 1 > 4 ? 0 : remVisible + 1;
    if (view == 2 && !remoteUnitConfigured(2)) {
        view = 3;
    }
    if (view == 3 && !remoteUnitConfigured(3)) {
        view = 4;
    }
    if (view == 4 && !remoteUnitConfigured(4)) {
        view = 0;
    }
    remVisible = view;
    // Selects only the unit of the current view, so views 0 and 1 deselect all three remote units.
    for (int unit = 2; unit <= 4; unit++) {
        remoteUnitSelect(unit, remVisible == unit);
    }
    resShowRefresh();
}

void openMiniGuide() {
    savedResShowChosenLine = resShowChosenLine;
    savedResShowPage = resShowPage;
    resShowCopyToEditSlot();
    epgLoadDisplay();
}

struct FixedKey {
    uint32_t key;
    void (*action)();
};

// Keys 0x10000 to 0x1003c with a fixed meaning; the others go on to the colour keys below.
const FixedKey kFixedKeys[] = {
    {RKEY_Left, pageBack},
    {RKEY_Rewind, pageBack},
    {RKEY_Right, pageForward},
    {RKEY_Forward, pageForward},
    {RKEY_Up, lineUp},
    {RKEY_Down, lineDown},
    {RKEY_Menu, openConfiguration},
    {RKEY_Ok, editCursorRow},
    {RKEY_Play, [] { UpdatePlovar(); }},
    {RKEY_Slow, copyCursorRowToNew},
    {RKEY_Stop, resShowToggleAutoAdjust},
};

struct LayoutKey {
    const uint32_t* layoutKey; // a colour key of the remote's layout, or null
    uint32_t fixedKey;         // a key that does the same on every remote, or 0
    void (*action)();
};

// An entry matches when the key equals its fixed key, or the colour key of the layout, read
// through the pointer at key time. The first matching entry wins.
const LayoutKey kLaterKeys[] = {
    {&RKEYN_Red, RKEY_Record, newTimer},
    {&RKEYN_Blue, 0, cycleFilter},
    {&RKEYN_Yellow, RKEY_Pause, cycleSortOrder},
    {&RKEYN_Green, 0, resShowConfirmDelete},
    {&RKEYN_White, 0, cycleFontSize},
    {nullptr, RKEY_Subtitle, cycleUnitView},
    {nullptr, RKEY_Info, openMiniGuide},
};

int handleFixedKey(uint32_t key) {
    // Digit keys go to the cursor by number before the table is searched.
    if (key >= RKEY_0 && key <= RKEY_9) {
        selectDigit(static_cast<int>(key - RKEY_0));
        return 1;
    }
    for (const FixedKey& entry : kFixedKeys) {
        if (entry.key == key) {
            entry.action();
            return 1;
        }
    }
    return 0;
}

} // namespace

int resShowCursorRowIsLocal() {
    // Rows are numbered from 1, and unit 0 marks a timer of this recorder.
    return resShowResults != nullptr && resShowChosenLine >= 1 &&
           resShowChosenLine <= resShowNumberOfResults && resShowResults[resShowChosenLine].unit == 0;
}

void resShowCopyToEditSlot() {
    // The chosen line must lie below EDIT_SLOT_ROW, so the slot is never copied onto itself.
    if (resShowResults == nullptr || resShowChosenLine < 0 || resShowChosenLine >= EDIT_SLOT_ROW) {
        return;
    }
    resShowResults[EDIT_SLOT_ROW] = resShowResults[resShowChosenLine];
}

void resShowKeyHandler(uint32_t key) {
    // Keys are ignored while the window is being built and after it has closed, when the state is
    // 0.
    if (resShowServiceSV != LIST_READY) {
        return;
    }
    if (key == mainActivationKey || key == RKEY_Exit) {
        resShowExit();
        return;
    }
    // A user exit key is recorded in activationStatus by its index, counted from
    // EXIT_BY_USER_KEY_1.
    int userKey = UserExitKeyIndex(key);
    if (userKey >= 0) {
        activationStatus = static_cast<uint8_t>(EXIT_BY_USER_KEY_1 + userKey);
        resShowExit();
        return;
    }
    // Keys are tried in order: exit keys, user exit keys, fixed keys, then the colour keys. A key
    // that matches none is ignored.
    if (handleFixedKey(key)) {
        return;
    }
    for (const LayoutKey& entry : kLaterKeys) {
        if ((entry.layoutKey != nullptr && *entry.layoutKey == key) ||
            (entry.fixedKey != 0 && entry.fixedKey == key)) {
            entry.action();
            return;
        }
    }
}
