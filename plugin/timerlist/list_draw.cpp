/*
 * Draws the standard timer list in the geometry resShowWin: each row's bar, then its number, name,
 * markers, time columns, service, type and mode, with the column separators on top. When
 * customLayoutInUse is 1, rows go to the custom layout's drawing instead. A page draw also redraws
 * the heading, clock and legend area, and records today's MJD, against which every row's today and
 * tomorrow colour is chosen. A cursor move redraws only the two affected rows, unless the day has
 * changed since the page was drawn, in which case it redraws the whole page.
 */
#include "timerlist/list_draw.h"

#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/runtime.h"
#include "core/services.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "edit/dialogs.h"
#include "edit/logos.h"
#include "host/tap.h"
#include "timerlist/layouts.h"
#include "timerlist/text_output.h"

namespace {

// The top byte of each colour is 0xff; kRecordText and kPlayText colour the R and P mode letters.
constexpr uint32_t kRowText = 0xfffafafa;
constexpr uint32_t kRowTextDark = 0xff101010;
constexpr uint32_t kRowBar = 0xff1e1e1e;
constexpr uint32_t kSeparator = 0xff101010;
constexpr uint32_t kTitleText = 0xffe6e6fa;
constexpr uint32_t kBadNameMark = 0xffff3c3c;
constexpr uint32_t kRecordText = 0xffff0000;
constexpr uint32_t kPlayText = 0xff00ff00;
constexpr uint32_t kRecordBox = 0xffff3c3c;
constexpr uint32_t kPlayBox = 0xff64ff64;

// Today's MJD when the page was drawn: its row colours are right only for that day.
uint32_t pageTodayMjd;

int barTop(int line) {
    return resShowWin.rowPitch * line + resShowWin.barY;
}

// menuTextColour 0 forces light text on the cursor row, 1 forces dark text, and any other value
// keeps the date colour.
uint32_t cursorTextColour(uint32_t normal) {
    switch (config.menuTextColour) {
    case 0:
        return kRowText;
    case 1:
        return kRowTextDark;
    default:
        return normal;
    }
}

// Text in the column font: 12 point at textY12 or 14 point at textY14.
void columnText(int x, int line, int maxX, const char* text, uint32_t colour, int alignRight) {
    const ListGeometry& g = resShowWin;
    // Both sizes take the same arguments, so the printer is picked as a function value and called
    // once.
    if (columnsUse12Point()) {
        int y = g.rowPitch * line + g.textY12;
        (alignRight ? PrintRight12 : PrintLeft12)(rgn, x, y, maxX, text, colour, 0);
    } else {
        int y = g.rowPitch * line + g.textY14;
        (alignRight ? PrintRight14 : PrintLeft14)(rgn, x, y, maxX, text, colour, 0);
    }
}

// fontSize 6 to 8 puts the number on the 12-point text line and other sizes on the 16-point line,
// centred between numberX and nameX.
void drawNumber(int row, int line, uint32_t colour) {
    const ListGeometry& g = resShowWin;
    char number[12];
    snprintf(number, sizeof number, "%d", row);
    if (fontSize >= 6 && fontSize <= 8) {
        PrintCenter(rgn, g.numberX, g.rowPitch * line + g.textY12, g.nameX, number, colour, 0, 0);
    } else {
        PrintCenter(rgn, g.numberX, g.rowPitch * line + g.textY16, g.nameX, number, colour, 0, 1);
    }
}

// Shows the file name without its last four characters; example: "News.rec" shows as "News", and a
// name of four or fewer characters shows empty.
void drawName(const TimerResultRow& row, int line, uint32_t colour) {
    const ListGeometry& g = resShowWin;
    char name[TIMER_NAME_SIZE];
    size_t length = strnlen(row.timerInfo.fileName, TIMER_NAME_SIZE - 1);
    length = length > 4 ? length - 4 : 0;
    memcpy(name, row.timerInfo.fileName, length);
    name[length] = '\0';
    if (config.sentenceCase) {
        SentenceCase(name);
    }
    int x = g.nameX + g.textPad + g.separatorWidth;
    int maxX = g.timeX - g.textPad;
    // fontSize 1, 4 and 6 draw the name at the 14-point line, 2, 5, 7 and 8 at the 12-point line,
    // and every other size at the 16-point line, all with the dotted printers between the name
    // separator and timeX.
    switch (fontSize) {
    case 1:
    case 4:
    case 6:
        PrintLeftDot14(rgn, x, g.rowPitch * line + g.textY14, maxX, name, colour, 0);
        break;
    case 2:
    case 5:
    case 7:
    case 8:
        PrintLeftDot(rgn, x, g.rowPitch * line + g.textY12, maxX, name, colour, 0, 0);
        break;
    default:
        PrintLeftDot(rgn, x, g.rowPitch * line + g.textY16, maxX, name, colour, 0, 1);
        break;
    }
}

struct AutoAdjustMark {
    const char* text;
    uint32_t colour;
};

// Indexed by GetAutoAdjustState, whose results 0 to 4 each have an entry; state 0 draws nothing,
// and states 3 and 4 draw the same red X.
const AutoAdjustMark kAutoAdjustMarks[] = {
    {"", 0}, {"I", 0xffffff00}, {"A", 0xff00ff00}, {"X", 0xffff0000}, {"X", 0xffff0000}};

void drawMarkers(int row, int line) {
    const ListGeometry& g = resShowWin;
    int y = g.rowPitch * line + g.textY12;
    const char* name = resShowResults[row].timerInfo.fileName;
    // The first byte is read as signed, so bytes of 0x80 and above also count as below 0x20 and
    // get the # mark; it shares its spot left of timeX with the auto-adjust letter.
    if (static_cast<int8_t>(name[0]) < 0x20) {
        TAP_Osd_PutStringAf(rgn, g.timeX - 20, y, g.timeX + 5, "#", kBadNameMark, 0, 0, FNT_SIZE_SMALL, 0);
    }
    if (config.showAutoAdjust == 1) {
        const AutoAdjustMark& mark = kAutoAdjustMarks[GetAutoAdjustState(row)];
        if (mark.text[0] != '\0') {
            PrintLeft12(rgn, g.timeX - 20, y, g.timeX + 5, mark.text, mark.colour, 0);
        }
    }
}

void drawTimeColumns(const HostTimerInfo& info, int line, uint32_t colour) {
    const ListGeometry& g = resShowWin;
    // startTime holds the MJD in its top 16 bits, the hour in bits 8 to 15 and the minute in the
    // low byte; example: 0xE5A01230 gives hour 0x12 = 18 and minute 0x30 = 48.
    uint32_t start = info.startTime;
    char text[DATE_STRING_SIZE + NAME_TEXT_SIZE];
    getTimeString(text, config.timeFormat12, (start >> 8) & 0xff, start & 0xff);
    columnText(g.timeX + g.separatorWidth + 4, line, g.weekdayX, text, colour, 0);
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    TAP_ExtractMjd(static_cast<uint16_t>(start >> 16), &year, &month, &day, &weekday);
    getWeekdayString(text, weekday);
    columnText(g.weekdayX + g.separatorWidth, line, g.dateX, text, colour, 0);
    // The date takes a two-digit year, year - 2000.
    getDateString(text, day, month, year - 2000);
    columnText(g.dateX + g.separatorWidth, line, g.durationX, text, colour, 0);
    // The duration is padded to at least two characters and right-aligned to end 4 pixels before
    // typeX.
    snprintf(text, sizeof text, "%2d", info.duration);
    columnText(g.durationX + g.separatorWidth, line, g.typeX - 4, text, colour, 1);
}

void drawService(const TimerResultRow& row, int line, uint32_t colour) {
    const ListGeometry& g = resShowWin;
    const HostTimerInfo& info = row.timerInfo;
    // The LCN is drawn for the LCN and logos-plus-LCN settings; AV-input timers stop after it and
    // get no service name or logo.
    if (config.serviceDisplay == SERVICE_LCN || config.serviceDisplay == SERVICE_LOGOS_LCN) {
        char lcn[16];
        ReturnLCNStr(&info, lcn);
        if (columnsUse12Point()) {
            PrintCenter(rgn, g.serviceX, g.rowPitch * line + g.textY12, g.logoX, lcn, colour, 0, 0);
        } else {
            PrintCenter14(rgn, g.serviceX, g.rowPitch * line + g.textY14, g.logoX, lcn, colour, 0);
        }
    }
    if (info.tuner == TUNER_AV_INPUT) {
        return;
    }
    int top = barTop(line);
    if (config.serviceDisplay == SERVICE_NAMES) {
        DisplayServiceName(rgn, g.serviceX + 3, top, g.rightX - g.serviceX, g.barHeight, info.svcNum,
                           info.svcType, 0);
    } else if (config.serviceDisplay == SERVICE_LOGOS || config.serviceDisplay == SERVICE_LOGOS_LCN) {
        DisplayLogo(rgn, g.logoX, top, g.logoWidth, g.logoHeight, info.svcNum, info.svcType, 0);
    }
}

const char* const kReservationTypes[] = {"OT", "ED", "WE", "WL", "WD", "IR"};

void drawTypeAndMode(const HostTimerInfo& info, int line, uint32_t colour) {
    const ListGeometry& g = resShowWin;
    int y = g.rowPitch * line + g.textY12;
    // Any type above RESERVE_IR shows text_Bad instead of indexing the table.
    const char* type =
        info.reservationType <= RESERVE_IR ? kReservationTypes[info.reservationType] : text_Bad;
    PrintCenter(rgn, g.typeX + g.separatorWidth, y, g.modeX, type, colour, 0, 0);
    // Only isRec 1 counts as record; any other value shows P.
    int record = info.isRec == 1;
    uint32_t letterColour = record ? kRecordText : kPlayText;
    // With modeDisplayBlack the mode cell is filled in the record or play box colour, and the
    // letter is drawn dark on it.
    if (config.modeDisplayBlack) {
        TAP_Osd_FillBox(rgn, g.modeX + g.separatorWidth, barTop(line), g.serviceX - g.modeX, g.barHeight,
                        record ? kRecordBox : kPlayBox);
        letterColour = kRowTextDark;
    }
    PrintCenter(rgn, g.modeX + g.separatorWidth, y, g.serviceX, record ? "R" : "P", letterColour, 0, 0);
}

} // namespace

