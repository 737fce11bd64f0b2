#include "core/timer_rows.h"

#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/background.h"
#include "core/event_link.h"
#include "core/log.h"
#include "core/runtime.h"
#include "files/remote_units.h"
#include "support/firmware_timers.h"
#include "support/string_edit.h"
#include "support/time.h"

TimerFileName timerFileName;
TimerResultRow* resShowResults;
int resShowNumberOfResults;
int resShowChosenLine;
int resShowPage;
int AVtimerSupport;

namespace {

constexpr int kExtensionLength = 4;
constexpr size_t kMarkerLength = sizeof DATE_MARKER - 1;

// Set once the full table has been logged during the current load.
int tableFullLogged;

// Copies at most size - 1 bytes and always terminates.
void copyBounded(char* out, size_t size, const char* in, size_t length) {
    if (length >= size) {
        length = size - 1;
    }
    memcpy(out, in, length);
    out[length] = '\0';
}

// Host records come from the firmware's table: never trust their name to be terminated.
void terminateName(HostTimerInfo* record) {
    record->fileName[TIMER_NAME_SIZE - 1] = '\0';
}

// Stores a repaired name; logs the change and returns 1 when it differs from the old one.
int storeRepairedName(HostTimerInfo* record, const char* repaired, const char* logFormat) {
    if (strcmp(repaired, record->fileName) == 0) {
        return 0;
    }
    snprintf(logStr, sizeof logStr, logFormat, record->fileName, repaired);
    WriteLogVerbose(logStr);
    copyBounded(record->fileName, TIMER_NAME_SIZE, repaired, strlen(repaired));
    return 1;
}

int dropsRow(const HostTimerInfo& info) {
    switch (config.timerFilter) {
    case 1:
        return info.isRec == 0;
    case 2:
        return info.isRec == 1;
    default:
        return 0;
    }
}

// The cheap name repairs of one freshly loaded row; writes the timer back when either changed it.
void repairRow(int timerIndex, TimerResultRow* row) {
    int changed = makePCSafe(&row->timerInfo);
    changed |= makeSBSFix(&row->timerInfo);
    if (changed) {
        DisassembleFileName(row->timerInfo.fileName);
        row->nameParts = timerFileName;
    }
    if (config.appendDate) {
        // Adding the marker writes the repaired name too; without a marker to add, a repair
        // still has to reach the recorder.
        HostTimerInfo copy = row->timerInfo;
        char probe[TIMER_NAME_SIZE];
        memcpy(probe, copy.fileName, TIMER_NAME_SIZE);
        if (FilenameAppendDate(probe)) {
            TimerAppendDate(timerIndex, &copy);
            changed = 0;
        }
    }
    if (changed && row->timerInfo.tuner != TUNER_AV_INPUT) {
        TimerModify(timerIndex, &row->timerInfo);
    }
}

} // namespace

int resultRowAvailable(int resultNumber) {
    if (resultNumber < RESULT_ROWS_MAX) {
        return 1;
    }
    if (!tableFullLogged) {
        tableFullLogged = 1;
        snprintf(logStr, sizeof logStr, "Timer list full: only %d timers are shown.", RESULT_ROWS_MAX);
        WriteLog(logStr);
    }
    return 0;
}

int loadTimerToResults(int timerIndex, int resultNumber) {
    HostTimerInfo info;
    if (resShowResults == nullptr || !resultRowAvailable(resultNumber) ||
        !TAP_Timer_GetInfo(timerIndex, &info)) {
        return 0;
    }
    terminateName(&info);
    TimerResultRow* row = &resShowResults[resultNumber + 1];
    row->timerIndex = timerIndex;
    row->timerInfo = info;
    DisassembleFileName(info.fileName);
    row->nameParts = timerFileName;
    row->avInputKind = 0;
    row->unit = 0;
    row->serviceNumber = info.svcNum;
    if (info.tuner == TUNER_AV_INPUT) {
        AVtimerSupport = 1;
        row->serviceNumber = -1;
        // The input kind lives only in the firmware's own timer record.
        FirmwareTimerRecord record;
        if (global.flashTimers == 1 && FlashTimerGetInfo(timerIndex, &record)) {
            row->avInputKind = record.avInputKind;
        }
    }
    return 1;
}

