#include "files/save_restore.h"

#include "core/keys.h"
#include "core/runtime.h"

int SaveRestoreWindowShowing;

void InitialiseSaveRestore() {
    SaveRestoreWindowShowing = 0;
}

// Only Exit means anything here: it closes the window and has the list refreshed.
void SaveRestoreKeyHandler(uint32_t key) {
    if (SaveRestoreWindowShowing && key == RKEY_Exit) {
        returnFromEdit = 1;
        SaveRestoreWindowShowing = 0;
    }
}
