#include "files/save_restore.h"

int SaveRestoreWindowShowing;

void InitialiseSaveRestore() {}
void SaveRestoreKeyHandler(uint32_t) {}
int ExportTimers(int) {
    return 0;
}
void ImportTimers() {}
void DeleteAllTimers() {}
