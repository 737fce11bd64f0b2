// Laying out and drawing the loaded layout: field fonts, widths and positions from the list
// geometry, column titles, rows and separators, and the debug dumps of both tables.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "edit/dialogs.h"
#include "edit/logos.h"
#include "host/tap.h"
#include "timerlist/layout_tables.h"
#include "timerlist/layouts.h"
#include "timerlist/list_draw.h"
#include "timerlist/list_geometry.h"
#include "timerlist/text_output.h"

namespace {

constexpr uint32_t kRowBar = 0xff1e1e1e;
constexpr uint32_t kSeparator = 0xff101010;
constexpr uint32_t kTitleText = 0xffe6e6fa;
constexpr int kNameSampleWidth = 999; // the name takes what is left; this only marks it wide

// Names fontSize 0 to 8 for the log; any other value is logged as "unknown constant".
void logFontSetting() {
    static const char* const names[] = {"FONT_LARGE_MEDIUM",    "FONT_MEDIUM_MEDIUM",  "FONT_SMALL_MEDIUM",
                                        "FONT_LARGE_SMALL",     "FONT_MEDIUM_SMALL",   "FONT_SMALL_SMALL",
                                        "FONT_MEDIUM_15_LINES", "FONT_SMALL_15_LINES", "FONT_20_LINES"};
    const char* name = fontSize >= 0 && fontSize <= 8 ? names[fontSize] : "unknown constant";
    snprintf(logStr, sizeof logStr, "Font set to: %s [%d].", name, static_cast<int>(fontSize));
    WriteLogVerbose(logStr);
}

// The standard layout's fonts: the name, the row number and the other columns.
int fieldFont(int type) {
    switch (type) {
    case FLD_NAME:
        return fontSize == 0 || fontSize == 3                    ? 16
               : fontSize == 1 || fontSize == 4 || fontSize == 6 ? 14
                                                                 : 12;
    case FLD_NUM:
    case FLD_LINE:
        return fontSize >= 0 && fontSize <= 5 ? 16 : 12;
    default:
        return fontSize == 0 || fontSize == 1 || fontSize == 2 || fontSize == 6 ? 14 : 12;
    }
}

// Half the width of a dot is added to every measured field as spacing.
int halfDot(int font) {
    return getFMWidth(".", font) / 2;
}

int columnOf(const LayoutField& f) {
    // A column outside 0..maxCol gives -1, and such a field is left out of the column sums,
    // placement and the name fit.
    return f.col >= 0 && f.col <= maxCol ? f.col : -1;
}

// First pass: each field's sample width, summed per column; joined samples are measured in front
// of the field that draws them.
void measureFields() {
    // pending gathers the sample texts of joined fields, so the next field that is not joined
    // measures the combined text. Joined fields keep width 0. pending is cleared after every field
    // that is not joined, so samples joined in front of a LOGO or NAME field are never measured.
    char pending[LAYOUT_LINE_SIZE] = "";
    for (int i = 0; i <= maxFld; i++) {
        LayoutField& f = layoutFields[i];
        f.fontSize = fieldFont(f.type);
        f.width = 0;
        f.start = 0;
        if (f.align == LAYOUT_JOINED) {
            strncat(pending, f.proto, sizeof pending - strlen(pending) - 1);
            continue;
        }
        if (f.type == FLD_LOGO) {
            f.width = resShowWin.logoWidth;
        } else if (f.type == FLD_NAME) {
            f.width = kNameSampleWidth + halfDot(f.fontSize);
        } else {
            strncat(pending, f.proto, sizeof pending - strlen(pending) - 1);
            f.width = getFMWidth(pending, f.fontSize) + halfDot(f.fontSize);
        }
        pending[0] = '\0';
        int col = columnOf(f);
        if (col >= 0) {
            // These sums only serve to compare with the title width. CalculateLayoutFontWidth
            // clears them again before placement.
            layoutColumns[col].width += f.width;
        }
    }
}

// Second pass: fields placed from the left, a wide title's extra room shared among its column's
// fields (not the name).
void positionFields() {
    // x runs from the list's left edge in list coordinates. Every column after the first starts
    // with a separator and padding. With S = 2, P = 4 and x = 100, column 1 starts at 102 and its
    // first field at 106.
    const int S = resShowWin.separatorWidth, P = layoutPadding;
    int x = 0;
    for (int i = 0; i <= maxFld; i++) {
        LayoutField& f = layoutFields[i];
        int col = columnOf(f);
        if (f.align == LAYOUT_JOINED || col < 0) {
            continue;
        }
        LayoutColumn& c = layoutColumns[col];
        if (f.colSeq == 1) {
            if (col == 0) {
                c.start = x;
            } else {
                c.start = x + S;
                x += S + P;
            }
        }
        f.start = x;
        // The title's extra room is split by integer division, so a remainder is left empty: 10
        // pixels over 3 fields gives 3 each and 1 pixel unused.
        if (f.type != FLD_NAME && c.diffWidth > 0 && c.fields > 0) {
            f.width += c.diffWidth / c.fields;
        }
        // The column width is rebuilt from the placed widths, since it was cleared after diffWidth
        // was taken.
        c.width += f.width;
        x += f.width;
        // Padding follows the last field of a column, except after a logo.
        if (f.colSeq == c.fields && f.type != FLD_LOGO) {
            x += P;
        }
    }
}

// The rightmost field that is placed; where it ends is the layout's total width.
const LayoutField* lastPlacedField() {
    for (int i = maxFld; i >= 0; i--) {
        if (layoutFields[i].align != LAYOUT_JOINED && columnOf(layoutFields[i]) >= 0) {
            return &layoutFields[i];
        }
    }
    return nullptr;
}

// The name takes the room left. It never goes below 0: what it cannot give stays beyond the
// right edge, where drawing cuts it off.
void fitNameField() {
    const LayoutField* last = lastPlacedField();
    int name = -1;
    for (int i = 0; i <= maxFld && name < 0; i++) {
        if (layoutFields[i].type == FLD_NAME && layoutFields[i].align != LAYOUT_JOINED) {
            name = i;
        }
    }
    if (last == nullptr || name < 0) {
        return;
    }
    // If the last field starts at 600 with width 80 and the list is 640 wide, the excess is 40.
    int excess = last->start + last->width - (config.rightEdge - config.leftEdge);
    if (excess <= 0) {
        return;
    }
    LayoutField& n = layoutFields[name];
    // A name in a column that was not kept (the column limit) has no column to narrow.
    const int nameCol = columnOf(n);
    if (nameCol < 0) {
        return;
    }
    // The name can give at most its own width, so it ends at width 0 and the rest stays beyond the
    // edge.
    if (excess > n.width) {
        snprintf(
            logStr, sizeof logStr,
            "CUSTOM LAYOUT WARNING - The layout is %d pixel(s) wider than the list; the name has no room.",
            excess - n.width);
        WriteLog(logStr);
        excess = n.width;
    }
    n.width -= excess;
    layoutColumns[nameCol].width -= excess;
    // Only fields and columns after the name move left; those before it keep their places.
    for (int i = name + 1; i <= maxFld; i++) {
        layoutFields[i].start -= excess;
    }
    for (int col = nameCol + 1; col <= maxCol; col++) {
        layoutColumns[col].start -= excess;
    }
}

// A box of the list, cut to the list's edges; 0 when nothing of it is left.
int clipToList(int* x, int* maxX) {
    // Both sides are cut to the list's edges. The result is nonzero only while some width is left.
    if (*x < config.leftEdge) {
        *x = config.leftEdge;
    }
    if (*maxX > config.rightEdge) {
        *maxX = config.rightEdge;
    }
    return *maxX > *x;
}

using Printer = void (*)(int, int, int, int, const char*, uint32_t, uint32_t);

void drawFieldText(const LayoutField& f, int line, const char* text, uint32_t colour) {
    int x = config.leftEdge + f.start;
    int maxX = x + f.width;
    if (!clipToList(&x, &maxX)) {
        return;
    }
    const ListGeometry& g = resShowWin;
    // 14-pixel fields have their own printers and text offset. Any other size goes to the general
    // printers with size code 1 for 16 and 0 otherwise.
    if (f.fontSize == 14) {
        Printer print = f.dots                     ? PrintLeftDot14
                        : f.align == LAYOUT_CENTRE ? PrintCenter14
                        : f.align == LAYOUT_RIGHT  ? PrintRight14
                                                   : PrintLeft14;
        print(rgn, x, g.rowPitch * line + g.textY14, maxX, text, colour, 0);
        return;
    }
    int sizeCode = f.fontSize == 16 ? 1 : 0;
    int y = g.rowPitch * line + (sizeCode == 1 ? g.textY16 : g.textY12);
    if (f.dots) {
        PrintLeftDot(rgn, x, y, maxX, text, colour, 0, sizeCode);
    } else if (f.align == LAYOUT_CENTRE) {
        PrintCenter(rgn, x, y, maxX, text, colour, 0, sizeCode);
    } else if (f.align == LAYOUT_RIGHT) {
        PrintRight(rgn, x, y, maxX, text, colour, 0, sizeCode);
    } else {
        PrintLeft(rgn, x, y, maxX, text, colour, 0, sizeCode);
    }
}

// The logo at the LOGO field's own width (even, as the pictures are scaled in pairs of pixels).
void drawLogo(const LayoutField& f, const TimerResultRow& r, int line) {
    const ListGeometry& g = resShowWin;
    int x = config.leftEdge + f.start;
    int maxX = x + f.width;
    // A logo that starts left of the list is skipped whole rather than cut. A logo cut at the
    // right is narrowed to an even width, such as 37 to 36.
    if (x < config.leftEdge || !clipToList(&x, &maxX)) {
        return;
    }
    int width = (maxX - x) & ~1;
    int y = g.rowPitch * line + g.barY;
    const HostTimerInfo& info = r.timerInfo;
    if (width <= 0) {
        return;
    }
    if (info.tuner == TUNER_AV_INPUT) {
        // A logo for AV input also needs the kind of input.
        DisplayAVLogo(rgn, x, y, width, g.logoHeight, info.svcNum, info.svcType, 0, r.avInputKind);
    } else {
        DisplayLogo(rgn, x, y, width, g.logoHeight, info.svcNum, info.svcType, 0);
    }
}

void appendText(char* line, const char* text) {
    strncat(line, text, LAYOUT_LINE_SIZE - strlen(line) - 1);
}

} // namespace

