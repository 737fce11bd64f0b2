// The mini-EPG view: guide events around a timer, to snap the timer to them.
#pragma once

#include <stdint.h>

extern int epgWindowShowing;
// Id of the first guide event wholly inside the edit slot's timer, 0 when none.
extern uint32_t epgFirstEvent;

void epgKeyHandler(uint32_t key);
// Opens the view on the guide events around the edit slot's timer.
void epgLoadDisplay();
// Loads the guide events around the edit slot's timer.
void epgLoadEvents();
