/*
 * Converts broadcast text to UTF-8 and converts UTF-8 back to Latin-1. StrToUTF8 reads the
 * optional selector at the start with readSelector, takes its table from EncodingTable and
 * converts byte by byte, copying ASCII and existing UTF-8 sequences and looking up the rest.
 * StrMkUTF8 does the same in place through a heap buffer. StrToISO keeps decoded code points below
 * 256, and StrMkISO applies it in place.
 */
#include "support/encodings/utf8.h"

#include <stdio.h>
#include <string.h>

#include "host/tap.h"
#include "support/encodings/tables.h"
#include "support/firmware_symbols.h"
#include "support/report.h"

namespace {

// This value lies outside table numbers 0 to 16. EncodingTable gives 6937 for it, but StrToUTF8
// copies every byte before that table is used.
constexpr uint8_t tableUTF8 = 0xFF; // marker: the text is UTF-8 already

bool isContinuation(uint8_t c) {
    return (c & 0xC0) == 0x80;
}

// Steps over up to count bytes, stopping at the terminator.
const uint8_t* skip(const uint8_t* p, int count) {
    while (count-- > 0 && *p != 0) {
        ++p;
    }
    return p;
}

// Reads the selector at the text's start: the table to use and where the text begins.
const uint8_t* readSelector(const uint8_t* p, uint8_t* table) {
    uint8_t first = *p;
    // Bytes 0x01 to 0x0B pick tables 5 to 15, so 0x05 gives table 9.
    if (first >= 0x01 && first <= 0x0B) {
        *table = first + 4;
        return p + 1;
    }
    if (first == 0x10) {
        // The table is the third byte. If the text ends before that byte, the table is kept and
        // the result points at the terminator.
        const uint8_t* text = skip(p, 3);
        *table = text == p + 3 ? p[2] : *table;
        return text;
    }
    if (first == 0x15) {
        *table = tableUTF8;
        return p + 1;
    }
    if (first == 0x1F) {
        return skip(p, 2);
    }
    if (first != 0 && first < 0x20) {
        return p + 1;
    }
    return p;
}

// Writes a code point as UTF-8 if it fits; returns the bytes written (0 when it does not fit).
size_t putUTF8(char* out, size_t room, uint32_t cp) {
    // Three bytes cover every code point below 0x10000, which includes every uint16_t table entry;
    // 0xE9 becomes C3 A9.
    uint8_t bytes[3];
    size_t n;
    if (cp < 0x80) {
        bytes[0] = static_cast<uint8_t>(cp);
        n = 1;
    } else if (cp < 0x800) {
        bytes[0] = static_cast<uint8_t>(0xC0 | cp >> 6);
        bytes[1] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        n = 2;
    } else {
        bytes[0] = static_cast<uint8_t>(0xE0 | cp >> 12);
        bytes[1] = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
        bytes[2] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        n = 3;
    }
    if (n > room) {
        return 0;
    }
    memcpy(out, bytes, n);
    return n;
}

uint32_t decodeUTF8(const uint8_t* p, int length) {
    static const uint8_t leadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t cp = p[0] & leadMask[length];
    for (int i = 1; i < length; ++i) {
        cp = cp << 6 | (p[i] & 0x3F);
    }
    return cp;
}

// Copies UTF-8 text into a buffer of the given size, cutting it only between characters.
void copyWholeCharacters(char* destination, size_t size, const char* source) {
    size_t used = 0;
    for (const char* p = source; *p != 0;) {
        int length;
        isUTF8Char(p, &length);
        // size - 1 keeps room for the terminator, so size must be at least 1.
        if (used + length > size - 1) {
            break;
        }
        memcpy(destination + used, p, length);
        used += length;
        p += length;
    }
    destination[used] = 0;
}

void logIgnoredDiacritic(uint8_t mark, uint8_t base) {
    char line[80];
    snprintf(line, sizeof line, "StrToUTF8: ISO6937 diacritical char %2.2x %2.2x has been ignored", mark,
             base);
    Report(line);
}

} // namespace

const char* SkipCharTableBytes(const char* text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    if (*p == 0 || *p >= 0x20) {
        return text;
    }
    return reinterpret_cast<const char*>(skip(p, *p == 0x10 ? 3 : *p == 0x1F ? 2 : 1));
}

int isUTF8Char(const char* text, int* length) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    // 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4; anything else, or a missing
    // continuation byte, gives 1.
    int n = (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3 : (p[0] & 0xF8) == 0xF0 ? 4 : 1;
    for (int i = 1; i < n; ++i) {
        if (!isContinuation(p[i])) {
            n = 1; // the loop stops at the terminator, which is no continuation byte
        }
    }
    if (length != nullptr) {
        *length = n;
    }
    return n > 1;
}