void CalculateLayoutFontWidth() {
    WriteLog("Calculating custom layout column & field widths.");
    logFontSetting();
    // The title padding uses the font left by the previous calculation, since measureFields has
    // not yet run; it uses 12 when none was set.
    int previousFont = maxFld >= 0 && layoutFields[0].fontSize != 0 ? layoutFields[0].fontSize : 12;
    int titlePad = getFMWidth("W", previousFont);
    for (int col = 0; col <= maxCol; col++) {
        LayoutColumn& c = layoutColumns[col];
        // Titles are measured at size 12 plus the width of one "W".
        c.titleWidth = getFMWidth(c.title, 12) + titlePad;
        c.width = 0;
        c.start = 0;
    }
    measureFields();
    for (int col = 0; col <= maxCol; col++) {
        LayoutColumn& c = layoutColumns[col];
        // diffWidth is how much wider the title is than its fields. The width is then cleared so
        // that positionFields can rebuild it.
        c.diffWidth = c.titleWidth > c.width ? c.titleWidth - c.width : 0;
        c.width = 0;
    }
    positionFields();
    // The fit comes after placement because it needs the last field's end.
    fitNameField();
    if (config.debugLogging) {
        PrintLayoutColumns();
        PrintLayoutFields();
    }
}

void resShowDrawBackgroundCustom() {
    if (colTable == nullptr) {
        return;
    }
    int y = config.topMargin + 31;
    for (int col = 0; col <= maxCol; col++) {
        const LayoutColumn& c = layoutColumns[col];
        // The title starts after the padding, so it clears the column's separator.
        int x = config.leftEdge + c.start + layoutPadding;
        int maxX = config.leftEdge + c.start + c.width;
        if (!clipToList(&x, &maxX)) {
            continue;
        }
        if (c.align == LAYOUT_LEFT) {
            PrintLeft(rgn, x, y, maxX, c.title, kTitleText, 0, 0);
        } else if (c.align == LAYOUT_RIGHT) {
            PrintRight(rgn, x, y, maxX, c.title, kTitleText, 0, 0);
        } else {
            PrintCenter(rgn, x, y, maxX, c.title, kTitleText, 0, 0);
        }
    }
}

