/*
 * Replaces a file by two renames: the old file to asideName, then newName to fileName. When the
 * second rename fails, the first is undone and the new file is removed.
 */
#include "support/file_swap.h"

#include "host/tap.h"

namespace {

void DeleteIfThere(const char* name) {
    if (TAP_Hdd_Exist(name)) {
        TAP_Hdd_Delete(name);
    }
}

} // namespace

Swap SwapInNewFile(const char* newName, const char* fileName, const char* asideName, int keepAside) {
    int setAside = 0;
    if (TAP_Hdd_Exist(fileName)) {
        DeleteIfThere(asideName);
        setAside = TAP_Hdd_Rename(fileName, asideName) != 0;
        if (!setAside) {
            DeleteIfThere(newName);
            return Swap::OldNotSetAside;
        }
    }
    if (!TAP_Hdd_Rename(newName, fileName)) {
        if (setAside) {
            // Renaming the old file back keeps fileName filled after a failed swap.
            TAP_Hdd_Rename(asideName, fileName);
        }
        DeleteIfThere(newName);
        return Swap::NewNotRenamed;
    }
    if (!keepAside) {
        DeleteIfThere(asideName);
    }
    return Swap::Done;
}
