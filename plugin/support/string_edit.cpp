#include "support/string_edit.h"

#include <string.h>

int isPCSafeChar(uint32_t c) {
    c &= 0xFF;
    if (c < 0x20)
        return 0;
    if (c >= 0x7F && c <= 0x9F)
        return c == 0x80 || c == 0x8A || c == 0x91 || c == 0x92;
    return strchr("\"*/:<>?\\|", (int)c) == nullptr;
}

// Filtering never lengthens the text, so it is done in place and any length is safe.
char* MakePCSafeName(char* text) {
    char* out = text;
    for (const char* in = text; *in != 0; ++in)
        if (isPCSafeChar((uint8_t)*in))
            *out++ = *in;
    *out = 0;
    return text;
}

char* strstrip1(char* destination, const char* source) {
    if (*source == 0)
        *destination = 0;
    else
        memmove(destination, source + 1, strlen(source));
    return destination;
}

char* strstrip2(char* destination, int index, const char* source) {
    size_t length = strlen(source);
    if (index < 0 || (size_t)index >= length) {
        memmove(destination, source, length + 1);
        return destination;
    }
    memmove(destination, source, index);
    memmove(destination + index, source + index + 1, length - index);
    return destination;
}

char* stradd2(char* destination, int index, char c, const char* source) {
    size_t length = strlen(source);
    if (index < 0 || (size_t)index >= length) {
        memcpy(destination, source, length + 1);
        return destination;
    }
    memcpy(destination, source, index);
    destination[index] = c;
    memcpy(destination + index + 1, source + index, length - index + 1);
    return destination;
}