void resShowDrawTextCustom(int row, int line) {
    // Rows count from 1, and row 0 or below draws nothing.
    if (row <= 0 || resShowResults == nullptr) {
        return;
    }
    const TimerResultRow& r = resShowResults[row];
    uint32_t colour = resShowRowTextColour(row);
    // text gathers the strings of joined fields and is drawn in the box of the next field that is
    // not joined, then cleared. A joined logo draws nothing.
    char text[LAYOUT_LINE_SIZE] = "";
    for (int i = 0; i <= maxFld; i++) {
        const LayoutField& f = layoutFields[i];
        if (f.type == FLD_LOGO) {
            if (f.align != LAYOUT_JOINED) {
                drawLogo(f, r, line);
            }
            continue;
        }
        if (f.type == FLD_LINE) {
            // LINE shows the row number itself; the other kinds are written into fldString by
            // GetFieldString.
            snprintf(fldString, sizeof fldString, "%d", row);
        } else {
            GetFieldString(f.type, f.value, row, r.timerIndex, r.timerInfo, r);
        }
        appendText(text, fldString);
        if (f.align != LAYOUT_JOINED) {
            drawFieldText(f, line, text, colour);
            text[0] = '\0';
        }
    }
}

void resShowDrawLineCustom(int row) {
    const ListGeometry& g = resShowWin;
    if (row <= 0 || g.linesPerPage <= 0 || colTable == nullptr) {
        return;
    }
    int line = (row - 1) % g.linesPerPage + 1;
    int top = g.rowPitch * line + g.barY;
    int width = config.rightEdge - config.leftEdge;
    if (row == resShowChosenLine) {
        displayMenuBar(config.menuBarColour, config.leftEdge, top, g.barHeight, width);
    } else {
        TAP_Osd_FillBox(rgn, config.leftEdge, top, width, g.barHeight, kRowBar);
    }
    // The bar is drawn for every row, but text only for rows that have a result.
    if (resShowResults != nullptr && row <= resShowNumberOfResults) {
        resShowDrawTextCustom(row, line);
    }
    // Separators sit at each column's start from column 1 on, the full row pitch high, and are
    // drawn only when they lie wholly inside the list.
    for (int col = 1; col <= maxCol; col++) {
        int x = config.leftEdge + layoutColumns[col].start;
        if (x >= config.leftEdge && x + g.separatorWidth <= config.rightEdge) {
            TAP_Osd_FillBox(rgn, x, top, g.separatorWidth, g.rowPitch, kSeparator);
        }
    }
}

