/*
 * Edits byte strings in place or into a second buffer. It filters out bytes that a PC file name
 * cannot hold, removes or inserts a single byte, and lower-cases ASCII letters and four Latin-1
 * capitals.
 */
#include "support/string_edit.h"

#include <string.h>

// Only the low byte counts. Bytes below 0x20 are refused, and so are 0x7F to 0x9F, except the four
// values listed. Of the other bytes, only the nine characters in the string are refused.
int isPCSafeChar(uint32_t c) {
    c &= 0xFF;
    if (c < 0x20) {
        return 0;
    }
    if (c >= 0x7F && c <= 0x9F) {
        return c == 0x80 || c == 0x8A || c == 0x91 || c == 0x92;
    }
    return strchr("\"*/:<>?\\|", static_cast<int>(c)) == nullptr;
}

// Filtering never lengthens the text, so it is done in place and any length is safe.
char* MakePCSafeName(char* text) {
    char* out = text;
    for (const char* in = text; *in != 0; ++in) {
        // The byte is cast to uint8_t first, so a byte above 0x7F reaches the test as itself
        // rather than sign-extended.
        if (isPCSafeChar(static_cast<uint8_t>(*in))) {
            *out++ = *in;
        }
    }
    *out = 0;
    return text;
}

char* strstrip1(char* destination, const char* source) {
    if (*source == 0) {
        *destination = 0;
    } else {
        // Copying strlen(source) bytes from source + 1 takes the rest of the string and its
        // terminator. memmove lets the source and destination overlap: "abc" becomes "bc".
        memmove(destination, source + 1, strlen(source));
    }
    return destination;
}

char* strstrip2(char* destination, int index, const char* source) {
    size_t length = strlen(source);
    if (index < 0 || static_cast<size_t>(index) >= length) {
        memmove(destination, source, length + 1);
        return destination;
    }
    memmove(destination, source, index);
    // Copies length - index bytes from just after the index, terminator included: "abcd" with
    // index 1 gives "a" followed by "cd".
    memmove(destination + index, source + index + 1, length - index);
    return destination;
}

char* stradd2(char* destination, int index, char c, const char* source) {
    size_t length = strlen(source);
    if (index < 0 || static_cast<size_t>(index) >= length) {
        memcpy(destination, source, length + 1);
        return destination;
    }
    memcpy(destination, source, index);
    destination[index] = c;
    // memcpy requires that the destination and the source do not overlap, and the destination
    // needs length + 2 bytes. An index equal to the length counts as outside, so nothing is
    // appended at the end.
    memcpy(destination + index + 1, source + index, length - index + 1);
    return destination;
}

uint8_t LowerLatin1(uint8_t c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<uint8_t>(c - 'A' + 'a');
    }
    switch (c) {
    case 0xC5:
        return 0xE5;
    case 0xC4:
        return 0xE4;
    case 0xD6:
        return 0xF6;
    case 0xDC:
        return 0xFC;
    default:
        return c;
    }
}
