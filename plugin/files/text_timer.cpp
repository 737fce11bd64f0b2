/*
 * Imports a remote unit's timers from a tab-separated text file into the unit's cache slots, and
 * provides the date rolling that the caches and the display also use. readTimerTextFile reads the
 * file into a zeroed buffer and readLines splits it into lines. The first line is a header whose
 * LCN column decides between two formats, and every later line goes through timerOf, is rolled
 * past the present and is stored in the unit's next slot. TV and radio services are looked up in
 * the host's channel list, using the LCN column or the unit's services map where they apply. Start
 * times are packed as MJD << 16 | hour << 8 | minute, so comparing them and stepping whole days is
 * plain integer arithmetic.
 */
#include "files/text_timer.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/log.h"
#include "files/remote_units.h"
#include "files/text_timer_lines.h"
#include "host/tap.h"

namespace {

// These are the column indexes as splitTextColumns numbers them. Columns 0 and 1 are not read by
// this file.
enum Column {
    COL_MODE = 2,
    COL_TUNER = 3,
    COL_TYPE = 4,
    COL_LCN = 5,
    COL_SERVICE_NAME = 6,
    COL_FREQUENCY = 7,
    COL_DATE = 8,
    COL_TIME = 9,
    COL_DURATION = 10,
    COL_FILE_NAME = 11,
    COL_NAME_FIXED = 12,
};

struct FrequencyWord {
    const char* text;
    uint8_t type;
};

// The frequency column must match one of these words exactly, case included. Any other word
// becomes a one-time timer in returnPBKfreq.
const FrequencyWord kFrequencies[] = {
    {"One time", RESERVE_ONE_TIME},           {"Onetime", RESERVE_ONE_TIME}, {"Everyday", RESERVE_EVERY_DAY},
    {"Every Weekend", RESERVE_EVERY_WEEKEND}, {"Weekly", RESERVE_WEEKLY},    {"Weekday", RESERVE_WEEKDAY},
    {"Intelligent Record", RESERVE_IR},
};

// Adding kOneDay raises only the MJD in the top 16 bits, leaving the hour and minute as they were.
constexpr uint32_t kOneDay = 1u << 16; // one day in the date part of a packed time
constexpr int kSunday = 6;
constexpr int kFriday = 4;

// The file being read: its variant, name and the unit it fills.
struct TextFile {
    int unit;
    const char* name;
    int ownFormat;
};

// Only the date part is passed on, and the clock bits are shifted out.
int weekdayOf(uint32_t packed) {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t weekday = 0;
    TAP_ExtractMjd(static_cast<uint16_t>(packed >> 16), &year, &month, &day, &weekday);
    return weekday;
}

// The input kind an AV line's LCN column names: composite, component or plain.
uint16_t avKindOf(const char* lcnColumn) {
    if (strcmp(lcnColumn, "CV") == 0) {
        return 2;
    }
    return strcmp(lcnColumn, "RGB") == 0 ? 4 : 0;
}

// The start of a line's date and time; 0 with a log line when a column is not a valid date or time.
uint32_t startOf(const TextColumns& columns, int lineIndex) {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint16_t mjd = 0;
    int valid = readTextDate(textColumn(columns, COL_DATE), &year, &month, &day) &&
                readTextTime(textColumn(columns, COL_TIME), &hour, &minute);
    if (valid) {
        // A day that does not exist (31/02) comes back as another date, or as 0.
        mjd = TAP_MakeMjd(year, month, day);
        uint16_t y = 0;
        uint8_t m = 0;
        uint8_t d = 0;
        TAP_ExtractMjd(mjd, &y, &m, &d, nullptr);
        valid = mjd != 0 && y == year && m == month && d == day;
    }
    if (!valid) {
        snprintf(logStr, sizeof logStr, "Skipping timer %d, bad date or time [%s %s].", lineIndex,
                 textColumn(columns, COL_DATE), textColumn(columns, COL_TIME));
        WriteLog(logStr);
        return 0;
    }
    // For example, 14:05 on MJD m packs as m << 16 | 0x0E05.
    return static_cast<uint32_t>(mjd) << 16 | static_cast<uint32_t>(hour) << 8 | minute;
}

// The service of a TV or radio line: by name and LCN in the own format, by name and the map's
// LCN (when the unit has a map) in the PBK format.
int serviceOf(const TextFile& file, const TextColumns& columns, int svcType) {
    const char* name = textColumn(columns, COL_SERVICE_NAME);
    // An LCN of -1 makes returnPBKSvcNum match by name alone.
    int lcn = -1;
    if (file.ownFormat) {
        lcn = atoi(textColumn(columns, COL_LCN));
    } else if (remUnit[file.unit].serviceCount > 0) {
        // matchLCN gives -1 for a name the map lacks, so the lookup falls back to the name alone.
        lcn = matchLCN(name, file.unit);
    }
    return returnPBKSvcNum(svcType, name, lcn);
}

void copyFileName(HostTimerInfo* timer, const char* name, int lineIndex) {
    size_t length = strlen(name);
    // A name too long for the field is cut to leave room for the zero, and the cut is logged.
    if (length >= sizeof timer->fileName) {
        length = sizeof timer->fileName - 1;
        snprintf(logStr, sizeof logStr, "Timer %d: file name cut to %d characters.", lineIndex,
                 static_cast<int>(length));
        WriteLog(logStr);
    }
    memcpy(timer->fileName, name, length);
    timer->fileName[length] = '\0';
}

// The timer of one line, or 0 when its date, time or duration cannot be read.
int timerOf(const TextFile& file, const TextColumns& columns, int lineIndex, HostTimerInfo* timer,
            uint16_t* avKind) {
    // The timer is zeroed first, so the fields no column sets stay 0. These include svcNum on AV
    // lines and the reserved bytes.
    memset(timer, 0, sizeof *timer);
    *avKind = 0;
    uint16_t duration = 0;
    timer->startTime = startOf(columns, lineIndex);
    if (timer->startTime == 0) {
        return 0;
    }
    if (!readTextDuration(textColumn(columns, COL_DURATION), &duration)) {
        snprintf(logStr, sizeof logStr, "Skipping timer %d, bad duration [%s].", lineIndex,
                 textColumn(columns, COL_DURATION));
        WriteLog(logStr);
        return 0;
    }
    // Only these exact words count: "Rec" marks a recording, "AV" the AV input and "Radio" a radio
    // service. Any other text gives a non-recording timer on any tuner for a TV service.
    timer->isRec = strcmp(textColumn(columns, COL_MODE), "Rec") == 0 ? 1 : 0;
    timer->tuner = strcmp(textColumn(columns, COL_TUNER), "AV") == 0 ? TUNER_AV_INPUT : TUNER_ANY;
    timer->svcType = strcmp(textColumn(columns, COL_TYPE), "Radio") == 0 ? 1 : 0;
    if (timer->tuner == TUNER_AV_INPUT) {
        *avKind = avKindOf(textColumn(columns, COL_LCN));
    } else {
        timer->svcNum = static_cast<uint16_t>(serviceOf(file, columns, timer->svcType));
    }
    timer->reservationType = returnPBKfreq(textColumn(columns, COL_FREQUENCY));
    timer->duration = duration;
    copyFileName(timer, textColumn(columns, COL_FILE_NAME), lineIndex);
    // strtol gives 0 for a column that is not a number, and values outside 0 to 255 also become 0.
    long nameFix = strtol(textColumn(columns, COL_NAME_FIXED), nullptr, 10);
    timer->nameFix = static_cast<uint8_t>(nameFix >= 0 && nameFix <= 255 ? nameFix : 0);
    return 1;
}

void loadTimerLine(const TextFile& file, char* line, int lineIndex) {
    TextColumns columns;
    splitTextColumns(line, &columns);
    if (columns.cut > 0) {
        snprintf(logStr, sizeof logStr, "Line %d of [%s]: %d column(s) longer than %d characters cut.",
                 lineIndex, file.name, columns.cut, TEXT_TIMER_COLUMN_MAX);
        WriteLog(logStr);
    }
    HostTimerInfo timer;
    uint16_t avKind;
    if (!timerOf(file, columns, lineIndex, &timer, &avKind)) {
        return;
    }
    RemoteUnit& unit = remUnit[file.unit];
    RemoteCache& cache = remCache[file.unit];
    // The roll comes first, so an expired one-time timer comes back as 0 and is skipped below.
    // Intelligent-record timers are not rolled.
    timer.startTime = rollToFuture(timer.reservationType, timer.startTime, &cache.changed);
    // Once the unit holds REMOTE_TIMERS_MAX timers, every later line is skipped with a log line.
    if (unit.timerCount >= REMOTE_TIMERS_MAX) {
        snprintf(logStr, sizeof logStr, "Skipping timer %d, too many timers.", lineIndex);
        WriteLog(logStr);
        return;
    }
    if (timer.startTime == 0) {
        snprintf(logStr, sizeof logStr, "Skipping expired timer %d.", lineIndex);
        WriteLog(logStr);
        return;
    }
    snprintf(logStr, sizeof logStr, "Loading line %d into index %d for remote unit '%d'.", lineIndex,
             static_cast<int>(unit.timerCount), file.unit);
    WriteLog(logStr);
    cache.timer[unit.timerCount] = timer;
    cache.avInputKind[unit.timerCount] = avKind;
    unit.shown = 1;
    unit.timerCount++;
}

// The header is split like any timer line. The text "LCN" in its LCN column selects the own
// format, and anything else selects the PBK format.
void recogniseFormat(TextFile* file, char* header) {
    TextColumns columns;
    splitTextColumns(header, &columns);
    file->ownFormat = strcmp(textColumn(columns, COL_LCN), "LCN") == 0;
    snprintf(logStr, sizeof logStr,
             file->ownFormat ? "Timers import file [%s] recognised as Mervane format."
                             : "Timers import file [%s] recognised as PBK format.",
             file->name);
    WriteLog(logStr);
}

// Reads at most TEXT_TIMER_FILE_MAX bytes into a zeroed buffer; null when it cannot (no memory, or
// the bytes could not all be read).
char* readText(HostFile* handle, const char* name) {
    uint32_t length = TAP_Hdd_Flen(handle);
    if (length > TEXT_TIMER_FILE_MAX) {
        snprintf(logStr, sizeof logStr, "Text timer file [%s] holds %u bytes: only the first %d are read.",
                 name, static_cast<unsigned>(length), TEXT_TIMER_FILE_MAX);
        WriteLog(logStr);
        length = TEXT_TIMER_FILE_MAX;
    }
    // The buffer is always the full size plus one byte and is zeroed, so the text ends in a zero
    // whatever the length read.
    char* text = static_cast<char*>(TAP_MemAlloc(TEXT_TIMER_FILE_MAX + 1));
    if (text == nullptr) {
        snprintf(logStr, sizeof logStr, "No memory to read text timer file [%s].", name);
        WriteLog(logStr);
        return nullptr;
    }
    memset(text, 0, TEXT_TIMER_FILE_MAX + 1);
    // An empty file skips the read and yields an empty text, which produces no lines.
    if (length > 0 && TAP_Hdd_Fread(text, length, 1, handle) != 1) {
        snprintf(logStr, sizeof logStr, "Text timer file [%s] could not be read.", name);
        WriteLog(logStr);
        TAP_MemFree(text);
        return nullptr;
    }
    return text;
}

void logLineLimits(const TextFile& file, const TextLines& lines) {
    // total counts every line in the text, while count counts only those kept.
    if (lines.total > lines.count) {
        snprintf(logStr, sizeof logStr, "Text timer file [%s] holds %d lines: only the first %d are read.",
                 file.name, lines.total, TEXT_TIMER_LINES_MAX);
        WriteLog(logStr);
    }
    for (int i = 0; i < lines.count; i++) {
        if (lines.cut[i]) {
            snprintf(logStr, sizeof logStr,
                     "Line %d of [%s] is longer than %d characters: the rest is ignored.", i, file.name,
                     TEXT_TIMER_LINE_MAX);
            WriteLog(logStr);
        }
    }
}

void readLines(TextFile* file, char* text) {
    static TextLines lines; // 450 bytes kept off the plug-in's stack
    splitTextLines(text, &lines);
    snprintf(logStr, sizeof logStr, "Reading %d text timers.", lines.count);
    WriteLog(logStr);
    logLineLimits(*file, lines);
    for (int i = 0; i < lines.count; i++) {
        snprintf(logStr, sizeof logStr, "Processing timers file line [%s]", lines.line[i]);
        WriteLog(logStr);
        if (i == 0) {
            recogniseFormat(file, lines.line[i]);
        } else {
            loadTimerLine(*file, lines.line[i], i);
        }
    }
    snprintf(logStr, sizeof logStr, "Read %d lines and imported %d timers from text file [%s].", lines.count,
             static_cast<int>(remUnit[file->unit].timerCount), file->name);
    WriteLog(logStr);
}

} // namespace

