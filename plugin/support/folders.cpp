/*
 * Keeps a fixed-depth stack of saved current folders in file-static storage. PushDir saves the
 * current path, and PopDir changes back to the top entry. HDD_ChangeDir adds a trailing slash to
 * the path. When that fails on a UTF-8 firmware, it retries with the name converted from ISO/IEC
 * 8859-9.
 */
#include "support/folders.h"

#include <string.h>

#include "host/tap.h"
#include "support/encodings/utf8.h"

namespace {

char TAPDirStack[DIR_STACK_SIZE][DIR_PATH_MAX + 1];
// -1 means empty; the top entry is at this index, so the depth reported is one more.
int TAPDirStackDepth = -1;

// Longest path HDD_ChangeDir accepts, trailing "/" included.
constexpr size_t kChangeDirMax = 511;

// Character table assumed for folder names without a selector: ISO/IEC 8859-9.
constexpr uint8_t kDefaultNameTable = 9;

} // namespace

int HDD_TAP_GetCurrentDir(char* path, int size) {
    if (path == nullptr || size <= 0) {
        return 0;
    }
    char current[kChangeDirMax + 1];
    if (!TAP_Hdd_GetCurrentDir(current, sizeof current)) {
        path[0] = '\0';
        return 0;
    }
    size_t length = strnlen(current, sizeof current);
    // A path that does not fit with its terminator is refused and emptied, never cut short.
    if (length >= static_cast<size_t>(size)) {
        path[0] = '\0';
        return 0;
    }
    memcpy(path, current, length + 1);
    return 1;
}

int HDD_TAP_PushDir() {
    if (TAPDirStackDepth >= DIR_STACK_SIZE - 1) {
        return 0;
    }
    if (!HDD_TAP_GetCurrentDir(TAPDirStack[TAPDirStackDepth + 1], DIR_PATH_MAX + 1)) {
        return 0;
    }
    // The depth is raised only after the path was saved, so a failed read leaves the stack as it
    // was.
    TAPDirStackDepth++;
    return 1;
}

int HDD_TAP_PopDir() {
    if (TAPDirStackDepth < 0) {
        return 0;
    }
    int result = HDD_ChangeDir(TAPDirStack[TAPDirStackDepth]);
    // The entry is dropped even when changing back to it fails.
    TAPDirStackDepth--;
    return result;
}

int HDD_TAP_DirStackDepth() {
    return TAPDirStackDepth + 1;
}

int HDD_ChangeDir(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return 0;
    }
    char withSlash[kChangeDirMax + 1];
    size_t length = strnlen(path, kChangeDirMax + 1);
    // length is at least 1 here, because the path is non-empty. A path longer than 511 bytes
    // measures 512 and is refused below.
    bool needsSlash = path[length - 1] != '/';
    if (length + (needsSlash ? 1 : 0) > kChangeDirMax) {
        return 0;
    }
    memcpy(withSlash, path, length);
    if (needsSlash) {
        withSlash[length++] = '/';
    }
    withSlash[length] = '\0';
    if (TAP_Hdd_ChangeDir(withSlash)) {
        return 1;
    }
    // A firmware that keeps its file names in UTF-8 knows a single-byte name by its UTF-8 form.
    char utf8[4 * (kChangeDirMax + 1)];
    if (isUTFToppy() && StrToUTF8(withSlash, utf8, sizeof utf8, kDefaultNameTable)) {
        return TAP_Hdd_ChangeDir(utf8) ? 1 : 0;
    }
    return 0;
}
