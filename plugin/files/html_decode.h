// Character references in guide texts: named Latin-1 entities and numeric codes to single bytes.
#pragma once

#include <stddef.h>

// Copies source to destination (at most destinationSize - 1 bytes, then a zero byte), decoding
// each reference of a code from 32 to 255 to that byte; returns the number of bytes written
// before the zero byte. Anything else, an unknown name included, is copied as it stands.
int htmlDecode(const char* source, char* destination, size_t destinationSize);

// Offset of the first occurrence of part in text, -1 when it is absent.
int instr(const char* text, const char* part);
