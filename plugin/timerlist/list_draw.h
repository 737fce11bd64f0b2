// Drawing of the timer list's rows: the background with its column titles, the page, single rows.
#pragma once

#include <stdint.h>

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
