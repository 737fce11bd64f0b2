// The log's three switches, each tested alone: normal (time-stamped), verbose and debug. The
// lines go to the log file's writer (support/log_file.h), whose folder functions callers of the
// log use too.
#pragma once

#include "support/log_file.h"

// Shared buffer that callers format a message into before logging it.
extern char logStr[1024];

void WriteLog(const char* text);
void WriteLogBool(const char* text, int flag);
void WriteLogVerbose(const char* text);
void WriteLogDebug(const char* text);
void WriteLogVerboseNoLF(const char* text);
void logMem(const char* tag);
