/*
 * String helpers for text that may hold UTF-8 sequences or single Latin-1 bytes. Character
 * boundaries come from isUTF8Char, so lower-casing, counting and limited copying treat a valid
 * sequence as one character and any other byte as one. The four case tables line up by index, so a
 * capital's position gives its small letter in either coding. The edit helpers take the buffer
 * size and leave the text unchanged rather than overrun it.
 */
#include "support/encodings/text_helpers.h"

#include <ctype.h>
#include <string.h>

#include "support/encodings/utf8.h"

const uint8_t AnsiUpper[30] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                               0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
                               0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE};
const uint8_t AnsiLower[30] = {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9,
                               0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3,
                               0xF4, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE};
const char* const UTF8Upper[30] = {"À", "Á", "Â", "Ã", "Ä", "Å", "Æ", "Ç", "È", "É", "Ê", "Ë", "Ì", "Í", "Î",
                                   "Ï", "Ð", "Ñ", "Ò", "Ó", "Ô", "Õ", "Ö", "Ø", "Ù", "Ú", "Û", "Ü", "Ý", "Þ"};
const char* const UTF8Lower[30] = {"à", "á", "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë", "ì", "í", "î",
                                   "ï", "ð", "ñ", "ò", "ó", "ô", "õ", "ö", "ø", "ù", "ú", "û", "ü", "ý", "þ"};

namespace {

int indexOfUTF8Capital(const char* p) {
    for (int i = 0; i < 30; ++i) {
        // Two bytes are enough, because each entry is a two-byte sequence and the caller only asks
        // about sequences of length 2.
        if (p[0] == UTF8Upper[i][0] && p[1] == UTF8Upper[i][1]) {
            return i;
        }
    }
    return -1;
}

int indexOfAnsiCapital(uint8_t c) {
    for (int i = 0; i < 30; ++i) {
        if (AnsiUpper[i] == c) {
            return i;
        }
    }
    return -1;
}

bool isControl(uint8_t c) {
    if (c < 0x20) {
        return true;
    }
    // Bytes 0x7F to 0x9F are rejected, except 0x80, 0x91 and 0x92, which are kept.
    return c >= 0x7F && c <= 0x9F && c != 0x80 && c != 0x91 && c != 0x92;
}

bool keptInFileName(uint8_t c, int mode) {
    if (isControl(c)) {
        return false;
    }
    // Any mode other than these two filters control characters only.
    if (mode == VFN_NO_PATH) {
        return c != '/';
    }
    if (mode == VFN_PC_SAFE) {
        return strchr("\"*/:<>?\\|", c) == nullptr;
    }
    return true;
}

bool startsIgnoringCase(const char* text, const char* prefix) {
    for (; *prefix != 0; ++text, ++prefix) {
        // The cast keeps high bytes non-negative for tolower. A text that ends early mismatches a
        // non-zero prefix byte, so nothing past its end is read.
        if (tolower(static_cast<uint8_t>(*text)) != tolower(static_cast<uint8_t>(*prefix))) {
            return false;
        }
    }
    return true;
}

} // namespace

char* LowerCase(char* text) {
    for (char* p = text; *p != 0;) {
        int length;
        if (isUTF8Char(p, &length)) {
            // Only two-byte sequences can be Latin-1 capitals; longer sequences are stepped over
            // unchanged.
            int i = length == 2 ? indexOfUTF8Capital(p) : -1;
            if (i >= 0) {
                memcpy(p, UTF8Lower[i], 2);
            }
            p += length;
            continue;
        }
        // A lone byte such as 0xC9 becomes 0xE9 through the table; every other byte goes through
        // tolower.
        int i = indexOfAnsiCapital(static_cast<uint8_t>(*p));
        *p = i >= 0 ? static_cast<char>(AnsiLower[i]) : static_cast<char>(tolower(static_cast<uint8_t>(*p)));
        ++p;
    }
    return text;
}

