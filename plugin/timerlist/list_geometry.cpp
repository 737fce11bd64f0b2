/*
 * Computes the list's geometry for the current font size and configuration and stores it in
 * resShowWin. resShowSetSpacing picks one of three row tables, adds the top margin to its y values
 * and sets the logo width and left columns. layColumns then places the right-hand columns from
 * config.rightEdge leftwards, measuring each sample text in the font the columns are drawn in. The
 * cursor's page is worked out last, because the number of lines per page may have changed.
 */
#include "timerlist/list_geometry.h"

#include <stdio.h>

#include "config/config.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "support/fonts/font_manager.h"
#include "timerlist/list_cursor.h"

ListGeometry resShowWin;

namespace {

// Row values of the three geometries: 10, 15 and 20 lines a page.
struct RowGeometry {
    int32_t linesPerPage, barHeight, rowPitch, textPad, separatorWidth, barY, textY12, textY14, textY16;
    int32_t logoHeight, logoWidth, logoWidth169;
};

constexpr RowGeometry kTenLines = {10, 39, 42, 6, 3, 11, 22, 20, 19, 38, 60, 44};
constexpr RowGeometry kFifteenLines = {15, 26, 28, 2, 2, 25, 28, 25, 24, 26, 40, 32};
constexpr RowGeometry kTwentyLines = {20, 20, 22, 2, 2, 12, 12, 13, 12, 20, 30, 22};

// Font sizes 6 and 7 give 15 lines a page and 8 gives 20; every other size, including any out of
// range, gives 10.
const RowGeometry& rowGeometryFor(int size) {
    switch (size) {
    case 6:
    case 7:
        return kFifteenLines;
    case 8:
        return kTwentyLines;
    default:
        return kTenLines;
    }
}

int32_t widthOf(const char* text) {
    // Measured in the same font that columnsUse12Point selects for drawing, so each column is as
    // wide as its text will be.
    const uint8_t* font = columnsUse12Point() ? Calibri_12_FontData : Calibri_14_FontData;
    return static_cast<int32_t>(FM_GetStringWidth(text, font));
}

// Columns are laid from the right edge leftwards, each as wide as a sample text and a gap.
void layColumns(ListGeometry* g) {
    // With logos, the service column starts one pixel left of the logo. With SERVICE_LCN no logo
    // column is left, and the number sits against the right edge. Example: rightX 650 and
    // logoWidth 60 give logoX 589 and serviceX 588.
    g->logoX = g->rightX - g->logoWidth - 1;
    g->serviceX = g->rightX - g->logoWidth - 2;
    if (config.serviceDisplay == SERVICE_LCN) {
        g->logoX = g->rightX - 1;
        g->serviceX = g->rightX - widthOf("299") - 8;
    } else if (config.serviceDisplay == SERVICE_LOGOS_LCN) {
        g->serviceX = g->logoX - widthOf("299") - 8;
    }
    g->modeX = g->serviceX - widthOf("R") - 8;
    g->typeX = g->modeX - widthOf("WD") - 8;
    g->durationX = g->typeX - widthOf("888") - 8;
    char widestDate[DATE_STRING_SIZE] = "";
    getDateWidthString(widestDate);
    g->dateX = g->durationX - widthOf(widestDate) - 8;
    g->weekdayX = g->dateX - widthOf("Wed") - 8;
    g->timeX = g->weekdayX - widthOf(config.timeFormat12 == 1 ? "88:88 am" : "88:88") - 10;
}

} // namespace

int columnsUse12Point() {
    switch (fontSize) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
        return 1;
    default:
        return 0;
    }
}

void resShowSetSpacing() {
    const RowGeometry& rows = rowGeometryFor(fontSize);
    const int32_t top = config.topMargin;
    ListGeometry g = {};
    g.linesPerPage = rows.linesPerPage;
    g.barHeight = rows.barHeight;
    g.rowPitch = rows.rowPitch;
    g.textPad = rows.textPad;
    g.separatorWidth = rows.separatorWidth;
    // Example: font size 6 and a top margin of 30 give the 15-line table, so barY is 55 and
    // textY12 is 58.
    g.barY = top + rows.barY;
    g.textY12 = top + rows.textY12;
    g.textY14 = top + rows.textY14;
    g.textY16 = top + rows.textY16;
    g.logoHeight = rows.logoHeight;
    g.logoWidth = config.logoAspect169 == 1 ? rows.logoWidth169 : rows.logoWidth;
    if (config.serviceDisplay == SERVICE_NAMES) {
        // Names take the logo's place, so their column gets a fixed 60 pixels whatever the aspect
        // or row table.
        g.logoWidth = 60;
    }
    g.numberX = config.leftEdge;
    g.nameX = config.leftEdge + 30;
    g.rightX = config.rightEdge;
    layColumns(&g);
    resShowWin = g;
    resShowPage = pageOfLine(resShowChosenLine, g.linesPerPage);
}
