// Run-time state of the resident program: idle mode, the drawing region, how the window was
// opened, the deferred flags handled after each key and the key waiting to be injected.
#pragma once

#include <stdint.h>

// Idle modes.
constexpr int SCH_IDLE_HANDLER_SERVICE = 1; // no window open: background work runs
constexpr int SCH_IDLE_HANDLER_WINDOW = 2;  // a window is open: only the list clock and keyboard cursor

// How the window was opened and how it must end.
enum ActivationStatus : uint8_t {
    ACTIVATED_NORMAL = 0,
    ACTIVATED_FROM_GUIDE = 1,
    ACTIVATED_FROM_FILE_LIST = 2,
    EXIT_BY_USER_KEY_1 = 3, // up to EXIT_BY_USER_KEY_1 + 3
};

// Ticks (1/100 s) between leaving a window and the key injected into the firmware.
constexpr int INJECT_DELAY_TICKS = 10;
constexpr int TICKS_PER_MINUTE = 6000;

// Run-time record shared by the core's parts; every field is a 32-bit word.
struct RuntimeState {
    uint32_t lastKeyTick;
    uint32_t nextBackgroundTick;
    uint32_t flashTimers;
    uint32_t backgroundBusy;
    uint32_t startTick; // tick at which the defaults were set
    uint32_t minuteTaskDone;
    uint32_t systemType;
    uint32_t surfActive;
    uint32_t surfStepTick;
    uint32_t surfServiceIndex;
    uint32_t tvServiceCount;
    int32_t editHour;
    int32_t editMinute;
    int32_t timeEditActive;
    uint32_t shared[32]; // scratch words of other modules
};

extern RuntimeState global;

extern uint8_t schIdleHandlerSV;
extern int16_t rgn;
extern int32_t globalTransparency;
extern uint8_t activationStatus;
extern int32_t exitFlag;
extern int32_t terminateFlag;
extern int32_t returnFromEdit;
extern uint32_t generateKey;
extern uint32_t generateKeyTick;
extern uint32_t state, subState;
extern int32_t gAUToppyFlag;

// Puts the run-time record into its start-up state.
void SetGlobalDefaults();
// Schedules a key for the firmware, injected by the idle handler once its tick has passed.
void ScheduleKey(uint32_t key, uint32_t fromTick);
