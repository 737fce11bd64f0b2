/*
 * Lets the edit window pick a TV or radio service from a grid of logos, nine columns and 81 to a
 * page. DisplayChannelListWindow stores the starting service, its type and the callback, then
 * draws the page that holds it. While channelListWindowShowing is set, ChannelListKeyHandler moves
 * selectedLogo with wrap-around and toggles selectedSvc between types 0 and 1. Closing sets
 * returnFromEdit and hands the final selection to the callback. SelectNextService and
 * SelectPrevService step by one service and call the callback straight away, without drawing
 * anything.
 */
#include "edit/channel_list.h"

#include <stdio.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "edit/logos.h"
#include "host/tap.h"
#include "timerlist/list_frame.h"

int channelListWindowShowing;
int selectedLogo;
int selectedSvc;
ChannelSelectCallback CallbackChannelSelect;
int pageNumber;
int oldPageNumber;

namespace {

constexpr uint32_t backgroundColour = 0xFF101010;
constexpr uint32_t chosenColour = 0xFFFFFF00;
constexpr int cellWidth = 70, cellHeight = 49, cellPitchX = 65, cellPitchY = 45, firstCellX = 65;

// Number of services of the type being shown; every range check in the window uses this.
int count() {
    return ServiceCount(selectedSvc);
}

void drawCell(int n) {
    // Position within its page; for example n = 85 is row (85 % 81) / 9 = 0, column 85 % 9 = 4, so
    // x = 65 + 65 * 4 = 325.
    int row = (n % CHANNELS_PER_PAGE) / CHANNEL_COLUMNS, column = n % CHANNEL_COLUMNS;
    int x = firstCellX + cellPitchX * column;
    int y = config.topMargin + 35 + cellPitchY * row;
    // The yellow fill behind the logo marks the selection, so a cell must be redrawn each time it
    // gains or loses the selection.
    TAP_Osd_FillBox(rgn, x, y, cellWidth, cellHeight, n == selectedLogo ? chosenColour : backgroundColour);
    DisplayLogo(rgn, x + 5, y + 5, logoWidth, logoHeight, n, selectedSvc, 1);
}

void DisplayChannelSelection() {
    char text[128];
    const LogoEntry* entry = LogoEntryOf(selectedLogo, selectedSvc);
    snprintf(text, sizeof text, "%s %d: %s", text_LCN, ReturnLCN(selectedLogo, selectedSvc),
             entry != nullptr ? entry->name : "");
    DisplayScreenInfo(text, 0);
}

void drawPage() {
    // The page always follows the selection, so callers change selectedLogo first and then redraw.
    pageNumber = selectedLogo / CHANNELS_PER_PAGE;
    oldPageNumber = pageNumber;
    // The grid's first row starts at topMargin + 35, which may lie above y 70: clear from there so
    // that no cell of the previous page is left behind.
    int top = config.topMargin + 35 < 70 ? config.topMargin + 35 : 70;
    // The clear ends at y 490 whatever its top is, so the height shrinks as the top moves down.
    TAP_Osd_FillBox(rgn, 53, top, 614, 420 + 70 - top, backgroundColour);
    int first = pageNumber * CHANNELS_PER_PAGE, total = count();
    for (int n = first; n < first + CHANNELS_PER_PAGE && n < total; ++n) {
        drawCell(n);
    }
    // A selection past the end, left after the type changed, is simply not drawn.
    if (selectedLogo < total) {
        drawCell(selectedLogo);
    }
    DisplayChannelSelection();
    RequestFrame();
}

// Within the same page only the old and new cells are repainted; a page change redraws everything.
void moveTo(int n) {
    int old = selectedLogo;
    selectedLogo = n;
    if (n / CHANNELS_PER_PAGE != pageNumber) {
        drawPage();
        return;
    }
    drawCell(old);
    drawCell(selectedLogo);
    DisplayChannelSelection();
    RequestFrame();
}

// The last service of the same column.
int lastInColumn(int n, int total) {
    int last = total - 1;
    // Example: 20 services (last 19, column 1) and n = 3: (1 - 3 + 9) % 9 = 7, so 19 - 7 = 12,
    // which is in column 3.
    return last - ((last % CHANNEL_COLUMNS - n % CHANNEL_COLUMNS + CHANNEL_COLUMNS) % CHANNEL_COLUMNS);
}

// Left and Right wrap across the whole list; Up from the top row jumps to the bottom of the
// column; Down past the end returns to the top of the column. Any other key gives -1 and nothing
// moves.
int target(uint32_t key, int n, int total) {
    switch (key) {
    case RKEY_Left:
        return n > 0 ? n - 1 : total - 1;
    case RKEY_Right:
        return n < total - 1 ? n + 1 : 0;
    case RKEY_Up:
        return n >= CHANNEL_COLUMNS ? n - CHANNEL_COLUMNS : lastInColumn(n, total);
    case RKEY_Down:
        return n + CHANNEL_COLUMNS < total ? n + CHANNEL_COLUMNS : n % CHANNEL_COLUMNS;
    default:
        return -1;
    }
}

void switchType() {
    selectedSvc = selectedSvc == 0 ? 1 : 0;
    // The other type may have fewer services, so a selection beyond its count goes back to the
    // first.
    if (selectedLogo >= count()) {
        selectedLogo = 0;
    }
    drawPage();
}

void choose(int n, int serviceType, ChannelSelectCallback callback) {
    selectedLogo = n;
    selectedSvc = serviceType;
    CallbackChannelSelect = callback;
    if (callback != nullptr) {
        // Stepping reports the result as confirmed (ok = 1), just as closing the window does.
        callback(n, serviceType, 1);
    }
}

int stepped(int n, int serviceType, int delta) {
    int total = ServiceCount(serviceType);
    // With no services of the type, the result is service 0.
    if (total <= 0) {
        return 0;
    }
    int next = n + delta;
    // Wraps at both ends: -1 becomes total - 1, and total becomes 0.
    return next < 0 ? total - 1 : next >= total ? 0 : next;
}

} // namespace

