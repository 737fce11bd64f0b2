/*
 * Runs unattended channel surfing. CheckChannelSurf treats playback as activity and acts only
 * while a TV service is current. It either waits for a start condition or, once surfing, steps to
 * the next TV service every scanTimeMinutes. Mode 1 starts after an idle time since the last key,
 * using the inside-window or outside-window delay; mode 2 starts at a fixed clock time. The
 * surfing state lives in the shared global record.
 */
#include "core/surf.h"

#include <stdio.h>

#include "config/config.h"
#include "core/background.h"
#include "core/log.h"
#include "core/runtime.h"
#include "host/tap.h"

namespace {

int currentServiceType;
int currentChNum;

bool FilePlaying() {
    HostPlayInfo info{};
    return TAP_Hdd_GetPlayInfo(&info) && info.playMode != PLAYMODE_NONE;
}

bool Expired(uint32_t now, int32_t minutes) {
    // Example: with lastKeyTick 1000 and 5 minutes, the limit is 1000 + 30000 = 31000, and expiry
    // needs now above it.
    return now > global.lastKeyTick + TICKS_PER_MINUTE * static_cast<uint32_t>(minutes);
}

void StartSurf(const char* why) {
    WriteLog(why);
    global.surfActive = 1;
    // The change to the current index happens at once; later steps come from CheckChannelSurf.
    NextServiceProvider();
}

void IdleCheck(uint32_t now) {
    if (insideWindow()) {
        if (Expired(now, config.windowIdleMinutes)) {
            StartSurf("Idle time expired inside idle window - starting channel surf");
        } else {
            global.surfStepTick = now;
        }
        return;
    }
    // A delay of 0 disables surfing outside the window and clears any active flag.
    if (config.idleDelayMinutes == 0) {
        global.surfActive = 0;
    } else if (Expired(now, config.idleDelayMinutes)) {
        StartSurf("Idle time expired outside idle window - starting channel surf");
    } else {
        global.surfStepTick = now;
    }
}

void OnceOnlyCheck() {
    // This matches on every call during the configured minute; once surfing is active,
    // CheckChannelSurf no longer calls it.
    if (schTimeHour != config.surfOnceHour || schTimeMin != config.surfOnceMinute) {
        return;
    }
    snprintf(logStr, sizeof logStr,
             "Once Only Scan enabled at scan time of %02d:%02d - commencing channel scanning (will not scan "
             "if file is playing)",
             schTimeHour, schTimeMin);
    StartSurf(logStr);
}

} // namespace

int insideWindow() {
    const int start = config.scanWindowStartHour * 60 + config.scanWindowStartMinute;
    const int end = config.scanWindowEndHour * 60 + config.scanWindowEndMinute;
    const int now = schTimeHour * 60 + schTimeMin;
    // A window whose end is before its start crosses midnight, and both ends are inclusive. For
    // example, 22:00 to 06:00 gives start 1320 and end 360, and 23:30 (1410) is inside because it
    // is at least 1320.
    if (end >= start) {
        return start <= now && now <= end;
    }
    return now >= start || now <= end;
}

void NextServiceProvider() {
    // Starts the TV service (type 0) at the current index, then advances the index, wrapping to 0
    // at the TV count.
    TAP_Channel_Start(1, 0, static_cast<int>(global.surfServiceIndex));
    snprintf(logStr, sizeof logStr, "Changing service to service num %d for %d minutes.",
             static_cast<int>(global.surfServiceIndex), static_cast<int>(config.scanTimeMinutes));
    WriteLog(logStr);
    global.surfStepTick = TAP_GetTick();
    global.surfServiceIndex++;
    // With a TV count of 0, the index always goes back to 0.
    if (global.surfServiceIndex >= global.tvServiceCount) {
        global.surfServiceIndex = 0;
    }
}

void CheckChannelSurf() {
    const uint32_t now = TAP_GetTick();
    // Playback counts as activity.
    if (FilePlaying()) {
        global.lastKeyTick = now;
        global.surfActive = 0;
        return;
    }
    TAP_Channel_GetCurrent(&currentServiceType, &currentChNum);
    // While a radio or other service is current, nothing is decided and surfActive is left as it
    // is.
    if (currentServiceType != 0) {
        return;
    }
    if (global.surfActive == 0) {
        if (config.channelSurf == 1) {
            IdleCheck(now);
        } else if (config.channelSurf == 2) {
            OnceOnlyCheck();
        }
        return;
    }
    // A step happens once scanTimeMinutes have passed since the last change; for example, 3
    // minutes is 18000 ticks.
    if (now >= global.surfStepTick + TICKS_PER_MINUTE * static_cast<uint32_t>(config.scanTimeMinutes)) {
        NextServiceProvider();
    }
}
