// A small reader for key=value files (the library's data files, daylight-saving settings, guide
// description files). One file is open at a time.
#pragma once

// Where INILocateFile found a file.
enum IniLocation {
    INILOCATE_NOT_FOUND = 0,
    INILOCATE_NEW = 1, // INIOpenFile only: not found anywhere, every lookup gives its default
    INILOCATE_CURRENT = 2,
    INILOCATE_SUBFOLDER = 3, // "/ProgramFiles/Settings/<subfolder>"
    INILOCATE_SETTINGS = 4,  // "/ProgramFiles/Settings"
    INILOCATE_PROGRAMFILES = 5,
};

#define INI_KEY_MAX 78

// Finds a file and leaves the current folder where it was found (unchanged when not found).
int INILocateFile(const char* fileName, const char* subFolder);
// Loads a file whole; returns its location (2 to 5), 1 when it was found nowhere, 0 on failure.
int INIOpenFile(const char* fileName, const char* subFolder);
// Copies the value of key (or the default) into value, at most maxLength - 1 characters and
// terminated; 1 when all arguments are given.
int INIGetString(const char* key, char* value, const char* defaultValue, int maxLength);
void INICloseFile();
