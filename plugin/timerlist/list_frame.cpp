// The parts of the list screen around the rows: top bar, heading, clock and legend area.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/texts.h"
#include "core/background.h"
#include "core/frame.h"
#include "core/identification.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "files/remote_units.h"
#include "host/tap.h"
#include "support/fonts/font_manager.h"
#include "support/graphics/graphics.h"
#include "timerlist/list_draw.h"
#include "timerlist/text_output.h"

namespace {

constexpr uint32_t kBarText = 0xffe6e6fa;
constexpr uint32_t kBarBackground = 0xff101010;
constexpr uint32_t kLegendRule = 0xff999999;
constexpr uint32_t kDescriptionText = 0xffc0c0c0;
constexpr int kDescriptionSize = 1024;

// The minute the clock last showed; -1 forces the next idle tick to draw it.
int clockMinuteShown = -1;

// While the configuration menu shows, its working copy decides the edges and margins.
const ConfigSettings& shownConfig() {
    return configWindowShowing ? tempConfig : config;
}

// Pixel width in the 16-point font, used to centre the heading and to right-align the clock.
int textWidth16(const char* text) {
    return static_cast<int>(FM_GetStringWidth(text, Calibri_16_FontData));
}

// In 12-hour form, hour 0 shows as 12 am and hours 1 to 11 as am. Hour 12 shows as 12 pm and hours
// 13 to 23 lose 12 and show as pm. Example: 13:05 gives 01:05 pm, and 00:30 gives 12:30 am.
void formatClock(char* out, size_t size, uint16_t mjd, int hour, int minute) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    TAP_ExtractMjd(mjd, &year, &month, &day, &weekday);
    char weekdayText[NAME_TEXT_SIZE];
    char monthText[NAME_TEXT_SIZE];
    getWeekdayString(weekdayText, weekday);
    getMonthString(monthText, month);
    if (!shownConfig().timeFormat12) {
        snprintf(out, size, "%s %d %s %02d:%02d", weekdayText, day, monthText, hour, minute);
    } else if (hour == 0) {
        snprintf(out, size, "%s %d %s 12:%02d am", weekdayText, day, monthText, minute);
    } else if (hour < 12) {
        snprintf(out, size, "%s %d %s %02d:%02d am", weekdayText, day, monthText, hour, minute);
    } else {
        snprintf(out, size, "%s %d %s %02d:%02d pm", weekdayText, day, monthText, hour == 12 ? 12 : hour - 12,
                 minute);
    }
}

struct LegendButton {
    const HostGraphic* graphic;
    int width;
    const char* const* label;
};

// Drawn left to right in this order. label points at the text variable, so the element shows
// whatever text that variable holds at draw time.
const LegendButton kLegend[] = {
    {&_Button_red_Gd, 18, &text_Add},         {&_Button_green_Gd, 18, &text_Delete},
    {&_Button_yellow_Gd, 18, &text_Sort},     {&_Button_blue_Gd, 18, &text_Filter},
    {&_Button_white_Gd, 18, &text_Font},      {&_Button_ok_Gd, 40, &text_Edit},
    {&_Button_menu_Gd, 40, &text_Config},     {&_Button_exit_Gd, 40, &text_Exit},
    {&_Button_select_Gd, 24, &text_PgUpPgDn},
};

} // namespace

void BlankScreen() {
    TAP_Osd_FillBox(rgn, 0, 0, OSD_WIDTH, OSD_HEIGHT, kBarBackground);
}

// With blank set the whole screen is cleared; otherwise only the top bar, topMargin + 30 pixels
// tall, is cleared.
void DisplayScreenInfo(const char* text, int blank) {
    const ConfigSettings& c = shownConfig();
    if (blank) {
        BlankScreen();
    } else {
        TAP_Osd_FillBox(rgn, 0, 0, OSD_WIDTH, c.topMargin + 30, kBarBackground);
    }
    PrintLeft1926(rgn, c.leftEdge, c.topMargin, 350, PROGRAM_TITLE, kBarText, kBarBackground);
    // The centre is midway between the borders, moved by centreOffset, and the box is the text
    // width plus 3 pixels on each side; example: borders 60 and 660 with offset 0 and a text 200
    // wide give a box from 257 to 463.
    int centre = c.leftBorder + (c.rightBorder - c.leftBorder) / 2 + c.centreOffset;
    int half = textWidth16(text) / 2;
    PrintCenter(rgn, centre - half - 3, c.topMargin, centre + half + 3, text, kBarText, kBarBackground, 1);
}

