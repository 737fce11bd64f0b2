// The mini-EPG view: guide events around a timer, to snap the timer to them.
#pragma once

#include <stdint.h>

extern int epgWindowShowing;

void epgKeyHandler(uint32_t key);
// Opens the view on the guide events around the edit slot's timer.
void epgLoadDisplay();
