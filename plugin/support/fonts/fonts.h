// The plug-in's four built-in fonts (rendered at build time by tools/fontgen), in the layout that
// the font manager reads: a header of 574 little-endian 32-bit words, then the glyph bitmaps.
#pragma once

#include <stdint.h>

extern const uint8_t Calibri_12_FontData[]; // lines of 21 pixels
extern const uint8_t Calibri_14_FontData[]; // 23
extern const uint8_t Calibri_16_FontData[]; // 24
extern const uint8_t Calibri_18_FontData[]; // 28
