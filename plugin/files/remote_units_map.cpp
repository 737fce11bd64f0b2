// A remote unit's services map: its text file ("unitb.map") and its binary cache
// ("unitb.services").
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/log.h"
#include "files/remote_units_files.h"

namespace {

// At most this many bytes of the map file are parsed.
constexpr uint32_t kMapFileMax = 2048;
// Each column holds up to 127 characters plus its terminating zero.
constexpr int kMapColumnMax = 127;

// One line of the map being collected: the LCN and the name column.
struct MapLine {
    // Column 0 collects the LCN and column 1 the name. current picks the column being filled,
    // length counts each column's characters, and cut records that a character was dropped.
    char column[2][kMapColumnMax + 1];
    int length[2];
    int current;
    int cut;
};

// The whole text must parse as a base-10 number: "12" passes, "12a" and "" fail. strtol also
// accepts leading spaces and a sign, so " -3" passes.
int isNumber(const char* text) {
    char* end = nullptr;
    strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

void logName(const char* format, const char* fileName) {
    snprintf(logStr, sizeof logStr, format, fileName);
    WriteLog(logStr);
}

// The file name comes before the number here, the reverse of the cache file's logName.
void logMap(const char* format, const char* fileName, int value) {
    snprintf(logStr, sizeof logStr, format, fileName, value);
    WriteLog(logStr);
}

// Stores a finished line; 1 when it became an entry.
int storeLine(int unit, const MapLine& line, const char* fileName, int* dropped) {
    // Blank lines are skipped without a log line. This includes the empty line between the CR and
    // LF of a CRLF ending, which reaches this function as a line of its own.
    if (line.length[0] == 0 && line.length[1] == 0) {
        return 0;
    }
    // A line without a tab, or whose first column is not a number, is logged and skipped.
    if (line.length[1] == 0 || !isNumber(line.column[0])) {
        snprintf(logStr, sizeof logStr,
                 "Services map [%s]: line [%s] skipped, it needs an LCN, a tab and a name.", fileName,
                 line.column[0]);
        WriteLog(logStr);
        return 0;
    }
    int count = remUnit[unit].serviceCount;
    // Once the table is full, further valid lines are only counted, for the single summary log at
    // the end.
    if (count >= REMOTE_SERVICES_MAX) {
        (*dropped)++;
        return 0;
    }
    RemoteService& entry = remService[unit][count];
    entry.lcn = static_cast<int32_t>(strtol(line.column[0], nullptr, 10));
    size_t length = static_cast<size_t>(line.length[1]);
    // The name is cut to leave room for the zero. The memset zeroes the rest of the field, so a
    // cache record written from it carries no stale bytes.
    if (length > sizeof entry.name - 1) {
        length = sizeof entry.name - 1;
    }
    memset(entry.name, 0, sizeof entry.name);
    memcpy(entry.name, line.column[1], length);
    // The cut is reported when the name reached REMOTE_SERVICE_NAME_SIZE or when collect had
    // already dropped characters past 127.
    if (line.length[1] >= REMOTE_SERVICE_NAME_SIZE || line.cut) {
        snprintf(logStr, sizeof logStr, "Services map [%s]: name [%s] cut to %d characters.", fileName,
                 line.column[1], REMOTE_SERVICE_NAME_SIZE - 1);
        WriteLog(logStr);
    }
    remUnit[unit].serviceCount = count + 1;
    return 1;
}

void collect(MapLine* line, char c) {
    if (c == '\t') {
        // After the first tab every character goes to the name and later tabs are dropped. For
        // example, "7\tnews\textra" gives the name "newsextra".
        line->current = 1; // tabs after the name's own are not collected
        return;
    }
    int& length = line->length[line->current];
    // Characters past 127 in a column are dropped and the line is marked as cut.
    if (length >= kMapColumnMax) {
        line->cut = 1;
        return;
    }
    line->column[line->current][length++] = c;
    line->column[line->current][length] = '\0';
}

} // namespace

// A line ends at each CR or LF: it is stored, then the line state is cleared. serviceCount is not
// reset here, so entries are appended to those already in the table. readServicesMap clears the
// table first.
int parseServicesMap(int unit, char* text, const char* fileName) {
    MapLine line;
    memset(&line, 0, sizeof line);
    int dropped = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p == '\r' || *p == '\n') {
            storeLine(unit, line, fileName, &dropped);
            memset(&line, 0, sizeof line);
        } else {
            collect(&line, *p);
        }
    }
    // A last line without its line end is not an entry.
    if (dropped > 0) {
        logMap("Services map [%s] holds %d services too many for the table: they are ignored.", fileName,
               dropped);
    }
    // This is the table's total, which includes any entries present before the call.
    return remUnit[unit].serviceCount;
}

