#include "core/log.h"

#include <string.h>

#include "config/config.h"
#include "host/tap.h"

char logStr[1024];

void WriteLog(const char* text) {
    if (config.loggingOn) {
        WriteLogLine(LogLine::Stamped, text);
    }
}

void WriteLogBool(const char* text, int flag) {
    if (!config.loggingOn || text == nullptr) {
        return;
    }
    size_t length = strlen(text) + 7;
    char* line = static_cast<char*>(TAP_MemAlloc(static_cast<uint32_t>(length)));
    if (line == nullptr) {
        WriteLogLine(LogLine::Stamped, text);
        return;
    }
    TAP_SPrint(line, length, flag ? "%s TRUE" : "%s FALSE", text);
    WriteLogLine(LogLine::Stamped, line);
    TAP_MemFree(line);
}

void WriteLogVerbose(const char* text) {
    if (config.verboseLogging) {
        WriteLogLine(LogLine::Plain, text);
    }
}

void WriteLogDebug(const char* text) {
    if (config.debugLogging) {
        WriteLogLine(LogLine::Plain, text);
    }
}

void WriteLogVerboseNoLF(const char* text) {
    if (config.verboseLogging) {
        WriteLogLine(LogLine::FileOnly, text);
    }
}

void logMem(const char* tag) {
    uint32_t total = 0, free = 0, available = 0;
    TAP_MemInfo(&total, &free, &available);
    TAP_SPrint(logStr, sizeof logStr, "[%s] Total: %d -- Free: %d -- Avai: %d", tag != nullptr ? tag : "",
               static_cast<int>(total), static_cast<int>(free), static_cast<int>(available));
    WriteLogVerbose(logStr);
}
