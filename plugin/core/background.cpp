#include "core/background.h"

#include "config/config.h"
#include "core/log.h"
#include "core/placeholder.h"
#include "core/runtime.h"
#include "host/tap.h"

uint16_t schTimeMjd;
uint8_t schTimeHour, schTimeMin, schTimeSec, schTimeMinOld;

// Unknown until the firmware's timer table can be checked.
int SetSystemType2() {
    return 0;
}

void BackgroundProcess() {
    if (config.backgroundProcessMinutes == 0) {
        return;
    }
    global.backgroundBusy = 1;
    WriteLog("Background processing Timers");
    NotAvailableYet("Background processing");
    global.backgroundBusy = 0;
}

void ProcessTimer(int) {}

void LoadEvent(int) {}

void schObtainCurrentTime() {
    schTimeMinOld = schTimeMin;
    TAP_GetTime(&schTimeMjd, &schTimeHour, &schTimeMin, &schTimeSec);
    if (schTimeSec != 30) {
        global.minuteTaskDone = 0;
    }
}
