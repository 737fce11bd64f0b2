/*
 * Loads remote units' services and timers into the shared arrays remUnit, remCache and remService,
 * and writes changed caches back. loadRemoteTimers clears each unit's counts and flags, then calls
 * loadUnitTimers. That function checks a FolderScope, switches to TIMER_FOLDER, and loads
 * services, then timers, from the files that remoteUnitFileName names. Services come from the
 * services cache, or else from the map file, which is then cached. Timers come from a new text
 * file, renamed to .processed once cached, or else from the timer cache. flushToRemoteCache
 * rewrites each cache whose changed flag is set.
 */
#include "files/remote_units.h"

#include <stdio.h>

#include "core/log.h"
#include "files/remote_units_files.h"
#include "files/text_timer.h"
#include "files/timer_file.h"
#include "support/folders.h"

RemoteUnit remUnit[REMOTE_UNIT_COUNT];
RemoteCache remCache[REMOTE_UNIT_COUNT];
RemoteService remService[REMOTE_UNIT_COUNT][REMOTE_SERVICES_MAX];
int32_t remVisible;

namespace {

// File names of one unit: "unitb.txt" and its companions.
struct UnitFiles {
    // "unitb.processed" needs 16 bytes and "unitb.services" 15, hence the 24-byte fields; the
    // others need at most 12.
    char text[16];
    char processed[24];
    char cache[16];
    char map[16];
    char services[24];
};

UnitFiles filesOf(int unit) {
    UnitFiles files;
    remoteUnitFileName(unit, "txt", files.text, sizeof files.text);
    remoteUnitFileName(unit, "processed", files.processed, sizeof files.processed);
    remoteUnitFileName(unit, "cache", files.cache, sizeof files.cache);
    remoteUnitFileName(unit, "map", files.map, sizeof files.map);
    remoteUnitFileName(unit, "services", files.services, sizeof files.services);
    return files;
}

void loadServices(int unit, const UnitFiles& files) {
    // A services cache is preferred. The map is read only when there is no cache.
    if (TAP_Hdd_Exist(files.services)) {
        loadServicesFromCache(unit, files.services);
        return;
    }
    if (!TAP_Hdd_Exist(files.map)) {
        return;
    }
    snprintf(logStr, sizeof logStr, "About to read services map %s, for remote unit %d.", files.map, unit);
    WriteLog(logStr);
    readServicesMap(unit, files.map);
    snprintf(logStr, sizeof logStr, "Service count = %d for remote unit %d, %s.",
             static_cast<int>(remUnit[unit].serviceCount), unit, files.map);
    WriteLog(logStr);
    // The cache is written only when the map gave services, so a map with no entries is read again
    // at the next load.
    if (remUnit[unit].serviceCount > 0) {
        WriteLog("Calling write cache.");
        writeServicesToCache(unit, files.services);
    }
}

// A text file is read once: its timers go to the cache and the file is kept as ".processed".
void loadTimers(int unit, const UnitFiles& files) {
    // Without a text file the cache is used if there is one; otherwise nothing is loaded.
    if (!TAP_Hdd_Exist(files.text)) {
        if (TAP_Hdd_Exist(files.cache)) {
            loadUnitFromCache(unit, files.cache);
        }
        return;
    }
    snprintf(logStr, sizeof logStr, "Loading timers text file [%s].", files.text);
    WriteLog(logStr);
    // A file that could not be read is kept for the next start, not consumed; the older cache
    // serves meanwhile.
    if (!readTimerTextFile(unit, files.text)) {
        snprintf(logStr, sizeof logStr, "[%s] is kept to be read again at the next start.", files.text);
        WriteLog(logStr);
        if (TAP_Hdd_Exist(files.cache)) {
            loadUnitFromCache(unit, files.cache);
        }
        return;
    }
    snprintf(logStr, sizeof logStr, "Loaded %d timers from text file [%s].",
             static_cast<int>(remUnit[unit].timerCount), files.text);
    WriteLog(logStr);
    // The text file is kept until its timers are in the cache, so that they are read again at
    // the next start rather than lost.
    if (remUnit[unit].timerCount > 0 && !writeUnitToCache(unit, files.cache)) {
        snprintf(logStr, sizeof logStr, "[%s] is kept to be read again at the next start.", files.text);
        WriteLog(logStr);
        return;
    }
    // This is reached also when the file held no timers and no cache was written. An earlier
    // .processed file is deleted first. A failed rename is only logged, and the text file is then
    // read again at the next start.
    if (TAP_Hdd_Exist(files.processed)) {
        TAP_Hdd_Delete(files.processed);
    }
    if (!TAP_Hdd_Rename(files.text, files.processed)) {
        snprintf(logStr, sizeof logStr, "Could not rename [%s] to [%s].", files.text, files.processed);
        WriteLog(logStr);
    }
}

} // namespace

