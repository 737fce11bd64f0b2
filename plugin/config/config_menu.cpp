#include "config/config_menu.h"

#include "core/key_list.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/placeholder.h"
#include "core/runtime.h"

int configWindowShowing;
int creditsShowing;

void InitialiseConfigRoutines() {
    configWindowShowing = 0;
    creditsShowing = 0;
    CreateKeys();
}

// Until the menus are built no window opens, so the keys stay with the list.
void ActivateConfigWindow(int) {
    WriteLog("Activating Config Menu");
    NotAvailableYet("The configuration menu");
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
