// Anti-aliased bitmap text: measuring strings and drawing them into a screen region with clipping,
// truncation marks, alignment and blending of each glyph's 8-bit coverage.
//
// A font is a block of bytes: 574 little-endian words (word 0 locates the glyph bitmaps, counted
// in bytes from the font's start, 0 for an empty font; then width, height and bitmap offset of
// each of the 191 glyphs; glyph 0's offset slot, always 0 in fact, flags run-length coding), then
// the bitmaps.
#pragma once

#include <stdint.h>

#include "support/fonts/fonts.h"

enum FM_Truncation { FM_TRUNC_CUT = 0, FM_TRUNC_DOTS_END = 1, FM_TRUNC_DOTS_FRONT = 2 };
enum FM_Align { FM_ALIGN_LEFT = 0, FM_ALIGN_CENTER = 1, FM_ALIGN_RIGHT = 2 };

// Bytes 32-126 and 160-255 are characters; every other byte is skipped.
int FM_isValidCharacter(uint8_t c);
int FM_CharToIndex(uint8_t c); // glyph index of a valid character

uint32_t FM_GetStringWidth(const char* text, const uint8_t* font);
uint32_t FM_GetStringHeight(const char* text, const uint8_t* font);

// Draws one line between x and maxX (never beyond maxX). A background whose alpha byte is 0
// leaves the screen behind the text as it is and blends the glyph edges into it.
void FM_PutString(int region, int x, int y, int maxX, const char* text, uint32_t fgColour, uint32_t bgColour,
                  const uint8_t* font, int truncation, int align);
void FM_PutStringAA(int region, int x, int y, int maxX, const char* text, uint32_t fgColour,
                    uint32_t bgColour, const uint8_t* font, int truncation, int align, float factor);

uint8_t FM_AlphaBlend(uint8_t coverage, uint8_t fg, uint8_t bg, float factor);
uint32_t FM_AlphaBlendRGB(uint8_t coverage, uint32_t fgColour, uint32_t bgColour, float factor);
void FM_InitAlphaLUT(uint32_t fgColour, uint32_t bgColour, float factor);
