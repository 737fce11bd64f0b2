// Drawing of the configuration window: the title row with the clock and the position, the page of
// lines, the help text of the highlighted line and the key legend. Everything follows the working
// copy, so a border or margin being changed shows at once.
#include <stdio.h>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/config_menu_lines.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "host/tap.h"
#include "support/fonts/font_manager.h"
#include "support/graphics/graphics.h"
#include "timerlist/list_frame.h"
#include "timerlist/text_output.h"

namespace {

// Rows are 39 pixels high and 42 apart, so row n starts at 42 * n + topMargin. Row 0 is the title
// row, so with topMargin 10 the third visible line (row 3) starts at y 136.
constexpr int kRowHeight = 39;
constexpr int kRowPitch = kRowHeight + 3;
constexpr int kTextPad = 9;
constexpr int kRuleY = 378; // below the last row; the help text follows it
constexpr int kHelpY = 384;
constexpr int kHelpRows = 3;
constexpr int kLegendY = 482;
// The position counter starts here unless the centred title reaches further right.
constexpr int kPositionX = 410;

constexpr uint32_t kBackground = 0xff101010;
constexpr uint32_t kLineBox = 0xff1e1e1e;
constexpr uint32_t kNumberText = 0xfffafafa;
constexpr uint32_t kLabelText = 0xffe6e633;
constexpr uint32_t kActionLabelText = 0xffff0000;
constexpr uint32_t kValueText = 0xfffafafa;
constexpr uint32_t kHelpText = 0xffc0c0c0;
constexpr uint32_t kTitleText = 0xffe6e6fa;
constexpr uint32_t kRule = 0xff999999;
constexpr int kEditingBarStyle = 4;

// The number column is 40 pixels wide and labels end 250 pixels from the left edge. Values stop 30
// pixels short of the right edge, which leaves room for the scroll arrows.
struct Columns {
    int left, numberEnd, labelEnd, valueEnd, right;
};

Columns ColumnsNow() {
    const ConfigSettings& c = tempConfig;
    return {c.leftEdge, c.leftEdge + 40, c.leftEdge + 250, c.rightEdge - 30, c.rightEdge};
}

int RowTop(int row) {
    return kRowPitch * row + tempConfig.topMargin;
}

// The up arrow marks the first visible line when lines are hidden above it. The down arrow marks
// the last visible line when lines follow it.
void DrawArrows(int line, int top) {
    const Columns col = ColumnsNow();
    int x = col.valueEnd + 7;
    if (line == configTopLine && configTopLine > 1) {
        TAP_Osd_PutGd(rgn, x, top + 15, &_Arrow_up_Gd, 1);
    }
    if (line == configTopLine + menuLength - 1 && line < menuOptions) {
        TAP_Osd_PutGd(rgn, x, top + 15, &_Arrow_down_Gd, 1);
    }
}

// The position goes beside the centred title, never over it (a translated title may be wider).
void DrawPosition() {
    const ConfigSettings& c = tempConfig;
    // For example, borders 52 and 668 with no offset give centre 360. A title 100 pixels wide then
    // ends at 420, so the position goes at 420 rather than 410.
    int centre = c.leftBorder + (c.rightBorder - c.leftBorder) / 2 + c.centreOffset;
    int titleEnd =
        centre + static_cast<int>(FM_GetStringWidth(text_Configuration, Calibri_16_FontData)) / 2 + 10;
    int x = titleEnd > kPositionX ? titleEnd : kPositionX;
    char position[24];
    snprintf(position, sizeof position, "[%d/%d]", chosenConfigLine, menuOptions);
    // The 64-pixel box is cleared first so that a shorter text, such as [9/11] after [10/11],
    // leaves no trace of the longer one.
    TAP_Osd_FillBox(rgn, x, c.topMargin, 64, 28, kBackground);
    PrintLeft(rgn, x, c.topMargin, x + 64, position, kTitleText, kBackground, 1);
}

struct LegendButton {
    const HostGraphic* graphic;
    int width;
    const char* const* label;
};

// drawLegendElement returns the x where the next button goes, so the buttons lie left to right in
// this order.
const LegendButton kLegend[] = {
    {&_Button_record_Gd, 24, &text_SaveAndExit}, {&_Button_exit_Gd, 40, &text_DiscardAndExit},
    {&_Button_ok_Gd, 40, &text_Change},          {&_Button_select_Gd, 24, &text_Cycle},
    {&_Button_info_Gd, 24, &text_Credits},       {&_Button_stop_Gd, 24, &text_StopTap},
};

} // namespace