int ValidFileName(const char* text, int mode) {
    size_t length = 0;
    for (const char* p = text; *p != 0; ++p, ++length) {
        if (!keptInFileName(static_cast<uint8_t>(*p), mode)) {
            return 0;
        }
    }
    // The limit counts bytes, not characters; an empty name passes.
    return length <= VALID_FILE_NAME_MAX;
}

char* MakeValidFileName(char* text, int mode) {
    char* out = text;
    for (const char* in = text; *in != 0; ++in) {
        if (keptInFileName(static_cast<uint8_t>(*in), mode)) {
            *out++ = *in;
        }
    }
    *out = 0;
    size_t length = strlen(text);
    if (length > VALID_FILE_NAME_MAX) {
        size_t cut = VALID_FILE_NAME_MAX;
        // If a two-byte character sits at bytes 125 and 126, text[126] is a continuation byte, so
        // cut drops to 125 and the name ends before that character.
        while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) {
            --cut; // never leave half a UTF-8 character
        }
        text[cut] = 0;
    }
    return text;
}

int StrReplace(char* text, size_t size, const char* from, const char* to) {
    size_t fromLength = strlen(from), toLength = strlen(to);
    if (fromLength == 0) {
        return 0;
    }
    int count = 0;
    // The search resumes after the inserted text, so replacing "a" with "aa" still ends. Once one
    // replacement does not fit, no later one is tried.
    for (char* hit = strstr(text, from); hit != nullptr; hit = strstr(hit, from)) {
        size_t length = strlen(text);
        if (length - fromLength + toLength + 1 > size) {
            break;
        }
        memmove(hit + toLength, hit + fromLength, length - (hit - text) - fromLength + 1);
        memcpy(hit, to, toLength);
        hit += toLength;
        ++count;
    }
    return count;
}

char* DeleteAt(char* text, int index, int count) {
    int length = static_cast<int>(strlen(text));
    // Index and count are in bytes. An index outside the text, or a count of 0 or less, changes
    // nothing; a count past the end is cut to it.
    if (index < 0 || index >= length || count <= 0) {
        return text;
    }
    if (count > length - index) {
        count = length - index;
    }
    memmove(text + index, text + index + count, length - index - count + 1);
    return text;
}

int InsertAt(char* text, size_t size, int index, const char* insert) {
    size_t length = strlen(text), insertLength = strlen(insert);
    // An index equal to the length appends. The function returns 0 and leaves the text unchanged
    // when the index is out of range or the result would not fit.
    if (index < 0 || static_cast<size_t>(index) > length || length + insertLength + 1 > size) {
        return 0;
    }
    memmove(text + index + insertLength, text + index, length - index + 1);
    memcpy(text + index, insert, insertLength);
    return 1;
}

const char* stricstr(const char* text, const char* find) {
    size_t findLength = strlen(find);
    for (const char* p = text; *p != 0; ++p) {
        if (startsIgnoringCase(p, find)) {
            return p;
        }
    }
    // An empty find matches at once inside the loop; this line covers an empty text, which is then
    // returned.
    return findLength == 0 ? text : nullptr;
}

int strlenUC(const char* text) {
    int count = 0;
    for (const char* p = text; *p != 0; ++count) {
        int length;
        isUTF8Char(p, &length);
        p += length;
    }
    return count;
}

char* strcpyUC(char* destination, const char* source) {
    memmove(destination, source, strlen(source) + 1);
    return destination;
}

char* strncpyUC(char* destination, const char* source, int count) {
    const char* p = source;
    // Counts characters, not bytes, so "é" with a count of 1 copies two bytes and never half a
    // sequence.
    for (int i = 0; i < count && *p != 0; ++i) {
        int length;
        isUTF8Char(p, &length);
        p += length;
    }
    size_t bytes = p - source;
    memmove(destination, source, bytes);
    destination[bytes] = 0;
    return destination;
}
