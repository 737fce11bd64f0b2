// A remote unit's timer cache ("unitb.cache"): its timers as host timer records, an AV timer's
// tuner byte carrying its input kind.
#include <stdio.h>
#include <string.h>

#include "core/log.h"
#include "files/remote_units_files.h"
#include "files/text_timer.h"
#include "support/file_swap.h"

namespace {

// The format takes the number before the file name, so each format used with it has its %d ahead
// of its %s.
void logName(const char* format, const char* fileName, int value) {
    snprintf(logStr, sizeof logStr, format, value, fileName);
    WriteLog(logStr);
}

void logFile(const char* format, const char* fileName) {
    snprintf(logStr, sizeof logStr, format, fileName);
    WriteLog(logStr);
}

// A packed start holds the hour in bits 8 to 15 and the minute in bits 0 to 7. For example, an
// hour byte of 0x18 (24) or a minute byte of 0x3C (60) fails. The date in the upper 16 bits is not
// checked here.
int validClock(uint32_t start) {
    return ((start >> 8) & 0xff) < 24 && (start & 0xff) < 60;
}

// Places one cached record into the unit's next slot after rolling it forward; 0 when it is dropped.
int placeRecord(int unit, HostTimerInfo timer, int index, const char* fileName) {
    RemoteCache& cache = remCache[unit];
    if (!validClock(timer.startTime)) {
        snprintf(logStr, sizeof logStr, "Cached timer %d in [%s] has no valid start time: dropped.", index,
                 fileName);
        WriteLog(logStr);
        return 0;
    }
    // rollToFuture moves a recurring timer past the present and marks the cache as changed. It
    // returns 0 for a one-time timer already over, which is then dropped without a log line.
    timer.startTime = rollToFuture(timer.reservationType, timer.startTime, &cache.changed);
    if (timer.startTime == 0) {
        return 0;
    }
    // 40 is an AV timer of the plain input kind (0), as the cache is written.
    uint16_t avKind = 0;
    // In the file, a tuner byte at or above REMOTE_AV_TUNER_BASE carries the AV input kind as its
    // offset. For example, base + 2 becomes TUNER_AV_INPUT with kind 2 kept beside the slot. This
    // reverses what writeUnitToCache does.
    if (timer.tuner >= REMOTE_AV_TUNER_BASE) {
        avKind = static_cast<uint16_t>(timer.tuner - REMOTE_AV_TUNER_BASE);
        timer.tuner = TUNER_AV_INPUT;
    }
    // Slots are taken only by placed records, so dropped ones leave no gap. The caller resets
    // timerCount first and caps the records at REMOTE_TIMERS_MAX.
    int slot = remUnit[unit].timerCount++;
    cache.timer[slot] = timer;
    cache.avInputKind[slot] = avKind;
    return 1;
}

} // namespace

// A stale ".new" is deleted so that Create starts an empty file. The real name is touched only by
// SwapInNewFile after the whole write succeeded. Every earlier failure removes ".new" and leaves
// the file as it was.
int replaceCacheFile(const char* fileName, const uint8_t* bytes, uint32_t size) {
    char newName[32];
    char oldName[32];
    snprintf(newName, sizeof newName, "%s.new", fileName);
    snprintf(oldName, sizeof oldName, "%s.old", fileName);
    if (TAP_Hdd_Exist(newName)) {
        TAP_Hdd_Delete(newName);
    }
    HostFile* file = TAP_Hdd_Create(newName, ATTR_NORMAL) ? TAP_Hdd_Fopen(newName) : nullptr;
    if (file == nullptr) {
        TAP_Hdd_Delete(newName);
        return 0;
    }
    // Zero bytes count as written, so an empty cache becomes an empty file rather than a failure.
    const int written = size == 0 || TAP_Hdd_Fwrite(bytes, size, 1, file) == 1;
    TAP_Hdd_Fclose(file);
    if (!written) {
        TAP_Hdd_Delete(newName);
        return 0;
    }
    return SwapInNewFile(newName, fileName, oldName, 0) == Swap::Done;
}

int writeUnitToCache(int unit, const char* fileName) {
    const RemoteCache& cache = remCache[unit];
    int count = remUnit[unit].timerCount;
    logName("Writing %d timers to cached file [%s].", fileName, count);
    // The buffer is static and sized for a full unit, which keeps it off the stack.
    static uint8_t bytes[REMOTE_TIMERS_MAX * REMOTE_TIMER_RECORD_SIZE];
    uint32_t size = 0;
    for (int slot = 0; slot < count && slot < REMOTE_TIMERS_MAX; slot++) {
        HostTimerInfo timer = cache.timer[slot];
        // Expired slots (start 0) are left out, so the file can hold fewer records than
        // timerCount.
        if (timer.startTime == 0) {
            continue;
        }
        if (timer.tuner == TUNER_AV_INPUT) {
            timer.tuner = static_cast<uint8_t>(REMOTE_AV_TUNER_BASE + cache.avInputKind[slot]);
        }
        encodeTimerRecord(timer, bytes + size);
        size += REMOTE_TIMER_RECORD_SIZE;
    }
    if (!replaceCacheFile(fileName, bytes, size)) {
        logFile("Could not write timer cache [%s]; the previous cache was kept.", fileName);
        return 0;
    }
    return 1;
}

int loadUnitFromCache(int unit, const char* fileName) {
    // The count is reset before the open, so a missing or unreadable cache leaves the unit with no
    // timers.
    remUnit[unit].timerCount = 0;
    HostFile* file = TAP_Hdd_Fopen(fileName);
    if (file == nullptr) {
        logFile("Open failed for timer cache [%s].", fileName);
        return 0;
    }
    uint32_t length = TAP_Hdd_Flen(file);
    // Only whole records count. A file of two and a half records gives count 2, and the half
    // record is logged and never read.
    int count = static_cast<int>(length / REMOTE_TIMER_RECORD_SIZE);
    logName("Loading %d timers from cached file [%s].", fileName, count);
    if (length % REMOTE_TIMER_RECORD_SIZE != 0) {
        logName("Timer cache ends in %d bytes of a broken record: they are ignored [%s].", fileName,
                static_cast<int>(length % REMOTE_TIMER_RECORD_SIZE));
    }
    if (count > REMOTE_TIMERS_MAX) {
        logName("Timer cache holds %d timers: only the first 40 are loaded [%s].", fileName, count);
        count = REMOTE_TIMERS_MAX;
    }
    for (int i = 0; i < count; i++) {
        uint8_t record[REMOTE_TIMER_RECORD_SIZE];
        // A short read ends the loop. The records already placed are kept, and the function still
        // returns 1.
        if (TAP_Hdd_Fread(record, sizeof record, 1, file) != 1) {
            break;
        }
        HostTimerInfo timer;
        decodeTimerRecord(record, &timer);
        // The result is not needed: a dropped record simply does not advance timerCount.
        placeRecord(unit, timer, i, fileName);
    }
    logName("Loaded %d timers from cached file [%s].", fileName, count);
    TAP_Hdd_Fclose(file);
    return 1;
}
