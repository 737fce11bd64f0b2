#include "config/ini_file.h"

#include <string.h>

#include "config/config.h"
#include "core/log.h"
#include "host/tap.h"
#include "support/folders.h"

namespace {

enum : uint8_t {
    LINE_KEEP_ON_RESET = 1, // the first-start value leaves the setting as it is
    LINE_NOT_READ = 2,      // written for readers of the file, dropped when read back
};

// One line of the file: where its value lives, its width, its first-start and missing-line values.
struct IniLine {
    void* value;
    uint8_t width; // 4: 32-bit setting, 1: 8-bit setting
    uint8_t flags;
    int32_t firstStart;
    int32_t missing;
};

#define CFG(field) &config.field, 4
// clang-format off
const IniLine iniLines[INI_LINE_COUNT] = {
    {&mainActivationKey, 4, 0, 0x1000b, 0x1000b},
    {&keyboardLanguage, 1, 0, 0, 0},
    {&fontSize, 4, 0, 1, 0},
    {CFG(timerFilter), 0, 0, 0},
    {CFG(sortOrder), 0, 0, 0},
    {CFG(serviceDisplay), 0, 3, 1},
    {CFG(nameFix), 0, 2, 2},
    {&guideActivationKey, 4, 0, 0x1000b, 0x1000b},
    {CFG(userExitKey1), 0, 0x10016, 0},
    {CFG(userExitKey2), 0, 0x10042, 0},
    {CFG(userExitKey3), 0, 0x10037, 0},
    {CFG(userExitKey4), 0, 0, 0},
    {&fileListActivationKey, 4, 0, 0x1000b, 0x1000b},
    {CFG(transparency), 0, 55, 55},
    {&showLogoBackground, 4, 0, 0, 0},
    {&configAllowPlayNames, 4, 0, 1, 0},
    {CFG(timeFormat12), 0, 0, 0},
    {CFG(sentenceCase), 0, 1, 0},
    {CFG(dateFormat), 0, 0, 0},
    {CFG(menuBarColour), 0, 0, 0},
    {CFG(leftEdge), 0, 52, 52},
    {CFG(rightEdge), 0, 668, 668},
    {CFG(centreOffset), 0, 0, 0},
    {CFG(loggingOn), 0, 0, 1},
    {CFG(verboseLogging), 0, 0, 1},
    {CFG(clockColourValue), LINE_NOT_READ, static_cast<int32_t>(0xFF666666), 0},
    {CFG(clockColour), 0, 1, 1},
    {CFG(logoAspect169), 0, 0, 0},
    {CFG(leftBorder), 0, 52, 52},
    {CFG(rightBorder), 0, 668, 668},
    {CFG(modeDisplayBlack), 0, 0, 0},
    {CFG(todayColour), 0, 1, 1},
    {CFG(tomorrowColour), 0, 2, 2},
    {CFG(menuTextColour), 0, 0, 0},
    {CFG(language), 0, 0, 0},
    {CFG(backupHour), 0, 2, 2},
    {CFG(backupMinute), 0, 2, 2},
    {CFG(autoBackup), 0, 0, 0},
    {CFG(supportIR), 0, 0, 0},
    {CFG(returnToFileList), 0, 0, 0},
    {CFG(topMargin), 0, 25, 25},
    {CFG(appendDate), 0, 0, 0},
    {CFG(appendDateAlways), 0, 0, 0},
    {CFG(adjustGapMinutes), 0, 5, 5},
    {CFG(autoAdjust), 0, 0, 0},
    {CFG(backgroundProcessMinutes), 0, 2, 2},
    {CFG(debugLogging), 0, 0, 0},
    {CFG(legendOption), 0, 1, 1},
    {CFG(idleDelayMinutes), 0, 90, 90},
    {CFG(channelSurf), 0, 0, 0},
    {CFG(scanTimeMinutes), 0, 5, 5},
    {CFG(infoBarShown), 0, 1, 1},
    {CFG(infoBarControl), 0, 0, 0},
    {CFG(windowIdleMinutes), 0, 5, 5},
    {CFG(surfOnceHour), 0, 2, 2},
    {CFG(surfOnceMinute), 0, 3, 3},
    {CFG(scanWindowStartHour), 0, 2, 2},
    {CFG(scanWindowStartMinute), 0, 3, 3},
    {CFG(scanWindowEndHour), 0, 4, 4},
    {CFG(scanWindowEndMinute), 0, 3, 3},
    {CFG(processEvents), 0, 0, 0},
    {CFG(showAutoAdjust), 0, 0, 0},
    {CFG(showSplashWindow), 0, 0, 0},
    {CFG(useCustomLayouts), 0, 0, 0},
    {CFG(showRemoteUnits), LINE_KEEP_ON_RESET, 0, 0},
    {CFG(programmeDescriptions), 0, 0, 0},
    {CFG(unitFilter), 0, 0, 0},
    {CFG(fixTimerEndTime), 0, 0, 0},
};
// clang-format on
#undef CFG

int32_t GetLineValue(const IniLine& line) {
    if (line.width == 1) {
        return *static_cast<uint8_t*>(line.value);
    }
    return *static_cast<int32_t*>(line.value);
}

void SetLineValue(const IniLine& line, int32_t value) {
    if (line.width == 1) {
        *static_cast<uint8_t*>(line.value) = static_cast<uint8_t>(value);
    } else {
        *static_cast<int32_t*>(line.value) = value;
    }
}

char* iniText;     // text being parsed, INI_FILE_SIZE bytes and a terminating zero
int iniReadPos;    // read position in iniText
char* iniWriteBuf; // text being written, INI_FILE_SIZE bytes
int iniWritePos;

// Accepts an optional minus sign and decimal digits (blanks around them are tolerated); anything
// else, or a value beyond 32 bits, is not a number.
int ParseDecimal(const char* text, int32_t* value) {
    while (*text == ' ') {
        text++;
    }
    int negative = *text == '-';
    if (negative) {
        text++;
    }
    if (*text < '0' || *text > '9') {
        return 0;
    }
    int64_t accumulated = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        accumulated = accumulated * 10 + (*text - '0');
        if (accumulated > 0xFFFFFFFFLL) {
            return 0;
        }
    }
    while (*text == ' ') {
        text++;
    }
    if (*text != 0) {
        return 0;
    }
    // Key codes and colours may be written unsigned; they wrap to the same 32 bits.
    *value = static_cast<int32_t>(static_cast<uint32_t>(negative ? -accumulated : accumulated));
    return 1;
}

} // namespace

