// The Time and Duration lines of the edit window in edit mode: arrows and digit entry.
#pragma once

#include <stdint.h>

void timerEditEnterTimeEdit();
void timerEditEnterDurationEdit();
void timerEditTimeKeyHandler(uint32_t key);
void timerEditDurationKeyHandler(uint32_t key);
// Digit entry of a time at timerDirectTimePos; returns the new minutes past midnight.
int timerEdit24HrDirect(int digit, int minutes);
int timerEdit12HrDirect(int digit, int minutes);