void resLoadTimers() {
    WriteLogVerbose("Loading Timers");
    tableFullLogged = 0;
    int count = 0;
    // A view of one remote unit leaves this recorder's timers out, but only while remote units are
    // shown: a view left over after they were switched off must not hide every timer.
    int total = config.showRemoteUnits == 1 && remVisible >= 2 ? 0 : TAP_Timer_GetTotalNum();
    for (int i = 0; i < total && resultRowAvailable(count); i++) {
        if (!loadTimerToResults(i, count)) {
            continue;
        }
        TimerResultRow* row = &resShowResults[count + 1];
        if (config.backgroundProcessMinutes == 0) {
            // The row shows what the processing left in the recorder (a new name, a new time).
            ProcessTimer(i);
            loadTimerToResults(i, count);
        } else {
            repairRow(i, row);
        }
        if (!dropsRow(row->timerInfo)) {
            count++;
        }
    }
    resShowNumberOfResults = count;
    if (config.showRemoteUnits == 1) {
        loadAllUnitsForDisplay();
    }
}

void resCorrectCursor(int linesPerPage) {
    if (resShowNumberOfResults >= resShowChosenLine) {
        return;
    }
    resShowChosenLine = resShowNumberOfResults;
    int lines = linesPerPage > 0 ? linesPerPage : 1;
    resShowPage = resShowNumberOfResults > 0 ? (resShowNumberOfResults - 1) / lines : 0;
}

char* DisassembleFileName(const char* name) {
    memset(&timerFileName, 0, sizeof timerFileName);
    size_t length = strnlen(name, TIMER_NAME_SIZE - 1);
    copyBounded(timerFileName.fullName, TIMER_NAME_SIZE, name, length);
    if (length < static_cast<size_t>(kExtensionLength)) {
        // Too short for an extension: all of it is the base name.
        copyBounded(timerFileName.baseName, TIMER_NAME_SIZE, name, length);
        return timerFileName.baseName + length;
    }
    size_t extensionStart = length - kExtensionLength;
    copyBounded(timerFileName.extension, TIMER_EXTENSION_SIZE, name + extensionStart, kExtensionLength);
    size_t wordStart = extensionStart;
    while (wordStart > 0) {
        wordStart--;
        if (name[wordStart] == ' ') {
            break;
        }
    }
    size_t wordLength = extensionStart - wordStart;
    size_t baseLength = extensionStart;
    if (wordLength == kMarkerLength && memcmp(name + wordStart, DATE_MARKER, kMarkerLength) == 0) {
        copyBounded(timerFileName.dateMarker, TIMER_NAME_SIZE, name + wordStart, wordLength);
        baseLength -= kMarkerLength;
    }
    copyBounded(timerFileName.baseName, TIMER_NAME_SIZE, name, baseLength);
    return timerFileName.baseName + baseLength;
}

int makePCSafe(HostTimerInfo* record) {
    if (config.nameFix != 2) {
        return 0;
    }
    WriteLogDebug("makePCSafe(): checking array element");
    if (record->reservationType == RESERVE_IR) {
        return 0;
    }
    terminateName(record);
    snprintf(logStr, sizeof logStr, "makePCSafe(): Filename %s", record->fileName);
    WriteLogDebug(logStr);
    char repaired[TIMER_NAME_SIZE];
    memcpy(repaired, record->fileName, TIMER_NAME_SIZE);
    MakePCSafeName(repaired);
    return storeRepairedName(record, repaired, "PCSafe: Timer file name changed from %s to %s");
}

int makeSBSFix(HostTimerInfo* record) {
    if (config.nameFix != 1 && config.nameFix != 2) {
        return 0;
    }
    WriteLogDebug("makeSBSFix(): checking array element");
    if (record->reservationType == RESERVE_IR) {
        return 0;
    }
    terminateName(record);
    snprintf(logStr, sizeof logStr, "makeSBSFix(): Filename %s", record->fileName);
    WriteLogDebug(logStr);
    if (static_cast<int8_t>(record->fileName[0]) >= 0x20) {
        return 0;
    }
    char repaired[TIMER_NAME_SIZE];
    strstrip1(repaired, record->fileName);
    return storeRepairedName(record, repaired, "SBS Bad: Timer file name changed from %s to %s");
}

