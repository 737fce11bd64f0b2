// Service names and guide texts arrive in the broadcast's coding: an optional character-table
// selector, then single-byte text or UTF-8. Texts are kept in UTF-8; logo file names and the
// console want single-byte Latin-1.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The text after its selector: 3 bytes for 0x10, 2 for 0x1F, 1 for any other first byte below
// 32. Never steps past the terminator.
const char* SkipCharTableBytes(const char* text);

// Whether the text starts with a UTF-8 sequence of 2 to 4 bytes; its length, 1 when it does not.
int isUTF8Char(const char* text, int* length);
void GetStringEncoding(const char* text, int* hasAnsiChars, int* hasUTFChars);

// Converts to UTF-8 by the selector, or by the default table (0 and 12: ISO/IEC 6937, else
// ISO/IEC 8859-n). Writes at most size - 1 bytes and the terminator, never half a character.
// Returns 1 when any byte was converted.
int StrToUTF8(const char* source, char* destination, size_t size, uint8_t defaultTable);
// The same in place, for a text in a buffer of the given size.
int StrMkUTF8(char* text, size_t size, uint8_t defaultTable);

// UTF-8 to Latin-1 when the text is UTF-8; otherwise a plain copy. The result is never longer than
// the source, so the destination needs the source's size and may be the source itself.
int StrToISO(const char* source, char* destination);
char* StrMkISO(char* text);

// Whether the firmware keeps its file names in UTF-8.
int isUTFToppy();