char* ReadIniField() {
    char* start = iniText + iniReadPos;
    while (iniReadPos < INI_FILE_SIZE) {
        char c = iniText[iniReadPos];
        if (c == 0) { // the end of the text: every later field is empty
            return start;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            iniText[iniReadPos++] = 0;
            if (c == '\r' && iniReadPos < INI_FILE_SIZE && iniText[iniReadPos] == '\n') {
                iniReadPos++;
            }
            return start;
        }
        iniReadPos++;
    }
    return start; // runs to the end of the buffer, terminated by the spare zero byte
}

int32_t ReadIniDecimal(int32_t defaultValue, int* ok) {
    const char* field = ReadIniField();
    int32_t value;
    if (*field == 0) {
        *ok = 0;
        return defaultValue;
    }
    if (!ParseDecimal(field, &value)) {
        TAP_SPrint(logStr, sizeof logStr, "Ini file value '%.20s' is not a number - default %d used", field,
                   static_cast<int>(defaultValue));
        WriteLog(logStr);
        *ok = 0;
        return defaultValue;
    }
    return value;
}

int ParseIniText(char* text) {
    int ok = 1;
    iniText = text;
    iniReadPos = 0;
    for (const IniLine& line : iniLines) {
        int32_t value = ReadIniDecimal(line.missing, &ok);
        if (!(line.flags & LINE_NOT_READ)) {
            SetLineValue(line, value);
        }
    }
    iniText = nullptr;
    return ok;
}

