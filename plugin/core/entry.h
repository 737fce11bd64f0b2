// The firmware's entry points: start-up and the event handler.
#pragma once

#include <stdint.h>

int TAP_Main();
uint32_t TAP_EventHandler(uint16_t event, uint32_t param1, uint32_t param2);
