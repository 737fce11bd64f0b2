// Reading the font layout: header words and glyph bitmaps, byte by byte (no unaligned loads).
#pragma once

#include <stdint.h>

struct FM_Glyph {
    uint32_t width;
    uint32_t height;
    const uint8_t* bitmap; // run-length coded when the font says so
};

// 1 when the font has glyphs (non-null, word 0 non-zero).
int FM_FontUsable(const uint8_t* font);
int FM_FontCompressed(const uint8_t* font);
uint32_t FM_GlyphWidth(const uint8_t* font, int index);
FM_Glyph FM_GetGlyph(const uint8_t* font, int index);
