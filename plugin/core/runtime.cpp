/*
 * Defines the shared run-time globals. SetGlobalDefaults zeroes the record and stamps its tick
 * fields with one clock reading, and ScheduleKey stores a key and the tick when it is due.
 */
#include "core/runtime.h"

#include "host/tap.h"

RuntimeState global;

uint8_t schIdleHandlerSV;
int16_t rgn = -1;
int32_t globalTransparency;
uint8_t activationStatus;
int32_t exitFlag;
int32_t terminateFlag;
int32_t returnFromEdit;
uint32_t generateKey;
uint32_t generateKeyTick;
uint32_t state, subState;
int32_t gAUToppyFlag;

void SetGlobalDefaults() {
    uint32_t now = TAP_GetTick();
    global = RuntimeState{};
    global.nextBackgroundTick = now;
    global.lastKeyTick = now;
    global.startTick = now;
}

void ScheduleKey(uint32_t key, uint32_t fromTick) {
    generateKey = key;
    generateKeyTick = fromTick + INJECT_DELAY_TICKS;
}
