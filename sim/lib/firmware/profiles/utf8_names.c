/* Firmware that keeps file names in UTF-8: a helper that turns a text into valid UTF-8 in place,
   reading any byte that is not part of a valid sequence as a Latin-1 letter. */
#include <stddef.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

static int sequenceLength(const unsigned char* s) {
    int extra = s[0] >= 0xF0 && s[0] < 0xF8   ? 3
                : s[0] >= 0xE0 && s[0] < 0xF0 ? 2
                : s[0] >= 0xC2 && s[0] < 0xE0 ? 1
                                              : 0;
    if (extra == 0)
        return 0;
    for (int k = 1; k <= extra; ++k)
        if ((s[k] & 0xC0) != 0x80)
            return 0;
    return extra + 1;
}

EXPORT int Appl_ConvertToValidUTF8Str(unsigned char* text, int size) {
    if (text == NULL || size <= 0)
        return 0;
    text[size - 1] = 0;
    unsigned char out[1024];
    size_t used = 0;
    const size_t room = (size_t)size < sizeof out ? (size_t)size : sizeof out;
    for (const unsigned char* p = text; *p != 0;) {
        int n = *p < 0x80 ? 1 : sequenceLength(p);
        if (n > 0) {
            if (used + (size_t)n >= room)
                break;
            memcpy(out + used, p, (size_t)n);
            used += (size_t)n;
            p += n;
        } else {
            if (used + 2 >= room)
                break;
            out[used++] = (unsigned char)(0xC0 | (*p >> 6));
            out[used++] = (unsigned char)(0x80 | (*p & 0x3F));
            ++p;
        }
    }
    memcpy(text, out, used);
    text[used] = 0;
    return (int)used;
}