void SetIniFirstStartValues() {
    for (const IniLine& line : iniLines) {
        if (!(line.flags & LINE_KEEP_ON_RESET)) {
            SetLineValue(line, line.firstStart);
        }
    }
}

void WriteStrToIniBuf(const char* text) {
    size_t length = strlen(text);
    if (iniWritePos + length > INI_FILE_SIZE) {
        return; // cannot happen with 68 numbers, but never write past the buffer
    }
    memcpy(iniWriteBuf + iniWritePos, text, length);
    iniWritePos += length;
}

int FormatIniText(char* buffer) {
    char number[16];
    memset(buffer, 0, INI_FILE_SIZE);
    iniWriteBuf = buffer;
    iniWritePos = 0;
    for (const IniLine& line : iniLines) {
        TAP_SPrint(number, sizeof number, "%d\r\n", static_cast<int>(GetLineValue(line)));
        WriteStrToIniBuf(number);
    }
    return iniWritePos;
}

namespace {

// Puts the previous file back under its own name after a failed write, so that the next start
// still finds the settings.
void RestorePreviousIniFile(int backedUp) {
    if (TAP_Hdd_Exist(INI_FILE_NAME)) {
        TAP_Hdd_Delete(INI_FILE_NAME); // a partial file
    }
    if (backedUp && TAP_Hdd_Rename(INI_BACKUP_NAME, INI_FILE_NAME)) {
        WriteLog("Previous ini file restored");
    }
}

// Writes the whole buffer to a fresh file; 1 on success, 0 with the failure logged.
int WriteFreshIniFile() {
    if (!TAP_Hdd_Create(INI_FILE_NAME, ATTR_NORMAL)) {
        WriteLog("Error opening ini file for writing");
        return 0;
    }
    HostFile* file = TAP_Hdd_Fopen(INI_FILE_NAME);
    if (file == nullptr) {
        WriteLog("Error opening ini file for writing");
        return 0;
    }
    uint32_t written = TAP_Hdd_Fwrite(iniWriteBuf, INI_FILE_SIZE, 1, file);
    TAP_Hdd_Fclose(file);
    if (written != 1) {
        WriteLog("Error writing ini file");
        return 0;
    }
    return 1;
}

// The new file in place of the old one, which is kept as the backup; 1 when written.
int ReplaceIniFile() {
    FolderScope folder;
    if (!HDD_ChangeDir(SETTINGS_FOLDER)) {
        WriteLog("Error opening ini file for writing");
        return 0;
    }
    int backedUp = 0;
    if (TAP_Hdd_Exist(INI_FILE_NAME)) {
        // One previous version is kept; an older backup makes way for it.
        if (TAP_Hdd_Exist(INI_BACKUP_NAME)) {
            TAP_Hdd_Delete(INI_BACKUP_NAME);
        }
        backedUp = TAP_Hdd_Rename(INI_FILE_NAME, INI_BACKUP_NAME) != 0;
        if (!backedUp) {
            // Never write over the only copy of the settings.
            TAP_SPrint(logStr, sizeof logStr, "Error renaming ini file to %s - ini file not written",
                       INI_BACKUP_NAME);
            WriteLog(logStr);
            return 0;
        }
    }
    int ok = WriteFreshIniFile();
    if (!ok) {
        RestorePreviousIniFile(backedUp);
    }
    return ok;
}

} // namespace

int WriteIniFile() {
    int ok = ReplaceIniFile();
    if (ok) {
        TAP_SPrint(logStr, sizeof logStr, "Ini file written %s/%s", SETTINGS_FOLDER, INI_FILE_NAME);
        WriteLog(logStr);
    }
    return ok;
}
