// Key handling: the window stack, activation from the firmware's screens, and the flags that
// windows leave to be acted on after the key.
#include "core/key_handler.h"

#include "config/config.h"
#include "config/config_menu.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/routines.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "edit/timer_edit.h"
#include "epg/mini_epg.h"
#include "files/save_restore.h"
#include "host/tap.h"
#include "timerlist/list_window.h"

namespace {

// A window's showing flag, read by pointer so the stack sees its current value, and the handler
// that takes the key while that flag is set.
struct WindowEntry {
    int* showing;
    void (*handle)(uint32_t key);
};

// The first showing window in this order takes the key.
const WindowEntry kWindowStack[] = {
    {&yesnoWindowShowing, [](uint32_t key) { YesNoKeyHandler(key); }},
    {&MessageWindowShowing, [](uint32_t key) { MessageKeyHandler(key); }},
    {&creditsShowing, CreditsKeyHandler},
    {&SaveRestoreWindowShowing, SaveRestoreKeyHandler},
    {&epgWindowShowing, epgKeyHandler},
    {&configWindowShowing, ConfigKeyHandler},
    {&timerEditWindowShowing, timerEditKeyHandler},
    {&resShowWindowShowing, resShowKeyHandler},
};

bool PlayingRecording() {
    HostPlayInfo info{};
    return TAP_Hdd_GetPlayInfo(&info) && info.playMode == PLAYMODE_PLAYING;
}

// Stop during playback of a recording goes back to the file list.
bool ReturnToFileList(uint32_t key) {
    // This applies only when the list window is closed, the option is on, the key is Stop and the
    // host reports a recording playing. Playback is stopped and the FileList key is queued through
    // ScheduleKey rather than sent within this event.
    if (resShowWindowShowing || !config.returnToFileList || key != RKEY_Stop || !PlayingRecording()) {
        return false;
    }
    TAP_Hdd_StopTs();
    ScheduleKey(RKEY_FileList, TAP_GetTick());
    return true;
}

// The firmware always handles volume and mute, unless the key is one of ours.
bool IsVolumeKey(uint32_t key) {
    // The activation keys and the user's exit keys are kept by the plug-in even when their codes
    // are volume or mute keys.
    if (key == mainActivationKey || key == guideActivationKey || UserExitKeyIndex(key) >= 0) {
        return false;
    }
    return key == RKEY_Mute || key == RKEY_Sleep || key == RKEYN_VolUp || key == RKEYN_VolDown;
}

bool DispatchToWindow(uint32_t key) {
    for (const WindowEntry& window : kWindowStack) {
        if (*window.showing) {
            window.handle(key);
            return true;
        }
    }
    return false;
}

void Activate(ActivationStatus how) {
    activationStatus = how;
    ActivationRoutine();
}

// No window is open: the activation keys of normal viewing, the guide and the file list.
uint32_t ActivationKey(uint32_t key) {
    TAP_GetState(&state, &subState);
    // While TAP_Channel_IsStarted(0) reports true, every key goes back to the firmware and nothing
    // activates.
    if (TAP_Channel_IsStarted(0)) {
        return key;
    }
    if (state == STATE_NORMAL && subState == SUBSTATE_NORMAL) {
        if (key != mainActivationKey) {
            return key;
        }
        // In normal viewing the main key is consumed (0), so the firmware never sees it.
        Activate(ACTIVATED_NORMAL);
        return 0;
    }
    // From the guide or the file list the matching key activates the plug-in, but the key is still
    // returned to the firmware.
    if (state == STATE_EPG && key == guideActivationKey) {
        Activate(ACTIVATED_FROM_GUIDE);
    } else if (state == STATE_FILELIST && key == fileListActivationKey) {
        Activate(ACTIVATED_FROM_FILE_LIST);
    }
    return key;
}

} // namespace

// Steps in order: the Stop-to-file-list case, volume keys passed through, the info-bar toggle
// (which runs even while a window is open), the first showing window, and activation. A key taken
// by a window returns 0.
uint32_t My_KeyHandler(uint32_t key, uint32_t) {
    global.lastKeyTick = TAP_GetTick();
    global.surfActive = 0;
    if (ReturnToFileList(key)) {
        return 0;
    }
    if (IsVolumeKey(key)) {
        return key;
    }
    TogglePlayStatus(key);
    if (DispatchToWindow(key)) {
        return 0;
    }
    return ActivationKey(key);
}

// Only one flag is acted on per call, with exit ahead of terminate ahead of return-from-edit. The
// return flag is cleared before the refresh, and only the first showing window of the three is
// refreshed.
void CheckFlags() {
    if (exitFlag == 1) {
        ExitRoutine();
        exitFlag = 0;
    } else if (terminateFlag == 1) {
        TerminateRoutine();
    } else if (returnFromEdit == 1) {
        returnFromEdit = 0;
        if (timerEditWindowShowing) {
            timerEditRefresh();
        } else if (configWindowShowing) {
            ReturnToConfigWindow();
        } else if (resShowWindowShowing) {
            resShowRefresh();
        }
    }
}

void TogglePlayStatus(uint32_t key) {
    HostPlayInfo info{};
    // A successful read with no playback ends the check; when the play info cannot be read, the
    // key is still tested.
    if (TAP_Hdd_GetPlayInfo(&info) && info.playMode == PLAYMODE_NONE) {
        return;
    }
    // Setting 3 toggles on a long press of White, and setting 4 toggles on a long press of Play.
    const bool toggle = (config.infoBarControl == 3 && key == RKEYN_White + KEY_LONG_PRESS) ||
                        (config.infoBarControl == 4 && key == RKEY_Play + KEY_LONG_PRESS);
    if (!toggle) {
        return;
    }
    config.infoBarShown = !config.infoBarShown;
    // The new state is passed straight to the firmware's on-screen control.
    TAP_SysOsdControl(1, config.infoBarShown);
    TAP_SPrint(logStr, sizeof logStr, "Info bar status toggled - now set to %d",
               static_cast<int>(config.infoBarShown));
    WriteLog(logStr);
}
