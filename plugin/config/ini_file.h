// The positional settings file Mervane.ini: 68 decimal lines, always written as 1024 bytes.
#pragma once

#include <stdint.h>

constexpr int INI_FILE_SIZE = 1024;
constexpr int INI_LINE_COUNT = 68;
constexpr char SETTINGS_FOLDER[] = "/ProgramFiles/Settings/Mervane";
constexpr char INI_FILE_NAME[] = "Mervane.ini";
constexpr char INI_BACKUP_NAME[] = "Mervane.ini.bak";

// Parses text (at most INI_FILE_SIZE bytes, zero-padded, one spare zero byte after it) into the
// settings; 1 when all 68 lines were present. The text is consumed in place.
int ParseIniText(char* text);
// Formats the settings into buffer (INI_FILE_SIZE bytes, zero-filled first); returns bytes used.
int FormatIniText(char* buffer);

// Field reader over the text given to ParseIniText; exposed for the parser's helpers.
char* ReadIniField();
int32_t ReadIniDecimal(int32_t defaultValue, int* ok);
void WriteStrToIniBuf(const char* text);
int WriteIniFile();

// First-start values of every line (showRemoteUnits excepted) and the derived colours.
void SetIniFirstStartValues();
