#include "config/config_menu.h"

#include "core/key_list.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"

int configWindowShowing;
int creditsShowing;

void InitialiseConfigRoutines() {
    configWindowShowing = 0;
    creditsShowing = 0;
    CreateKeys();
}

// Until the menus are drawn, the window is an empty state that Exit leaves again.
void ActivateConfigWindow(int) {
    WriteLog("Activating Config Menu");
    configWindowShowing = 1;
}

void ConfigKeyHandler(uint32_t key) {
    if (key == RKEY_Exit) {
        configWindowShowing = 0;
        returnFromEdit = 1;
    }
}

void CreditsKeyHandler(uint32_t) {}
void ReturnToConfigWindow() {}
void TerminateConfigMenu() {
    KeyDestroy();
}
