// String helpers that depend on the coding: case, file-name filtering, search and edits counted
// in characters (a UTF-8 sequence counts as one).
#pragma once

#include <stddef.h>
#include <stdint.h>

// The 30 Latin-1 capitals 0xC0-0xDE without 0xD7, their small letters, and both in UTF-8.
extern const uint8_t AnsiUpper[30];
extern const uint8_t AnsiLower[30];
extern const char* const UTF8Upper[30];
extern const char* const UTF8Lower[30];

char* LowerCase(char* text);

// File-name filter modes: control characters only, or also the characters a PC file name cannot
// hold, or also the folder separator.
enum { VFN_NO_PATH = 1, VFN_PC_SAFE = 2, VFN_CONTROL = 3 };
enum { VALID_FILE_NAME_MAX = 126 };
int ValidFileName(const char* text, int mode);
char* MakeValidFileName(char* text, int mode);

// Replaces every occurrence in a text held in a buffer of the given size; returns the number
// replaced (a replacement that would not fit is not made).
int StrReplace(char* text, size_t size, const char* from, const char* to);
char* DeleteAt(char* text, int index, int count);
int InsertAt(char* text, size_t size, int index, const char* insert);
const char* stricstr(const char* text, const char* find);

int strlenUC(const char* text);
char* strcpyUC(char* destination, const char* source);
// Copies at most count characters and terminates the destination.
char* strncpyUC(char* destination, const char* source, int count);