void remoteUnitFileName(int unit, const char* extension, char* out, size_t size) {
    // The unit index picks the letter: 0 gives "unitb.txt", 2 gives "unitd.txt".
    snprintf(out, size, "unit%c.%s", 'b' + unit, extension);
}

void loadRemoteTimers() {
    for (int unit = 0; unit < REMOTE_UNIT_COUNT; unit++) {
        // Counts and flags are cleared before each load, so a unit whose files are gone shows
        // nothing rather than older data.
        remUnit[unit].shown = 0;
        remUnit[unit].timerCount = 0;
        remUnit[unit].serviceCount = 0;
        remCache[unit].changed = 0;
        loadUnitTimers(unit);
    }
}

void loadUnitTimers(int unit) {
    // An index outside 0..2 is ignored.
    if (unit < 0 || unit >= REMOTE_UNIT_COUNT) {
        return;
    }
    FolderScope folder;
    // When the current folder cannot be saved, the folder is not changed and nothing is loaded.
    if (!folder.saved()) {
        WriteLog("Remote units: the current folder could not be saved.");
        return;
    }
    // If TIMER_FOLDER cannot be entered, nothing is loaded.
    if (HDD_ChangeDir(TIMER_FOLDER)) {
        UnitFiles files = filesOf(unit);
        loadServices(unit, files);
        loadTimers(unit, files);
    }
}

int remoteUnitConfigured(int unit) {
    // The numbers 2 to 4 are remVisible's values for B, C and D, mapped to indices 0 to 2; 3 reads
    // remUnit[1], unit C.
    return unit >= 2 && unit <= 4 && remUnit[unit - 2].timerCount > 0;
}

void remoteUnitSelect(int unit, int selected) {
    if (unit >= 2 && unit <= 4) {
        remUnit[unit - 2].shown = selected ? 1 : 0;
    }
}

void flushToRemoteCache() {
    int pushed = 0;
    for (int unit = 0; unit < REMOTE_UNIT_COUNT; unit++) {
        if (remUnit[unit].timerCount == 0 || !remCache[unit].changed) {
            continue;
        }
        // The folder is pushed only when the first unit needs writing, and at most once per pass.
        if (!pushed) {
            pushed = HDD_TAP_PushDir();
            if (!pushed || !HDD_ChangeDir(TIMER_FOLDER)) {
                // If the push or the change of folder fails, no cache is written this pass and
                // every changed flag stays set.
                break;
            }
        }
        char name[16];
        remoteUnitFileName(unit, "cache", name, sizeof name);
        snprintf(logStr, sizeof logStr, "Updating timer cache file [%s] due to updated timers.", name);
        WriteLog(logStr);
        // A cache not written stays marked, to be tried again at the next pass.
        if (!writeUnitToCache(unit, name)) {
            continue;
        }
        remCache[unit].changed = 0;
        snprintf(logStr, sizeof logStr, "Updated timer cache file [%s] due to updated timers.", name);
        WriteLog(logStr);
    }
    // The folder is popped only when the push succeeded, including when the later change of folder
    // failed.
    if (pushed) {
        HDD_TAP_PopDir();
    }
}
