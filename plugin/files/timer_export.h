// The steps of a timer export (ExportTimers is declared with the other Controls actions).
#pragma once

void PrintHeader();
void PrintTimerLine(int timerIndex);
// Appends text at the buffer position; 0 (nothing appended) when it does not fit.
int WriteStrToBuf(const char* text);
// Replaces TimerList.txt by the buffer's text and its zero byte, keeping the previous file as
// TimerList.bak; 1 on success, 0 with both files as they were.
int WriteTimerFile();
