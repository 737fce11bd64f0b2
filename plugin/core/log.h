// The log file and its console echo, gated by three independent switches.
#pragma once

// Shared buffer that callers format a message into before logging it.
extern char logStr[1024];

void WriteLog(const char* text);
void WriteLogBool(const char* text, int flag);
void WriteLogVerbose(const char* text);
void WriteLogDebug(const char* text);
void WriteLogVerboseNoLF(const char* text);

void CreateSettingsFolder();
void schFileCreateSettingsFolder();
int OpenLogDir();
void RenameLog();
void DeleteLog();
void logMem(const char* tag);
