#include "timerlist/list_window.h"

#include "config/config.h"
#include "config/config_menu.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "host/tap.h"

int resShowWindowShowing;

namespace {

constexpr uint32_t kListBackground = 0xFF10203A;

// The user exit keys close the list and leave their number in activationStatus.
int UserExitKeyIndex(uint32_t key) {
    const int32_t exitKeys[] = {config.userExitKey1, config.userExitKey2, config.userExitKey3,
                                config.userExitKey4};
    for (int i = 0; i < 4; i++) {
        if (exitKeys[i] != 0 && static_cast<uint32_t>(exitKeys[i]) == key) {
            return i;
        }
    }
    return -1;
}

} // namespace

void resShowWindowInitialise() {
    resShowWindowShowing = 0;
}

void resShowWindowActivate() {
    WriteLogVerbose("Activating main timer window.");
    resShowWindowShowing = 1;
    resShowRefresh();
    TAP_Osd_Sync();
}

void resShowWindowClose() {
    resShowWindowShowing = 0;
}

void resShowRefresh() {
    TAP_Osd_FillBox(rgn, 0, 0, OSD_WIDTH, OSD_HEIGHT, kListBackground);
}

void resShowExit() {
    resShowWindowClose();
    exitFlag = 1;
}

void resShowKeyHandler(uint32_t key) {
    if (key == mainActivationKey || key == RKEY_Exit) {
        resShowExit();
        return;
    }
    int userKey = UserExitKeyIndex(key);
    if (userKey >= 0) {
        activationStatus = static_cast<uint8_t>(EXIT_BY_USER_KEY_1 + userKey);
        resShowExit();
        return;
    }
    if (key == RKEY_Menu) {
        CopyConfiguration();
        ActivateConfigWindow(1);
    }
}
