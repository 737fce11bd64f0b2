// Small edits of byte strings: the filter that makes a name safe for a PC file name, and the
// removal or insertion of one byte.
#pragma once

#include <stdint.h>

int isPCSafeChar(uint32_t c);
char* MakePCSafeName(char* text);

// A letter in lower case: A-Z and the Latin-1 capitals the texts use (Å Ä Ö Ü); any other byte,
// ß included, as it is.
uint8_t LowerLatin1(uint8_t c);

// The source without its first byte, into the destination (which may be the source).
char* strstrip1(char* destination, const char* source);
// The source without the byte at index (unchanged when index is outside it).
char* strstrip2(char* destination, int index, const char* source);
// The source with c inserted before the byte at index (unchanged when index is outside it).
char* stradd2(char* destination, int index, char c, const char* source);