int readServicesMap(int unit, const char* fileName) {
    HostFile* file = TAP_Hdd_Fopen(fileName);
    if (file == nullptr) {
        logName("Open failed for services map import [%s].", fileName);
        return 0;
    }
    logName("Open succeeded for services map import [%s].", fileName);
    uint32_t length = TAP_Hdd_Flen(file);
    // An empty map returns 0 and leaves the unit's current table unchanged.
    if (length == 0) {
        logName("Empty services map import [%s].", fileName);
        TAP_Hdd_Fclose(file);
        return 0;
    }
    if (length > kMapFileMax) {
        logMap("Services map [%s] holds %d bytes: only the first 2048 are read.", fileName,
               static_cast<int>(length));
        length = kMapFileMax;
    }
    // The extra byte stays zero, so the text is terminated even when all 2048 bytes are read. The
    // memset clears the previous call's text from the static buffer.
    static char text[kMapFileMax + 1];
    memset(text, 0, sizeof text);
    TAP_Hdd_Fread(text, length, 1, file);
    TAP_Hdd_Fclose(file);
    // Only the first 900 characters of the map go into the log line.
    snprintf(logStr, sizeof logStr, "Got file, %d bytes.\r\n%.900s\r\n", static_cast<int>(length), text);
    WriteLog(logStr);
    // The table is cleared only after a non-empty file was read, so a missing map keeps the old
    // entries.
    remUnit[unit].serviceCount = 0;
    parseServicesMap(unit, text, fileName);
    snprintf(logStr, sizeof logStr, "Loaded %d services for remote unit %d from [%s]",
             static_cast<int>(remUnit[unit].serviceCount), unit, fileName);
    WriteLog(logStr);
    return 1;
}

int writeServicesToCache(int unit, const char* fileName) {
    int count = remUnit[unit].serviceCount;
    snprintf(logStr, sizeof logStr, "Writing %d services to cached file [%s].", count, fileName);
    WriteLog(logStr);
    // The buffer is static and sized for a full table.
    static uint8_t bytes[REMOTE_SERVICES_MAX * REMOTE_SERVICE_RECORD_SIZE];
    uint32_t size = 0;
    for (int i = 0; i < count && i < REMOTE_SERVICES_MAX; i++) {
        encodeServiceRecord(remService[unit][i], bytes + size);
        size += REMOTE_SERVICE_RECORD_SIZE;
    }
    if (!replaceCacheFile(fileName, bytes, size)) {
        logName("Could not write services cache [%s]; the previous cache was kept.", fileName);
        return 0;
    }
    return 1;
}

int loadServicesFromCache(int unit, const char* fileName) {
    HostFile* file = TAP_Hdd_Fopen(fileName);
    if (file == nullptr) {
        logName("Open failed for services cache [%s].", fileName);
        return 0;
    }
    uint32_t length = TAP_Hdd_Flen(file);
    // Only whole records count. A trailing partial record is logged below and never read.
    int count = static_cast<int>(length / REMOTE_SERVICE_RECORD_SIZE);
    snprintf(logStr, sizeof logStr, "Loading %d services from cached file [%s].", count, fileName);
    WriteLog(logStr);
    if (length % REMOTE_SERVICE_RECORD_SIZE != 0) {
        logMap("Services cache [%s] ends in %d bytes of a broken entry: they are ignored.", fileName,
               static_cast<int>(length % REMOTE_SERVICE_RECORD_SIZE));
    }
    if (count > REMOTE_SERVICES_MAX) {
        logMap("Services cache [%s] holds %d services: only the first 40 are loaded.", fileName, count);
        count = REMOTE_SERVICES_MAX;
    }
    int loaded = 0;
    // Each record is read into a local buffer before it is decoded, so a short read never
    // half-fills a table entry. serviceCount then holds only the complete entries.
    for (; loaded < count; loaded++) {
        uint8_t record[REMOTE_SERVICE_RECORD_SIZE];
        if (TAP_Hdd_Fread(record, sizeof record, 1, file) != 1) {
            break;
        }
        decodeServiceRecord(record, &remService[unit][loaded]);
    }
    TAP_Hdd_Fclose(file);
    remUnit[unit].serviceCount = loaded;
    snprintf(logStr, sizeof logStr, "Loaded %d services from cached file [%s].", loaded, fileName);
    WriteLog(logStr);
    return 1;
}
