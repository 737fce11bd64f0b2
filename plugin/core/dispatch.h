// Keys and idle ticks from the firmware, and the deferred flags acted on after each key.
#pragma once

#include <stdint.h>

// Helmdeck's commands (event 0xB00).
enum HelmdeckCommand : uint32_t {
    HELMDECK_NONE = 0,
    HELMDECK_STOP = 1,
    HELMDECK_MENU = 2,
    HELMDECK_QUERY = 3,
    HELMDECK_RESERVED = 4,
    HELMDECK_EXITING = 5,
    HELMDECK_USER_EVENT = 6,
};

// 0 when the key was consumed, else the key for the firmware.
uint32_t My_KeyHandler(uint32_t key, uint32_t param2);
uint32_t My_IdleHandler();
uint32_t HelmdeckCommand(uint32_t command);
void CheckFlags();
void TogglePlayStatus(uint32_t key);
