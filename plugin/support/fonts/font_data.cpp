/*
 * Reads the font block described in font_manager.h, where each header word is assembled from four
 * bytes. Glyph i keeps its width, height and bitmap offset in words 1+3i, 2+3i and 3+3i. The
 * measuring functions walk a string's valid characters, summing widths or taking the tallest
 * glyph. The glyph lookups check no ranges, so callers must pass indices from FM_CharToIndex and
 * test FM_FontUsable first.
 */
#include "support/fonts/font_data.h"

#include "support/fonts/font_manager.h"

namespace {

uint32_t headerWord(const uint8_t* font, int word) {
    const uint8_t* p = font + 4 * word;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

int FM_isValidCharacter(uint8_t c) {
    return (c >= 32 && c <= 126) || c >= 160;
}

int FM_CharToIndex(uint8_t c) {
    // Printable ASCII maps straight after the skipped controls, and 160-255 follow without a gap:
    // 'A' (65) gives 33, 126 gives 94 and 160 gives 95, so 255 gives 190, the last of 191 glyphs.
    return c <= 126 ? c - 32 : c - 65;
}

int FM_FontUsable(const uint8_t* font) {
    return font != nullptr && headerWord(font, 0) != 0;
}

int FM_FontCompressed(const uint8_t* font) {
    return headerWord(font, 3) != 0;
}

uint32_t FM_GlyphWidth(const uint8_t* font, int index) {
    return headerWord(font, 1 + 3 * index);
}

FM_Glyph FM_GetGlyph(const uint8_t* font, int index) {
    // Glyph 0 always starts the block; its offset slot carries the coding flag instead.
    uint32_t offset = index == 0 ? 0 : headerWord(font, 3 + 3 * index);
    // The offset counts from the start of the bitmap block, which word 0 gives; for example, index
    // 2 reads words 7, 8 and 9.
    return {headerWord(font, 1 + 3 * index), headerWord(font, 2 + 3 * index),
            font + headerWord(font, 0) + offset};
}

uint32_t FM_GetStringWidth(const char* text, const uint8_t* font) {
    if (text == nullptr || !FM_FontUsable(font)) {
        return 0;
    }
    uint32_t width = 0;
    for (const char* p = text; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (FM_isValidCharacter(c)) {
            // Bytes that are not characters add no width, as they are skipped when drawing.
            width += FM_GlyphWidth(font, FM_CharToIndex(c));
        }
    }
    return width;
}

uint32_t FM_GetStringHeight(const char* text, const uint8_t* font) {
    if (text == nullptr || !FM_FontUsable(font)) {
        return 0;
    }
    uint32_t height = 0;
    for (const char* p = text; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (!FM_isValidCharacter(c)) {
            continue;
        }
        // Word 2+3i is the glyph height; a string of no valid characters yields 0.
        uint32_t h = headerWord(font, 2 + 3 * FM_CharToIndex(c));
        if (h > height) {
            height = h;
        }
    }
    return height;
}
