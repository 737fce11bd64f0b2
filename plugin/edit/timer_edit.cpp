#include "edit/timer_edit.h"

int timerEditWindowShowing;

void setAVTimerSupport() {}
void timerEditWindowInitialise() {}
void timerEditWindowActivate(int) {}
void timerEditKeyHandler(uint32_t) {}
void timerEditRefresh() {}