int readTimerTextFile(int unit, const char* fileName) {
    if (unit < 0 || unit >= REMOTE_UNIT_COUNT) {
        return 0;
    }
    HostFile* handle = TAP_Hdd_Fopen(fileName);
    if (handle == nullptr) {
        snprintf(logStr, sizeof logStr, "Open failed for text import [%s].", fileName);
        WriteLog(logStr);
        return 0;
    }
    snprintf(logStr, sizeof logStr, "Open succeeded for text import [%s].", fileName);
    WriteLog(logStr);
    char* text = readText(handle, fileName);
    // The file is closed before parsing begins, and the text is freed after all lines are stored.
    TAP_Hdd_Fclose(handle);
    if (text == nullptr) {
        return 0;
    }
    // ownFormat starts at 0 and is set from the header before the first timer line is read.
    TextFile file = {unit, fileName, 0};
    readLines(&file, text);
    TAP_MemFree(text);
    return 1;
}

uint8_t returnPBKfreq(const char* text) {
    for (const FrequencyWord& word : kFrequencies) {
        if (strcmp(text, word.text) == 0) {
            return word.type;
        }
    }
    return RESERVE_ONE_TIME;
}

// Every channel of the type is scanned and the last match wins. Channels whose info cannot be read
// are skipped. The result is 0 when nothing matches. Each name is copied into a buffer one byte
// longer, so a name that fills its field still ends in a zero.
int returnPBKSvcNum(int svcType, const char* name, int lcn) {
    int tvCount = 0;
    int radioCount = 0;
    TAP_Channel_GetTotalNum(&tvCount, &radioCount);
    int total = svcType == 1 ? radioCount : tvCount;
    int found = 0;
    for (int i = 0; i < total; i++) {
        HostChannelInfo info;
        if (!TAP_Channel_GetInfo(svcType, i, &info)) {
            continue;
        }
        char serviceName[sizeof info.chName + 1];
        memcpy(serviceName, info.chName, sizeof info.chName);
        serviceName[sizeof info.chName] = '\0';
        if (strcmp(serviceName, name) == 0 && (lcn == -1 || info.lcn == lcn)) {
            found = i;
        }
    }
    return found;
}

