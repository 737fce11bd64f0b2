#include "files/save_restore.h"

#include "core/placeholder.h"

int SaveRestoreWindowShowing;

void InitialiseSaveRestore() {}
void SaveRestoreKeyHandler(uint32_t) {}
// Not built yet: the automatic backup is told that nothing was written.
int ExportTimers(int) {
    NotAvailableYet("Timer export");
    return 0;
}
void ImportTimers() {
    NotAvailableYet("Timer import");
}
void DeleteAllTimers() {
    NotAvailableYet("Deleting all timers");
}