void GetStringEncoding(const char* text, int* hasAnsiChars, int* hasUTFChars) {
    int ansi = 0, utf = 0;
    for (const char* p = text; *p != 0;) {
        int length;
        if (isUTF8Char(p, &length)) {
            utf = 1;
        } else if (static_cast<uint8_t>(*p) >= 0xA0) {
            ansi = 1;
        }
        p += length;
    }
    if (hasAnsiChars != nullptr) {
        *hasAnsiChars = ansi;
    }
    if (hasUTFChars != nullptr) {
        *hasUTFChars = utf;
    }
}

int StrToUTF8(const char* source, char* destination, size_t size, uint8_t defaultTable) {
    if (source == nullptr || destination == nullptr || size == 0) {
        return 0;
    }
    uint8_t table = defaultTable;
    const uint8_t* p = readSelector(reinterpret_cast<const uint8_t*>(source), &table);
    const uint16_t* lookup = EncodingTable(table);
    char* out = destination;
    size_t room = size - 1;
    int converted = 0;
    while (*p != 0) {
        int length = 1;
        size_t written;
        uint8_t c = *p;
        // A valid sequence is copied whatever the table, so text already in UTF-8 passes through.
        // With the UTF-8 table, even lone bytes are copied.
        bool whole = c >= 0x80 && isUTF8Char(reinterpret_cast<const char*>(p), &length);
        if (c < 0x80 || whole || table == tableUTF8) {
            // Stops at the first character that does not fit, so the output never ends in half a
            // character.
            if (static_cast<size_t>(length) > room) {
                break;
            }
            memcpy(out, p, length);
            written = length;
        } else if (table == 0 && c >= 0xC0 && c <= 0xCF) {
            uint8_t letter = ISO6937Compose(c, p[1]);
            length = p[1] != 0 ? 2 : 1;
            written = 0;
            if (letter == 0) {
                logIgnoredDiacritic(c, p[1]);
            } else if ((written = putUTF8(out, room, letter)) == 0) {
                break;
            }
            converted = 1;
        } else {
            // Bytes 0x80 to 0x9F keep their value, and bytes from 0xA0 go through the table. An
            // undefined byte (0) is dropped without stopping.
            uint32_t cp = c >= 0xA0 ? lookup[c - 0xA0] : c;
            written = cp != 0 ? putUTF8(out, room, cp) : 0;
            if (cp != 0 && written == 0) {
                break;
            }
            converted = 1;
        }
        out += written;
        room -= written;
        p += length;
    }
    *out = 0;
    // Returns 1 when at least one byte was translated rather than copied.
    return converted;
}

int StrMkUTF8(char* text, size_t size, uint8_t defaultTable) {
    if (text == nullptr || size == 0) {
        return 0;
    }
    size_t length = strnlen(text, size - 1);
    text[length] = 0;
    // Each source byte becomes at most three bytes, so four per byte plus the terminator is
    // enough.
    uint32_t bufferSize = static_cast<uint32_t>(length) * 4 + 1;
    char* buffer = static_cast<char*>(TAP_MemAlloc(bufferSize));
    if (buffer == nullptr) {
        Report("StrMkUTF8: no memory, text left as it was");
        return 0;
    }
    int converted = StrToUTF8(text, buffer, bufferSize, defaultTable);
    // The result is copied back, cut only between characters when the UTF-8 is longer than the
    // buffer.
    copyWholeCharacters(text, size, buffer);
    TAP_MemFree(buffer);
    return converted;
}

int StrToISO(const char* source, char* destination) {
    if (source == nullptr || destination == nullptr) {
        return 0;
    }
    int ansi, utf;
    GetStringEncoding(source, &ansi, &utf);
    // Text with no UTF-8, or with lone high bytes beside it, is copied unchanged and gives 0.
    if (!utf || ansi) {
        memmove(destination, source, strlen(source) + 1);
        return 0;
    }
    const uint8_t* p = reinterpret_cast<const uint8_t*>(source);
    uint8_t* out = reinterpret_cast<uint8_t*>(destination);
    // Each sequence of two or more bytes becomes one byte or none, so out never passes p and
    // conversion in place works, as StrMkISO needs.
    while (*p != 0) {
        int length;
        if (!isUTF8Char(reinterpret_cast<const char*>(p), &length)) {
            *out++ = *p++;
            continue;
        }
        uint32_t cp = decodeUTF8(p, length);
        // C3 A9 gives 0xE9; code points above 0xFF are reported and dropped.
        if (cp < 0x100) {
            *out++ = static_cast<uint8_t>(cp);
        } else {
            char line[48];
            snprintf(line, sizeof line, "StrToISO: character 0x%4.4x ignored", static_cast<unsigned>(cp));
            Report(line);
        }
        p += length;
    }
    *out = 0;
    return 1;
}

char* StrMkISO(char* text) {
    StrToISO(text, text);
    return text;
}

// Asked each time: the answer belongs to the firmware, and a lookup is cheap.
int isUTFToppy() {
    return TryResolve("_Z26Appl_ConvertToValidUTF8StrPhi") != nullptr ||
           TryResolve("Appl_ConvertToValidUTF8Str") != nullptr;
}
