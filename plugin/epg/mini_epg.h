// The mini-EPG view: the guide events around a timer on a time axis, to move, resize, snap and
// name the timer after them and save it with the event ids in the firmware's own record.
#pragma once

#include <stdint.h>

extern int epgWindowShowing;
// Id of the first guide event wholly inside the edit slot's timer, 0 when none.
extern uint32_t epgFirstEvent;

void epgKeyHandler(uint32_t key);
// Opens the view on the guide events around the edit slot's timer.
void epgLoadDisplay();
// Loads the guide events around the edit slot's timer (also used without the view, by the edit
// window's save, for epgFirstEvent).
void epgLoadEvents();
// Closes the view and returns to the list.
void epgUnloadDisplay();
