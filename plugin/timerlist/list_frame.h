// What the list draws around its rows: filter line, heading and info text, clock, legend and the
// description of the cursor's timer.
#pragma once

void resShowDisplayFilter();
void DisplayScreenInfo(const char* text, int blank);
void BlankScreen();
void UpdateListClock();
void IdleUpdateListClock();
void resShowDrawLegendArea();
void resShowDrawLegend();
void drawDescript(int y, int rows);