// The last matching entry wins. The result is -1 when the name is absent or the unit is out of
// range.
int matchLCN(const char* name, int unit) {
    int lcn = -1;
    if (unit < 0 || unit >= REMOTE_UNIT_COUNT) {
        return lcn;
    }
    for (int i = 0; i < remUnit[unit].serviceCount && i < REMOTE_SERVICES_MAX; i++) {
        if (strcmp(remService[unit][i].name, name) == 0) {
            lcn = remService[unit][i].lcn;
        }
    }
    return lcn;
}

// The seconds are dropped, giving the same packing as the stored start times.
uint32_t nnow() {
    uint16_t mjd = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    TAP_GetTime(&mjd, &hour, &minute, &second);
    return static_cast<uint32_t>(mjd) << 16 | static_cast<uint32_t>(hour) << 8 | minute;
}

// This makes one step only: a start not yet past comes back unchanged. Every-weekend moves a
// Sunday 6 days on to the next Saturday and any other day by 1. Weekday moves a Friday 3 days on
// to Monday and any other day by 1.
uint32_t rollPBKdate(uint8_t reservationType, uint32_t start, uint32_t* changed) {
    if (start >= nnow()) {
        return start;
    }
    uint32_t days = 0;
    switch (reservationType) {
    case RESERVE_EVERY_DAY:
        days = 1;
        break;
    case RESERVE_EVERY_WEEKEND:
        days = weekdayOf(start) == kSunday ? 6 : 1;
        break;
    case RESERVE_WEEKLY:
        days = 7;
        break;
    case RESERVE_WEEKDAY:
        days = weekdayOf(start) == kFriday ? 3 : 1;
        break;
    default: // one time and intelligent record: expired
        break;
    }
    *changed = 1;
    // Expired types and a step that would overflow 32 bits both return 0, which marks the timer as
    // over.
    if (days == 0 || start > UINT32_MAX - days * kOneDay) {
        return 0; // nothing to roll to within the calendar
    }
    return start + days * kOneDay;
}

// The rolling goes one step at a time. For example, a weekly timer 15 days late takes three steps
// (-8, -1, +6 days). Every step moves at least a day or returns 0, so the loop ends.
// Intelligent-record timers come back unchanged even when past.
uint32_t rollToFuture(uint8_t reservationType, uint32_t start, uint32_t* changed) {
    uint32_t now = nnow();
    while (start != 0 && start < now && reservationType != RESERVE_IR) {
        start = rollPBKdate(reservationType, start, changed);
    }
    return start;
}
