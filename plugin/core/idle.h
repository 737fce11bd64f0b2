// Idle ticks from the firmware: the once-a-minute work while no window is open, the list clock and
// the keyboard cursor while one is.
#pragma once

#include <stdint.h>

uint32_t My_IdleHandler();
