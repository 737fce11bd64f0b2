// Keys from the firmware: handed to the window that shows, or opening the list; the deferred flags
// acted on after each key.
#pragma once

#include <stdint.h>

// 0 when the key was consumed, else the key for the firmware.
uint32_t My_KeyHandler(uint32_t key, uint32_t param2);
void CheckFlags();
void TogglePlayStatus(uint32_t key);