// Needs both the setting and a loaded layout, since colTable is null while none is loaded.
int customLayoutInUse() {
    return config.useCustomLayouts && colTable != nullptr;
}

// Compares the MJD in the top 16 bits of startTime with todayMjd; example: today 60000 and a start
// MJD of 60001 gives the tomorrow colour, while 60002 or any past date gives the default light
// text.
uint32_t rowTextColour(uint32_t startTime, uint32_t todayMjd) {
    uint32_t mjd = startTime >> 16;
    if (mjd == todayMjd) {
        return static_cast<uint32_t>(config.todayColourValue);
    }
    if (mjd == todayMjd + 1) {
        return static_cast<uint32_t>(config.tomorrowColourValue);
    }
    return kRowText;
}

// Returns 0 with auto adjust off, and 1 for IR or play timers. Otherwise it returns 3 when the
// base name starts with '[', 4 when it ends with '[', 1 for non-one-time types when autoAdjust is
// 1, and 2 in all remaining cases. The bracket checks come first, so a bracketed record timer
// reports 3 or 4 whatever its type.
int GetAutoAdjustState(int row) {
    if (config.autoAdjust == 0) {
        return 0;
    }
    const TimerResultRow& r = resShowResults[row];
    if (r.timerInfo.reservationType == RESERVE_IR || r.timerInfo.isRec == 0) {
        return 1;
    }
    const char* base = r.nameParts.baseName;
    size_t length = strnlen(base, TIMER_NAME_SIZE - 1);
    if (length > 0 && base[0] == '[') {
        return 3;
    }
    if (length > 0 && base[length - 1] == '[') {
        return 4;
    }
    if (config.autoAdjust == 1 && r.timerInfo.reservationType != RESERVE_ONE_TIME) {
        return 1;
    }
    return 2;
}