void DisplayConfigLine(int line) {
    if (line < configTopLine || line >= configTopLine + menuLength || line > menuOptions) {
        return;
    }
    const MenuLine& entry = CurrentConfigMenu().lines[line - 1];
    const Columns col = ColumnsNow();
    const int top = RowTop(line - configTopLine + 1);
    const int textY = top + kTextPad;
    TAP_Osd_FillBox(rgn, col.left, top, col.right - col.left, kRowHeight, kLineBox);
    if (line == chosenConfigLine) {
        // The bar covers only the value column. While a time is being edited it takes style 4 in
        // place of the chosen menu bar colour.
        int style = EditedTimeSetting() != nullptr ? kEditingBarStyle : tempConfig.menuBarColour;
        displayMenuBar(style, col.labelEnd, top, kRowHeight, col.valueEnd - col.labelEnd);
    }
    char text[256];
    snprintf(text, sizeof text, "%d", line);
    PrintCenter(rgn, col.left + 3, textY, col.numberEnd, text, kNumberText, 0, 1);
    FormatLineLabel(entry, text, sizeof text);
    PrintCenter(rgn, col.numberEnd, textY, col.labelEnd, text, entry.red ? kActionLabelText : kLabelText, 0,
                1);
    FormatLineValue(entry, text, sizeof text);
    PrintLeft(rgn, col.labelEnd + 10, textY, col.valueEnd, text, kValueText, 0, 1);
    // The column separators are drawn after the bar and the texts so that nothing covers them.
    TAP_Osd_FillBox(rgn, col.numberEnd, top, 2, kRowHeight, kBackground);
    TAP_Osd_FillBox(rgn, col.labelEnd, top, 2, kRowHeight, kBackground);
    DrawArrows(line, top);
}

void DisplayConfigHelp() {
    const ConfigSettings& c = tempConfig;
    const Columns col = ColumnsNow();
    // This clears the band from just below the rule to just above the legend, leaving both
    // untouched.
    TAP_Osd_FillBox(rgn, col.left, c.topMargin + kRuleY + 2, col.right - col.left, kLegendY - kRuleY - 4,
                    kBackground);
    DrawPosition();
    const MenuLine* line = CurrentConfigLine();
    if (line != nullptr) {
        WrapPutStr(rgn, *line->help, col.left, c.topMargin + kHelpY, col.right - col.left, kHelpText, 0,
                   kHelpRows, 1, 0);
    }
    // The Keys menu also shows the system ID under its help text.
    if (menuNumber == MENU_KEYS) {
        DisplaySystemID();
    }
}

void configDrawLegend() {
    const ConfigSettings& c = tempConfig;
    TAP_Osd_FillBox(rgn, c.leftEdge, c.topMargin + kRuleY, c.rightEdge - c.leftEdge, 2, kRule);
    int x = c.leftEdge;
    for (const LegendButton& button : kLegend) {
        x = drawLegendElement(x, c.topMargin + kLegendY, c.rightEdge, button.graphic, button.width,
                              *button.label);
    }
}

// The legend and help are drawn after the lines, and a single frame request at the end shows the
// whole page.
void RedrawConfigWindow() {
    BlankScreen();
    DisplayScreenInfo(text_Configuration, 0);
    UpdateListClock();
    for (int line = configTopLine; line < configTopLine + menuLength; line++) {
        DisplayConfigLine(line);
    }
    configDrawLegend();
    DisplayConfigHelp();
    RequestFrame();
}
