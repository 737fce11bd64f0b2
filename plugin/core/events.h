// Events from the firmware other than keys and idle ticks: Helmdeck's commands (event 0xB00).
#pragma once

#include <stdint.h>

enum HelmdeckCommand : uint32_t {
    HELMDECK_NONE = 0,
    HELMDECK_STOP = 1,
    HELMDECK_MENU = 2,
    HELMDECK_QUERY = 3,
    HELMDECK_RESERVED = 4,
    HELMDECK_EXITING = 5,
    HELMDECK_USER_EVENT = 6,
};

uint32_t HelmdeckCommand(uint32_t command);
