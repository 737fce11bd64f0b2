#include "config/config.h"

#include <stdint.h>

#include "config/ini_file.h"
#include "config/language.h"
#include "core/key_list.h"
#include "core/log.h"
#include "host/tap.h"
#include "support/folders.h"
#include "timerlist/layouts.h"

ConfigSettings config;
ConfigSettings tempConfig;

uint32_t mainActivationKey = 0x1000b, currentActivationKey = 0x1000b;
uint32_t guideActivationKey = 0x1000b, currentGuideActivationKey = 0x1000b;
uint32_t fileListActivationKey = 0x1000b, currentFileListActivationKey = 0x1000b;
uint8_t keyboardLanguage, currentKeyboardLanguage;
int32_t fontSize = 1, currentFontSize = 1;
int32_t showLogoBackground, currentShowLogoBackground;
int32_t configAllowPlayNames = 1, currentConfigAllowPlayNames = 1;

namespace {

char* iniReadText; // the text read from the ini file, while it is parsed
int iniFileUnread; // the ini file is there but could not be read: it must not be overwritten

const uint32_t clockColours[] = {0xFF666666, 0xFF969696, 0xFFC8C8C8, 0xFFFAFAFA};
const uint32_t textColours[] = {0xFFFAFAFA, 0xFFFAFA1E, 0xFF64FA64, 0xFFFA1E1E, 0xFFFA781E};

// Writes "Logging is off" although logging is off, so that the log shows why it stops.
void LogLoggingOff() {
    config.loggingOn = 1;
    WriteLog("Logging is off");
    config.loggingOn = 0;
}

void SetDerivedColours() {
    config.clockColourValue = SetClockColourValue(config.clockColour);
    config.todayColourValue = SetTextColourValue(config.todayColour);
    config.tomorrowColourValue = SetTextColourValue(config.tomorrowColour);
}

// Keeps a value read from the file on the screen: a window drawn off the screen could never be
// reached with the remote to put it right.
void KeepOnScreen(int32_t& value, const char* name, int32_t limit) {
    int32_t kept = value < 0 ? 0 : value > limit ? limit : value;
    if (kept != value) {
        TAP_SPrint(logStr, sizeof logStr, "Ini file: %s %d is off the screen - set to %d", name,
                   static_cast<int>(value), static_cast<int>(kept));
        WriteLog(logStr);
        value = kept;
    }
}

// Borders out of range fall back to their defaults, an offset out of range to none.
void CheckBorders() {
    if (config.leftBorder < 1) {
        config.leftBorder = 52;
    }
    if (config.rightBorder < 500) {
        config.rightBorder = 668;
    }
    if (config.centreOffset < -20 || config.centreOffset > 20) {
        config.centreOffset = 0;
    }
    KeepOnScreen(config.leftEdge, "left edge", OSD_WIDTH);
    KeepOnScreen(config.rightEdge, "right edge", OSD_WIDTH);
    KeepOnScreen(config.topMargin, "top margin", OSD_HEIGHT);
}

} // namespace

int32_t SetClockColourValue(int32_t choice) {
    if (choice < 0 || choice >= static_cast<int32_t>(sizeof clockColours / sizeof clockColours[0])) {
        return 0;
    }
    return static_cast<int32_t>(clockColours[choice]);
}

int32_t SetTextColourValue(int32_t choice) {
    if (choice < 0 || choice >= static_cast<int32_t>(sizeof textColours / sizeof textColours[0])) {
        return 0;
    }
    return static_cast<int32_t>(textColours[choice]);
}

int SetConfigurationVariables() {
    WriteLog("Setting configuration variables");
    if (iniReadText == nullptr) {
        return 0;
    }
    int ok = ParseIniText(iniReadText);
    SetDerivedColours();
    CheckBorders();
    if (config.verboseLogging) {
        WriteLog("Verbose Logging is on");
    } else if (config.loggingOn) {
        WriteLog("Logging is on");
    } else {
        LogLoggingOff();
    }
    return ok;
}

