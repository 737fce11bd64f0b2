/*
 * Writes log lines to Mervane.log in /ProgramFiles/Settings/Logs and, for most levels, echoes them
 * to the console. Each public writer checks its own config switch and then calls LogEntry.
 * LogEntry formats an optional time stamp, saves the current folder and makes the log folder
 * current, creating the Settings and Logs folders and the file as needed. It then appends the
 * line, restores the folder, and echoes the text to the console as Latin-1 in pieces the console
 * can take. RenameLog and DeleteLog set the current file aside under another name, so the next
 * entry starts a new file.
 */
#include "core/log.h"

#include <string.h>

#include "config/config.h"
#include "host/tap.h"
#include "support/console_text.h"
#include "support/folders.h"

// The buffer is shared by all callers: logMem and others format into it and overwrite it, so a
// message must be logged before the next format.
char logStr[1024];

namespace {

constexpr const char* kSettingsRoot = "/ProgramFiles/Settings";
constexpr const char* kSettingsFolder = "/ProgramFiles/Settings/Mervane";
constexpr const char* kLogFolder = "/ProgramFiles/Settings/Logs";
constexpr const char* kLogFile = "Mervane.log";
constexpr const char* kLogForCopy = "Mervane.log.tap";
constexpr const char* kLogBackup = "Mervane.log.bak";
constexpr const char* kAppName = "Mervane";

// The console takes at most this many characters of text at a time.
constexpr size_t kConsolePiece = 510;

enum class Stamp { None, DateTime };

struct LogLevel {
    Stamp stamp;
    bool console;
};

// Normal lines are stamped and echoed, verbose and debug lines are unstamped but echoed, and the
// NoLF writer's lines go to the file only.
constexpr LogLevel kNormal = {Stamp::DateTime, true};
constexpr LogLevel kPlain = {Stamp::None, true};
constexpr LogLevel kFileOnly = {Stamp::None, false};

// "YYYY-MM-DD HH:MM:SS" of the current local time; empty when the clock cannot be read.
void FormatTimeStamp(char* out, size_t size) {
    uint16_t mjd = 0, year = 0;
    uint8_t hour = 0, minute = 0, second = 0, month = 0, day = 0, weekDay = 0;
    out[0] = '\0';
    // If the clock cannot be read, the stamp stays empty, and AppendLine and EchoToConsole then
    // leave out both the stamp and its separating space.
    if (!TAP_GetTime(&mjd, &hour, &minute, &second)) {
        return;
    }
    TAP_ExtractMjd(mjd, &year, &month, &day, &weekDay);
    TAP_SPrint(out, size, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

HostFile* OpenForAppend(const char* name) {
    HostFile* file = TAP_Hdd_Fopen(name);
    // A missing file is created and opened again. If creation fails, the result is null and the
    // line is dropped.
    if (file == nullptr && TAP_Hdd_Create(name, ATTR_NORMAL)) {
        file = TAP_Hdd_Fopen(name);
    }
    if (file != nullptr) {
        // Seeking to the end makes each write append instead of overwriting earlier lines.
        TAP_Hdd_Fseek(file, 0, SEEK_FROM_END);
    }
    return file;
}

void WriteAll(HostFile* file, const char* data, size_t length) {
    if (length > 0) {
        TAP_Hdd_Fwrite(data, static_cast<uint32_t>(length), 1, file);
    }
}

// One line appended in one write when memory allows, else in its three parts.
void AppendLine(const char* stamp, const char* text) {
    HostFile* file = OpenForAppend(kLogFile);
    if (file == nullptr) {
        return;
    }
    // stampLength counts the stamp plus one separating space. For example, a 19-character stamp
    // and a 5-character text give a total of 19+1+5+2 = 27 bytes, with no terminating zero
    // written.
    size_t stampLength = stamp[0] != '\0' ? strlen(stamp) + 1 : 0;
    size_t textLength = strlen(text);
    size_t total = stampLength + textLength + 2;
    char* line = static_cast<char*>(TAP_MemAlloc(static_cast<uint32_t>(total)));
    if (line != nullptr) {
        if (stampLength > 0) {
            memcpy(line, stamp, stampLength - 1);
            line[stampLength - 1] = ' ';
        }
        memcpy(line + stampLength, text, textLength);
        memcpy(line + stampLength + textLength, "\r\n", 2);
        WriteAll(file, line, total);
        TAP_MemFree(line);
    } else {
        if (stampLength > 0) {
            WriteAll(file, stamp, stampLength - 1);
            WriteAll(file, " ", 1);
        }
        WriteAll(file, text, textLength);
        WriteAll(file, "\r\n", 2);
    }
    TAP_Hdd_Fclose(file);
}

// One console line: the prefix with the first piece, the line feed with the last, so that a
// short text goes out in a single print.
void PrintPieces(const char* prefix, const char* text, size_t length) {
    char piece[kConsolePiece + 1];
    size_t at = 0;
    do {
        // Each pass takes at most 510 characters. For example, a 1200-character text goes out as
        // 510, 510 and 180.
        size_t n = length - at < kConsolePiece ? length - at : kConsolePiece;
        memcpy(piece, text + at, n);
        piece[n] = '\0';
        at += n;
        // at == n holds only on the first pass, so the prefix is printed once, and the line feed
        // comes only with the piece that reaches the end. An empty text still makes one print of
        // the prefix and line feed.
        TAP_Print("%s%s%s", at == n ? prefix : "", piece, at >= length ? "\n" : "");
    } while (at < length);
}

void EchoToConsole(const char* stamp, const char* text) {
    char prefix[48];
    // The prefix is "stamp Mervane: ", or "Mervane: " when there is no stamp.
    TAP_SPrint(prefix, sizeof prefix, "%s%s%s: ", stamp, stamp[0] != '\0' ? " " : "", kAppName);
    size_t length = strlen(text);
    char* latin1 = static_cast<char*>(TAP_MemAlloc(static_cast<uint32_t>(length + 1)));
    if (latin1 != nullptr) {
        // The length ToLatin1 returns decides how much is printed. Without memory for the
        // conversion, the original text is printed unconverted.
        PrintPieces(prefix, latin1, ToLatin1(text, latin1));
        TAP_MemFree(latin1);
    } else {
        PrintPieces(prefix, text, length);
    }
}

// The disk part is skipped when the folder cannot be saved, so the caller's folder never changes.
void LogEntry(const LogLevel& level, const char* text) {
    char stamp[32] = "";
    if (level.stamp == Stamp::DateTime) {
        FormatTimeStamp(stamp, sizeof stamp);
    }
    // If the current folder cannot be saved, nothing is written to disk, but the console echo
    // below still happens.
    if (HDD_TAP_PushDir()) {
        if (OpenLogDir()) {
            AppendLine(stamp, text);
        }
        HDD_TAP_PopDir();
    }
    if (level.console) {
        EchoToConsole(stamp, text);
    }
}

void CreateFolderIn(const char* parent, const char* name) {
    if (HDD_ChangeDir(parent) && !TAP_Hdd_Exist(name)) {
        TAP_Hdd_Create(name, ATTR_FOLDER);
    }
}

// Makes the log folder current and then sets the log aside under another name (when present).
void SetLogAside(const char* newName) {
    if (!HDD_TAP_PushDir()) {
        return;
    }
    if (OpenLogDir()) {
        // Only the backup name is cleared first, so repeated DeleteLog calls keep just the latest
        // backup.
        if (strcmp(newName, kLogBackup) == 0 && TAP_Hdd_Exist(kLogBackup)) {
            TAP_Hdd_Delete(kLogBackup);
        }
        if (TAP_Hdd_Exist(kLogFile)) {
            TAP_Hdd_Rename(kLogFile, newName);
        }
    }
    HDD_TAP_PopDir();
}

} // namespace

void WriteLog(const char* text) {
    if (config.loggingOn && text != nullptr) {
        LogEntry(kNormal, text);
    }
}

void WriteLogBool(const char* text, int flag) {
    if (!config.loggingOn || text == nullptr) {
        return;
    }
    // Room for the text, " FALSE" (6 characters) and the terminating zero.
    size_t length = strlen(text) + 7;
    char* line = static_cast<char*>(TAP_MemAlloc(static_cast<uint32_t>(length)));
    if (line == nullptr) {
        // Without memory, the text is logged without its TRUE or FALSE suffix.
        LogEntry(kNormal, text);
        return;
    }
    TAP_SPrint(line, length, flag ? "%s TRUE" : "%s FALSE", text);
    LogEntry(kNormal, line);
    TAP_MemFree(line);
}

void WriteLogVerbose(const char* text) {
    if (config.verboseLogging && text != nullptr) {
        LogEntry(kPlain, text);
    }
}

void WriteLogDebug(const char* text) {
    if (config.debugLogging && text != nullptr) {
        LogEntry(kPlain, text);
    }
}

void WriteLogVerboseNoLF(const char* text) {
    if (config.verboseLogging && text != nullptr) {
        LogEntry(kFileOnly, text);
    }
}

void CreateSettingsFolder() {
    // Settings is created only when changing into it fails. This leaves the current folder
    // changed, which is why the callers here wrap it in HDD_TAP_PushDir and HDD_TAP_PopDir.
    if (!HDD_ChangeDir(kSettingsRoot)) {
        CreateFolderIn("/ProgramFiles", "Settings");
    }
}

void schFileCreateSettingsFolder() {
    if (!HDD_TAP_PushDir()) {
        return;
    }
    CreateSettingsFolder();
    // The check runs after Settings is made sure of. The creation message is logged only after the
    // folder has been restored.
    bool exists = HDD_ChangeDir(kSettingsFolder);
    if (!exists) {
        CreateFolderIn(kSettingsRoot, "Mervane");
    }
    HDD_TAP_PopDir();
    if (!exists) {
        WriteLog("/ProgramFiles/Settings/Mervane folder doesn't exist - created");
    }
}

// Returns 1 with the log folder current and the log file present, created if needed. Returns 0
// when the folder cannot be reached even after trying to create it. Either way the current folder
// is left changed.
int OpenLogDir() {
    if (!HDD_ChangeDir(kLogFolder)) {
        CreateSettingsFolder();
        CreateFolderIn(kSettingsRoot, "Logs");
        if (!HDD_ChangeDir(kLogFolder)) {
            return 0;
        }
    }
    if (!TAP_Hdd_Exist(kLogFile)) {
        TAP_Hdd_Create(kLogFile, ATTR_NORMAL);
    }
    return 1;
}

void RenameLog() {
    SetLogAside(kLogForCopy);
}

void DeleteLog() {
    SetLogAside(kLogBackup);
}

void logMem(const char* tag) {
    uint32_t total = 0, free = 0, available = 0;
    TAP_MemInfo(&total, &free, &available);
    // A null tag prints as empty brackets. The memory query and formatting run on every call, but
    // the line is written only when verbose logging is on.
    TAP_SPrint(logStr, sizeof logStr, "[%s] Total: %d -- Free: %d -- Avai: %d", tag != nullptr ? tag : "",
               static_cast<int>(total), static_cast<int>(free), static_cast<int>(available));
    WriteLogVerbose(logStr);
}
