// The mini-EPG view's timer panel and legend, and the word wrap its texts use.
#pragma once

#include <stdint.h>

void epgDisplayTimer();
void epgDrawLegend();
const char* epgGetTimerFrequencyName(int mode);
// Breaks text into lines no wider than width pixels in the font; the lines stay in wordWrapLines.
int wordWrap(const char* text, int width, const uint8_t* font);
enum { WRAP_MAX_LINES = 50, WRAP_LINE_SIZE = 256 };
extern char wordWrapLines[WRAP_MAX_LINES][WRAP_LINE_SIZE];