namespace {

// The ini file's text, terminated, in memory the caller frees; null with the reason logged. A file
// that is there but cannot be read whole marks the settings unread, so they are never saved over it.
char* ReadIniText() {
    FolderScope folder;
    if (!HDD_ChangeDir(SETTINGS_FOLDER) || !TAP_Hdd_Exist(INI_FILE_NAME)) {
        WriteLog("Ini file read failed - File doesn't exist");
        return nullptr;
    }
    HostFile* file = TAP_Hdd_Fopen(INI_FILE_NAME);
    if (file == nullptr) {
        WriteLog("Ini file read failed - File couldn't be read");
        iniFileUnread = 1;
        return nullptr;
    }
    // One spare byte keeps a full 1024-byte text terminated.
    char* buffer = static_cast<char*>(TAP_MemAlloc(INI_FILE_SIZE + 1));
    if (buffer == nullptr) {
        TAP_Hdd_Fclose(file);
        WriteLog("Ini file read failed - no memory for the read buffer");
        iniFileUnread = 1;
        return nullptr;
    }
    TAP_MemSet(buffer, 0, INI_FILE_SIZE + 1);
    uint32_t length = TAP_Hdd_Flen(file);
    if (length > INI_FILE_SIZE) {
        length = INI_FILE_SIZE;
    }
    const uint32_t read = length > 0 ? TAP_Hdd_Fread(buffer, 1, length, file) : 0;
    TAP_Hdd_Fclose(file);
    if (read != length) {
        TAP_MemFree(buffer);
        WriteLog("Ini file read failed - File couldn't be read");
        iniFileUnread = 1;
        return nullptr;
    }
    return buffer;
}

} // namespace

int ReadConfigurationFile() {
    iniFileUnread = 0;
    char* buffer = ReadIniText();
    if (buffer == nullptr) {
        return 0;
    }
    WriteLog("Ini file read");
    WriteLogVerbose(buffer);

    iniReadText = buffer;
    int complete = SetConfigurationVariables();
    iniReadText = nullptr;
    if (complete) {
        WriteLog("Ini file successfully read and loaded");
    } else {
        WriteLog("Ini file read had errors - resetting to default");
        SaveConfigurationToFile();
    }
    TAP_MemFree(buffer);
    return 1;
}

void SetConfigDefaults() {
    WriteLog("Setting default values for variables");
    SetIniFirstStartValues();
    config.todayColourValue = static_cast<int32_t>(0xFFFFFF00);
    config.tomorrowColourValue = static_cast<int32_t>(0xFF00FF00);
}

int SaveConfigurationToFile() {
    char* buffer = static_cast<char*>(TAP_MemAlloc(INI_FILE_SIZE + 1));
    if (buffer == nullptr) {
        WriteLog("Error opening ini file for writing - no memory for the write buffer");
        return 0;
    }
    FormatIniText(buffer);
    buffer[INI_FILE_SIZE] = 0;
    int ok = WriteIniFile();
    if (ok) {
        WriteLog("SaveConfigurationToFile: Ini file written:");
        WriteLogVerbose(buffer);
    }
    if (config.loggingOn) {
        WriteLog("Logging is on");
    } else {
        LogLoggingOff();
    }
    TAP_MemFree(buffer);
    return ok;
}

int LoadConfiguration() {
    if (ReadConfigurationFile()) {
        CopyConfiguration();
        return 1;
    }
    WriteLog("Ini file read failure");
    SetConfigDefaults();
    // Defaults written over a file that is there but could not be read would lose the settings.
    if (iniFileUnread) {
        WriteLog("Ini file left as it is - default values used until it can be read");
    } else {
        SaveConfigurationToFile();
    }
    CopyConfiguration();
    return 1;
}

void CopyConfiguration() {
    WriteLog("Copying configuration data to temporary variables");
    currentActivationKey = mainActivationKey;
    currentGuideActivationKey = guideActivationKey;
    currentFileListActivationKey = fileListActivationKey;
    currentKeyboardLanguage = keyboardLanguage;
    currentFontSize = fontSize;
    currentShowLogoBackground = showLogoBackground;
    currentConfigAllowPlayNames = configAllowPlayNames;
    tempConfig = config;
}

void SaveConfiguration() {
    mainActivationKey = currentActivationKey;
    guideActivationKey = currentGuideActivationKey;
    fileListActivationKey = currentFileListActivationKey;
    keyboardLanguage = currentKeyboardLanguage;
    fontSize = currentFontSize;
    showLogoBackground = currentShowLogoBackground;
    configAllowPlayNames = currentConfigAllowPlayNames;

    // A reset to defaults changes config and tempConfig alike; the texts must still follow it.
    if (tempConfig.language != config.language || tempConfig.language != textsLanguage) {
        ReLoadLanguage();
        CreateKeys(); // the key names are language texts
    }
    if (!config.useCustomLayouts && tempConfig.useCustomLayouts) {
        WriteLog("Custom layouts were just enabled from the configuration menu.");
        LoadCustomLayout();
    } else if (config.useCustomLayouts && !tempConfig.useCustomLayouts) {
        WriteLog("Custom layouts were just disabled from the configuration menu.");
    }
    config = tempConfig;

    config.infoBarShown = config.infoBarControl == 1 ? 0 : 1;
    TAP_SysOsdControl(1, config.infoBarShown);

    WriteLog("Exiting and saving config menu.");
    SaveConfigurationToFile();
}