// The marker goes between the name and its extension: "News.rec" becomes "News MMDD.rec", which
// the renaming program turns into "News 0612.rec". A name that already ends in the marker word,
// one without an extension, and one with no room left are left alone.
int FilenameAppendDate(char* name) {
    size_t length = strnlen(name, TIMER_NAME_SIZE - 1);
    if (length < static_cast<size_t>(kExtensionLength)) {
        return 0;
    }
    size_t stemLength = length - kExtensionLength;
    size_t wordLength = kMarkerLength - 1;
    if (stemLength >= wordLength &&
        memcmp(name + stemLength - wordLength, DATE_MARKER + 1, wordLength) == 0 &&
        (stemLength == wordLength || name[stemLength - wordLength - 1] == ' ')) {
        return 0;
    }
    if (length + kMarkerLength >= TIMER_NAME_SIZE) {
        snprintf(logStr, sizeof logStr, "No room for the date marker in %s", name);
        WriteLog(logStr);
        return 0;
    }
    // "%s %s%s" of the stem, the marker word and the extension, built in place.
    char extension[TIMER_EXTENSION_SIZE];
    copyBounded(extension, sizeof extension, name + stemLength, kExtensionLength);
    memcpy(name + stemLength, DATE_MARKER, kMarkerLength);
    memcpy(name + stemLength + kMarkerLength, extension, sizeof extension);
    return 1;
}

int TimerAppendDate(int timerIndex, HostTimerInfo* record) {
    char name[TIMER_NAME_SIZE];
    copyBounded(name, sizeof name, record->fileName, strnlen(record->fileName, TIMER_NAME_SIZE - 1));
    if (!FilenameAppendDate(name)) {
        return 0;
    }
    memcpy(record->fileName, name, TIMER_NAME_SIZE);
    return TimerModify(timerIndex, record);
}

int TimerModify(int timerIndex, const HostTimerInfo* record) {
    int result = TAP_Timer_Modify(timerIndex, record);
    char name[TIMER_NAME_SIZE];
    copyBounded(name, sizeof name, record->fileName, strnlen(record->fileName, TIMER_NAME_SIZE - 1));
    if (result != 0) {
        snprintf(logStr, sizeof logStr, "TimerModify(): Timer modification failed on %s error code %d", name,
                 result);
        WriteLog(logStr);
        return result;
    }
    snprintf(logStr, sizeof logStr, "TimerModify(): Timer modified %s return code %d.", name, 0);
    WriteLog(logStr);
    LoadEvent(timerIndex);
    return 0;
}

int eventMatchesTimer(uint32_t s, uint32_t e, uint32_t now, uint32_t start, uint32_t duration) {
    uint32_t tolerance = duration / 3;
    if (tolerance > 30) {
        tolerance = 30;
    }
    uint32_t end = start + duration;
    return s >= now && s + tolerance >= start && e >= start + tolerance && e <= end + tolerance + 10;
}

void getTimerDescription(int /*ignored*/, char* out, size_t outSize, const HostTimerInfo* record) {
    if (outSize == 0) {
        return;
    }
    uint32_t now = SerialTime(GetTime());
    uint32_t start = SerialTime(record->startTime);
    copyBounded(out, outSize, text_TimerNoEvent, strlen(text_TimerNoEvent));
    int count = 0;
    HostEvent* events = TAP_GetEvent(0, record->svcNum, &count);
    if (events == nullptr) {
        return;
    }
    for (int i = 0; i < count; i++) {
        const HostEvent& event = events[i];
        if (eventMatchesTimer(SerialTime(event.startTime), SerialTime(event.endTime), now, start,
                              record->duration)) {
            copyBounded(out, outSize, event.description,
                        strnlen(event.description, sizeof event.description));
            break;
        }
    }
    TAP_MemFree(events);
}
