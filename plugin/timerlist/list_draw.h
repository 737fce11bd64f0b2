// Drawing of the timer list: geometry, column titles, rows, heading, top bar, clock and legend area.
#pragma once

#include <stdint.h>

// The list geometry, recomputed from the font size whenever the list is drawn afresh. y values
// include the top margin; x values are screen pixels.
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

// 1 when rows are drawn by the user's layout (custom layouts on and one loaded).
int customLayoutInUse();
void resShowDrawBackground();
void resShowDrawList();
// After a cursor move within the page: redraws the two rows and the description, which is all
// that resShowDrawList would change on the day the page was drawn; on a later day, the page.
void resShowDrawCursorMove(int oldRow);
void resShowDrawLine(int row);
void resShowDrawText(int row, int line);
int GetAutoAdjustState(int row);
// Row text colour for a start date, before the cursor's colour rule.
uint32_t rowTextColour(uint32_t startTime, uint32_t todayMjd);
// A row's text colour on the page drawn, the cursor's colour rule included.
uint32_t resShowRowTextColour(int row);

void resShowDisplayFilter();
void DisplayScreenInfo(const char* text, int blank);
void BlankScreen();
void UpdateListClock();
void IdleUpdateListClock();
void resShowDrawLegendArea();
void resShowDrawLegend();
void drawDescript(int y, int rows);