void resShowDrawBackground() {
    const ListGeometry& g = resShowWin;
    // Titles sit 31 pixels below the top margin, each centred over its column, and the duration
    // title's box is widened by 5 pixels on each side.
    int y = config.topMargin + 31;
    PrintCenter(rgn, g.numberX, y, g.nameX, text_No_dot, kTitleText, 0, 0);
    PrintCenter(rgn, g.nameX, y, g.timeX, text_Timer_Name, kTitleText, 0, 0);
    PrintCenter(rgn, g.timeX, y, g.durationX, text_Time_Date, kTitleText, 0, 0);
    PrintCenter(rgn, g.durationX - 5, y, g.typeX + 5, text_Short_Duration, kTitleText, 0, 0);
    PrintCenter(rgn, g.typeX, y, g.serviceX, text_Type, kTitleText, 0, 0);
    // The service title reads LCN only for the plain LCN setting; logos plus LCN still shows the
    // service title.
    PrintCenter(rgn, g.serviceX, y, g.rightX, config.serviceDisplay == SERVICE_LCN ? text_LCN : text_Service,
                kTitleText, 0, 0);
}

void resShowDrawText(int row, int line) {
    // row is the 1-based result index and line the 1-based place on the page; the markers use
    // their own colours, not the row colour.
    const TimerResultRow& r = resShowResults[row];
    uint32_t colour = rowTextColour(r.timerInfo.startTime, pageTodayMjd);
    if (row == resShowChosenLine) {
        colour = cursorTextColour(colour);
    }
    drawNumber(row, line, colour);
    drawName(r, line, colour);
    drawMarkers(row, line);
    drawTimeColumns(r.timerInfo, line, colour);
    drawService(r, line, colour);
    drawTypeAndMode(r.timerInfo, line, colour);
}