void PrintLayoutColumns() {
    // maxCol and maxFld are the last indices, so the counts are one more.
    snprintf(logStr, sizeof logStr, "========== Column Count = [%d] =========", maxCol + 1);
    WriteLogDebug(logStr);
    for (int col = 0; col <= maxCol; col++) {
        const LayoutColumn& c = layoutColumns[col];
        snprintf(
            logStr, sizeof logStr,
            "Column %d, title=[%.63s], titleWidth=%d, align=[%.63s] (%d), start=%d, width=%d, fields=%d, "
            "diffWidth=%d.",
            col, c.title, c.titleWidth, c.alignText, c.align, c.start, c.width, c.fields, c.diffWidth);
        WriteLogDebug(logStr);
    }
    WriteLogDebug("========== End Columns =========");
}

void PrintLayoutFields() {
    snprintf(logStr, sizeof logStr, "========== Field Count = [%d] =========", maxFld + 1);
    WriteLogDebug(logStr);
    for (int i = 0; i <= maxFld; i++) {
        const LayoutField& f = layoutFields[i];
        snprintf(logStr, sizeof logStr,
                 "Field %d, col=%d, colSeq=%d, type=%d, dispFld=%d, align=[%.63s] (%d), dots=%d, snChars=%d, "
                 "proto=[%.63s], fontSize=%d, start=%d, width=%d, value=[%.63s].",
                 i, f.col, f.colSeq, f.type, f.dispFld, f.alignText, f.align, f.dots, f.snChars, f.proto,
                 f.fontSize, f.start, f.width, f.value);
        WriteLogDebug(logStr);
    }
    WriteLogDebug("========== End Fields =========");
}
