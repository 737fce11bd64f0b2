// The firmware's entry points: start-up and the event handler.
#pragma once

#include <stdint.h>

#define PROGRAM_NAME "Mervane"
#define PROGRAM_VERSION "v4.26b"
#define PROGRAM_TITLE PROGRAM_NAME " " PROGRAM_VERSION
#define PROGRAM_ID 0x800448EEu

int TAP_Main();
uint32_t TAP_EventHandler(uint16_t event, uint32_t param1, uint32_t param2);
