#include "support/firmware_timers.h"

// The firmware's timer table is not read yet: no record can be had.
int FlashTimerGetInfo(int, FirmwareTimerRecord*) {
    return 0;
}

int FlashTimerSetInfo(int, const FirmwareTimerRecord*) {
    return 0;
}
