// The blend table shared by the font manager's drawing: the RGB of each partial coverage 0-254
// for the foreground and background last given to FM_InitAlphaLUT.
#pragma once

#include <stdint.h>

extern uint32_t FM_AlphaLUT[255];
