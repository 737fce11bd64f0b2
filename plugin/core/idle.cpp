// Idle work: the pending key for the firmware, the once-a-minute work while no window is open,
// and the list clock and keyboard cursor while one is.
#include "core/idle.h"

#include "config/config.h"
#include "core/background.h"
#include "core/key_handler.h"
#include "core/runtime.h"
#include "core/surf.h"
#include "edit/keyboard.h"
#include "files/save_restore.h"
#include "host/tap.h"
#include "timerlist/list_frame.h"
#include "timerlist/list_window.h"

namespace {

// Set once the automatic backup of the current minute has been made.
int backedup;

// The key waits its 10 ticks in either idle mode: Helmdeck's user event schedules the Menu
// key while the list window is open.
bool InjectPendingKey() {
    if (generateKeyTick == 0 || generateKeyTick >= TAP_GetTick()) {
        return false;
    }
    generateKeyTick = 0;
    TAP_GenerateEvent(EVT_KEY, generateKey, generateKey);
    return true;
}

void AutomaticBackup() {
    if (config.autoBackup && schTimeHour == config.backupHour && schTimeMin == config.backupMinute &&
        !backedup) {
        ExportTimers(1);
        backedup = 1;
    } else {
        backedup = 0;
    }
}

void ScheduledBackgroundProcessing() {
    uint32_t now = TAP_GetTick();
    if (global.nextBackgroundTick < now && global.backgroundBusy == 0 &&
        config.backgroundProcessMinutes != 0) {
        global.nextBackgroundTick =
            now + TICKS_PER_MINUTE * static_cast<uint32_t>(config.backgroundProcessMinutes) - 1000;
        BackgroundProcess();
    }
}

void MinuteWork() {
    global.minuteTaskDone = 1;
    TAP_GetState(&state, &subState);
    if (state != STATE_NORMAL || subState != SUBSTATE_NORMAL) {
        return;
    }
    AutomaticBackup();
    ScheduledBackgroundProcessing();
    if (config.channelSurf != 0) {
        CheckChannelSurf();
    }
}

void ServiceModeWork() {
    schObtainCurrentTime();
    if (schTimeSec == 30 && global.minuteTaskDone != 1) {
        MinuteWork();
    }
}

void WindowModeWork() {
    if (!resShowWindowShowing) {
        return;
    }
    if (keyboardWindowShowing == 1) {
        KeyboardCursorBlink();
    }
    IdleUpdateListClock();
}

} // namespace

uint32_t My_IdleHandler() {
    if (InjectPendingKey()) {
        return 0;
    }
    if (schIdleHandlerSV == SCH_IDLE_HANDLER_SERVICE) {
        ServiceModeWork();
    } else if (schIdleHandlerSV == SCH_IDLE_HANDLER_WINDOW) {
        WindowModeWork();
    }
    return 0;
}
