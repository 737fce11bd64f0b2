// A small reader for key=value files (the library's data files, daylight-saving settings, guide
// description files). One file is open at a time.
#pragma once

#include <stdint.h>

// Where INILocateFile found a file.
enum IniLocation {
    INILOCATE_NOT_FOUND = 0,
    INILOCATE_NEW = 1, // INIOpenFile only: not found anywhere, every lookup gives its default
    INILOCATE_CURRENT = 2,
    INILOCATE_SUBFOLDER = 3, // "/ProgramFiles/Settings/<subfolder>"
    INILOCATE_SETTINGS = 4,  // "/ProgramFiles/Settings"
    INILOCATE_PROGRAMFILES = 5,
};

constexpr int INI_KEY_MAX = 78;
constexpr int INI_FIND_MAX = 512;           // keys that INIFindKeys looks up at once
constexpr uint32_t INI_FILE_MAX = 1u << 20; // bytes of a file that are read; a longer file is cut there

// Finds a file and leaves the current folder where it was found (unchanged when not found).
int INILocateFile(const char* fileName, const char* subFolder);
// Loads a file whole; returns its location (2 to 5), 1 when it was found nowhere, 0 on failure.
int INIOpenFile(const char* fileName, const char* subFolder);
// Copies the value of key (or the default) into value, at most maxLength - 1 characters and
// terminated; 1 when all arguments are given.
int INIGetString(const char* key, char* value, const char* defaultValue, int maxLength);
void INICloseFile();

// Looks many keys up in one pass over the open file's text: found[i] is where the value of
// keys[i] starts, as INIGetString finds it (the first hit in the text), or null. Returns the
// number of different keys found; keys beyond INI_FIND_MAX are not looked up.
int INIFindKeys(const char* const* keys, int count, const char** found);
// Copies a value that INIFindKeys found, or the default when it found none, as INIGetString does.
void INICopyValue(const char* found, char* value, const char* defaultValue, int maxLength);
// The length of the file opened last when it was longer than INI_FILE_MAX, else 0.
uint32_t INICutFileLength();
