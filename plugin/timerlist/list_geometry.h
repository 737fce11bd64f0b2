// The list's geometry: rows per page, row pitch, bar height and column positions, recomputed from
// the font size whenever the list is drawn afresh.
#pragma once

#include <stdint.h>

// y values include the top margin; x values are screen pixels.
struct ListGeometry {
    int32_t linesPerPage;
    int32_t barHeight;
    int32_t textPad;
    int32_t textY12, textY14, textY16;
    int32_t barY;
    int32_t rowPitch;
    int32_t separatorWidth;
    int32_t numberX, nameX, timeX, durationX, weekdayX, dateX, typeX, modeX, serviceX, logoX, rightX;
    int32_t logoHeight, logoWidth;
};
static_assert(sizeof(ListGeometry) == 22 * 4);

extern ListGeometry resShowWin;

// Service column contents (config.serviceDisplay).
enum ServiceDisplay { SERVICE_LOGOS = 0, SERVICE_NAMES = 1, SERVICE_LCN = 2, SERVICE_LOGOS_LCN = 3 };

void resShowSetSpacing();
// 1 when the time, date and duration columns use the 12-point font.
int columnsUse12Point();
