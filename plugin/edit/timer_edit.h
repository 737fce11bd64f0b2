// The timer edit window: a copy of one timer edited and written back on save.
#pragma once

#include <stdint.h>

extern int timerEditWindowShowing;

void setAVTimerSupport();
void timerEditWindowInitialise();
void timerEditKeyHandler(uint32_t key);
void timerEditRefresh();
