// The timer edit window: a copy of one timer edited and written back on save.
#pragma once

#include <stdint.h>

extern int timerEditWindowShowing;

void setAVTimerSupport();
void timerEditWindowInitialise();
// Opens the edit window: mode 0 a new timer, 1 the edit slot's timer, 2 a new timer copied from it.
void timerEditWindowActivate(int mode);
void timerEditKeyHandler(uint32_t key);
void timerEditRefresh();
