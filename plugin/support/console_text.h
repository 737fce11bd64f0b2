// Text for the firmware's single-byte console.
#pragma once

#include <stddef.h>

// UTF-8 text to Latin-1: characters above 255 are dropped. A text that is not UTF-8 (single
// bytes of 0xA0 and above outside any sequence) is copied unchanged. out needs the source's
// length plus one; returns the length written.
size_t ToLatin1(const char* source, char* out);
