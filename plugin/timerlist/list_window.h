// The timer list window: the main screen, opened by the activation keys.
#pragma once

#include <stdint.h>

extern int resShowWindowShowing;

void resShowWindowInitialise();
void resShowWindowActivate();
void resShowWindowClose();
void resShowKeyHandler(uint32_t key);
void resShowRefresh();
// Closes the list and ends the program's active state through exitFlag.
void resShowExit();
