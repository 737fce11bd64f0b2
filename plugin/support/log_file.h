// The log file "Mervane.log" in "/ProgramFiles/Settings/Logs": the line writer with its console
// echo, and the settings folders the log and the other files live in. Which lines are written is
// decided by the log switches above (core/log.h).
#pragma once

enum class LogLine {
    Stamped,  // date and time in front, echoed to the console
    Plain,    // as it is, echoed to the console
    FileOnly, // as it is, not echoed
};

// Appends the text as one line; the caller's folder is kept.
void WriteLogLine(LogLine kind, const char* text);

void CreateSettingsFolder();
void schFileCreateSettingsFolder();
int OpenLogDir();
void RenameLog();
void DeleteLog();