void resShowDrawLine(int row) {
    const ListGeometry& g = resShowWin;
    // A row of 0 or below, or a geometry with no lines, draws nothing.
    if (row <= 0 || g.linesPerPage <= 0) {
        return;
    }
    int line = (row - 1) % g.linesPerPage + 1;
    int top = barTop(line);
    if (row == resShowChosenLine) {
        displayMenuBar(config.menuBarColour, config.leftEdge, top, g.barHeight,
                       config.rightEdge - config.leftEdge);
    } else {
        TAP_Osd_FillBox(rgn, config.leftEdge, top, config.rightEdge - config.leftEdge, g.barHeight, kRowBar);
    }
    // Rows past the last result still get a bar and separators, so a short last page is drawn out
    // to its end.
    if (resShowResults != nullptr && row <= resShowNumberOfResults) {
        resShowDrawText(row, line);
    }
    // Separators are drawn last, over the bar and text, and are a full rowPitch tall.
    const int32_t separators[] = {g.nameX, g.timeX, g.typeX, g.modeX, g.serviceX, g.durationX};
    for (int32_t x : separators) {
        TAP_Osd_FillBox(rgn, x, top, g.separatorWidth, g.rowPitch, kSeparator);
    }
}

namespace {

void drawRow(int row) {
    if (customLayoutInUse()) {
        resShowDrawLineCustom(row);
    } else {
        resShowDrawLine(row);
    }
}

} // namespace

void resShowDrawCursorMove(int oldRow) {
    // After midnight the other rows of the page would keep yesterday's today and tomorrow colours.
    if ((GetTime() >> 16) != pageTodayMjd) {
        resShowDrawList();
        return;
    }
    // resShowChosenLine must already be the new row, so the old row is redrawn as a plain bar and
    // the new one with the cursor.
    drawRow(oldRow);
    drawRow(resShowChosenLine);
    // Legend options 2 to 4 show the cursor timer's description, so the area is redrawn to follow
    // the cursor.
    if (config.legendOption >= 2 && config.legendOption <= 4) {
        resShowDrawLegendArea();
    }
    RequestFrame();
}

void resShowDrawList() {
    const ListGeometry& g = resShowWin;
    resShowDisplayFilter();
    UpdateListClock();
    // Set before the rows are drawn, so the whole page is coloured against one day and
    // resShowDrawCursorMove can tell when the day has changed.
    pageTodayMjd = GetTime() >> 16;
    // Always draws linesPerPage rows, empty bars included; example: page 1 with 10 lines draws
    // rows 11 to 20.
    int first = resShowPage * g.linesPerPage + 1;
    for (int row = first; row < first + g.linesPerPage; row++) {
        drawRow(row);
    }
    resShowDrawLegendArea();
    RequestFrame();
}
