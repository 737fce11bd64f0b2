// Drawing helpers of the edit window.
#pragma once

// Draws one line (1-8); 0 draws nothing.
void timerEditDrawLine(int line);
void timerEditDrawLegend();
// The digit-entry form of a time at a position (0: the full time) into out (16 bytes).
void timerEditDrawDirect(char* out, int position, int twelveHour, int hour, int minute);