void DisplayChannelListWindow(int serviceNumber, int serviceType, ChannelSelectCallback callback) {
    selectedLogo = serviceNumber;
    selectedSvc = serviceType;
    CallbackChannelSelect = callback;
    channelListWindowShowing = 1;
    // Clears the information line before the page draws its own.
    DisplayScreenInfo("", 1);
    drawPage();
}

int ChannelListKeyHandler(uint32_t key) {
    switch (key) {
    case RKEY_Ok:
    case RKEY_Record:
    case RKEY_Exit:
        // Ok, Record and Exit all close with ok = 1, so the callback gets the current selection
        // even on Exit.
        CloseChannelListWindow(1);
        return 0;
    case RKEY_TvRadio:
    case RKEY_Rewind:
    case RKEY_Forward:
        switchType();
        return 0;
    default:
        break;
    }
    int total = count();
    // A selection beyond the count, for instance after the type changed, is moved from service 0.
    int n = total > 0 ? target(key, selectedLogo < total ? selectedLogo : 0, total) : -1;
    if (n >= 0) {
        moveTo(n);
    }
    return 0;
}

void CloseChannelListWindow(int ok) {
    channelListWindowShowing = 0;
    // Set before the callback runs, so the flag is already up for whatever the callback opens or
    // draws.
    returnFromEdit = 1;
    if (CallbackChannelSelect != nullptr) {
        CallbackChannelSelect(selectedLogo, selectedSvc, ok);
    }
}

void SelectNextService(int serviceNumber, int serviceType, ChannelSelectCallback callback) {
    choose(stepped(serviceNumber, serviceType, 1), serviceType, callback);
}

void SelectPrevService(int serviceNumber, int serviceType, ChannelSelectCallback callback) {
    choose(stepped(serviceNumber, serviceType, -1), serviceType, callback);
}
