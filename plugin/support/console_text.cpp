/*
 * Converts UTF-8 text to Latin-1 for the console. IsUtf8Text scans the sequences that
 * Utf8SequenceLength finds to decide whether the text is UTF-8 at all. ToLatin1 then decodes each
 * sequence with DecodeUtf8 and keeps code points below 256, or copies any other text unchanged.
 */
#include "support/console_text.h"

#include <stdint.h>
#include <string.h>

namespace {

// Length of the UTF-8 sequence starting at text, or 1 when none starts there.
size_t Utf8SequenceLength(const unsigned char* text) {
    // The lead byte's high bits give the length: 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4,
    // so 0xC3 gives 2.
    int length = (text[0] & 0xE0) == 0xC0   ? 2
                 : (text[0] & 0xF0) == 0xE0 ? 3
                 : (text[0] & 0xF8) == 0xF0 ? 4
                                            : 1;
    for (int i = 1; i < length; i++) {
        // A terminator is no continuation byte, so a sequence cut short counts as a single byte
        // and nothing past the terminator is read.
        if ((text[i] & 0xC0) != 0x80) {
            return 1;
        }
    }
    return static_cast<size_t>(length);
}

// True when the text holds UTF-8 sequences and no single high byte outside them.
bool IsUtf8Text(const unsigned char* text) {
    bool sequences = false;
    while (*text != 0) {
        size_t length = Utf8SequenceLength(text);
        if (length > 1) {
            sequences = true;
        } else if (*text >= 0xA0) {
            return false;
        }
        text += length;
    }
    return sequences;
}

uint32_t DecodeUtf8(const unsigned char* text, size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For C3 A9: 0x03 << 6 | 0x29 = 0xE9.
    uint32_t codePoint = text[0] & kLeadMask[length];
    for (size_t i = 1; i < length; i++) {
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    return codePoint;
}

} // namespace

size_t ToLatin1(const char* source, char* out) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(source);
    size_t written = 0;
    if (!IsUtf8Text(in)) {
        written = strlen(source);
        memcpy(out, source, written + 1);
        return written;
    }
    while (*in != 0) {
        size_t length = Utf8SequenceLength(in);
        uint32_t codePoint = length > 1 ? DecodeUtf8(in, length) : *in;
        if (codePoint < 256) {
            out[written++] = static_cast<char>(codePoint);
        }
        in += length;
    }
    out[written] = '\0';
    return written;
}