void resShowDisplayFilter() {
    const char* filters[] = {text_Filter_All, text_Filter_Record, text_Filter_Play};
    const char* orders[] = {text_By_Time, text_By_Service, text_By_Name};
    char what[128];
    // A filter or sort order outside 0 to 2 adds an empty part instead of indexing past its table.
    snprintf(what, sizeof what, "%s%s",
             config.timerFilter >= 0 && config.timerFilter <= 2 ? filters[config.timerFilter] : "",
             config.sortOrder >= 0 && config.sortOrder <= 2 ? orders[config.sortOrder] : "");
    char heading[192];
    int length = snprintf(heading, sizeof heading, "%s: %d %s", what, resShowNumberOfResults, text_Timers);
    // Appends the unit letter, " [B]" for remVisible 2, only when the heading was not truncated
    // and the four characters and the zero still fit.
    if (config.showRemoteUnits == 1 && remVisible >= 1 && remVisible <= 4 && length > 0 &&
        static_cast<size_t>(length) + 5 < sizeof heading) {
        snprintf(heading + length, sizeof heading - length, " [%c]", 'A' + remVisible - 1);
    }
    DisplayScreenInfo(heading, 0);
}

void UpdateListClock() {
    const ConfigSettings& c = shownConfig();
    // The clock is right-aligned one pixel inside rightEdge, and the minute is stored so that idle
    // ticks redraw only after it changes.
    schObtainCurrentTime();
    char text[96];
    formatClock(text, sizeof text, schTimeMjd, schTimeHour, schTimeMin);
    int width = textWidth16(text);
    PrintRight(rgn, c.rightEdge - width - 1, c.topMargin, c.rightEdge, text,
               static_cast<uint32_t>(c.clockColourValue), kBarBackground, 1);
    clockMinuteShown = schTimeMin;
    RequestFrame();
}

void IdleUpdateListClock() {
    schObtainCurrentTime();
    // Redraws only when the minute differs from the one last drawn, so the clock changes on the
    // first tick of each new minute.
    if (schTimeMin != clockMinuteShown) {
        UpdateListClock();
    }
}

void resShowDrawLegend() {
    int x = config.leftEdge;
    // The legend row sits 480 pixels below the top margin, and the unit button comes after the
    // others only when remote units are shown.
    int y = config.topMargin + 480;
    for (const LegendButton& button : kLegend) {
        x = drawLegendElement(x, y, config.rightEdge, button.graphic, button.width, *button.label);
    }
    if (config.showRemoteUnits == 1) {
        drawLegendElement(x, y, config.rightEdge, &_Button_subtitle_Gd, 24, text_unit);
    }
}

void drawDescript(int y, int rows) {
    // Draws nothing without a row table, or when the cursor is outside 1 to
    // resShowNumberOfResults.
    if (resShowResults == nullptr || resShowChosenLine < 1 || resShowChosenLine > resShowNumberOfResults) {
        return;
    }
    // The buffer is allocated for each draw and freed afterwards; if the allocation fails, the
    // cleared area stays blank.
    char* text = static_cast<char*>(TAP_MemAlloc(kDescriptionSize));
    if (text == nullptr) {
        return;
    }
    getTimerDescription(0, text, kDescriptionSize, &resShowResults[resShowChosenLine].timerInfo);
    WrapPutStr(rgn, text, config.leftEdge, y, config.rightEdge - config.leftEdge, kDescriptionText, 0, rows,
               0, 0);
    TAP_MemFree(text);
}

void resShowDrawLegendArea() {
    const int top = config.topMargin;
    const int width = config.rightEdge - config.leftEdge;
    // Clears and rules the area first, then fills it by legendOption. Option 0 shows the legend, 1
    // the legend and the free-space bar, 2 the legend with one description line below it, 3 two
    // description lines, and 4 one line with the free-space bar. Any other value leaves the area
    // blank.
    TAP_Osd_FillBox(rgn, config.leftEdge, top + 476, width, 140, kBarBackground);
    TAP_Osd_FillBox(rgn, config.leftEdge, top + 474, width, 2, kLegendRule);
    switch (config.legendOption) {
    case 0:
        resShowDrawLegend();
        break;
    case 1:
        resShowDrawLegend();
        DrawFreeSpaceBar();
        break;
    case 2:
        resShowDrawLegend();
        drawDescript(top + 502, 1);
        break;
    case 3:
        drawDescript(top + 480, 2);
        break;
    case 4:
        drawDescript(top + 480, 1);
        DrawFreeSpaceBar();
        break;
    default:
        break;
    }
}
