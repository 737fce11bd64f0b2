// The steps of a timer import (ImportTimers is declared with the other Controls actions).
#pragma once

#include "host/tap.h"

extern int resultSuccess;
extern int resultInvalid;
extern int resultTuner;
extern int resultConflict;

void ReadTimerFile();
void SkipHeaderLine();
// 1 after a line (taken or counted), 0 at the end of the data.
int ProcessTimerLine();
// The next field of the current line, empty once the line has ended; never reads past the buffer.
char* ReadTimerField();
// 1 with the start filled in when the date and time name a real moment.
int ReadTimerStart(const char* date, const char* time, HostTimerInfo* timer);
// 1 with the duration in minutes when the text is HH:MM.
int ReadTimerDuration(const char* text, HostTimerInfo* timer);
int ExtractServiceID(const char* lcnText, const char* serviceName, int svcType);
