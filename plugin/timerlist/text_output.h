// Text and small graphic elements that every window draws with: single-line text in the four
// built-in fonts, a word-wrapped block, key-legend elements, progress bars and the free-space bar.
// The screen update is left to the caller, except after a progress bar.
#pragma once

#include <stdint.h>

#include "host/tap.h"

// Size codes of the generic members: 0 small (12 point), 1 medium (16 point), 2 large (18 point).
// A background colour of 0 leaves the screen behind the text untouched.
void PrintLeft(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg, int sizeCode);
void PrintCenter(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                 int sizeCode);
void PrintRight(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg, int sizeCode);
void PrintLeftDot(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                  int sizeCode);

void PrintLeft12(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintLeft14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintRight12(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintRight14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintLeftDot14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintCenter14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintLeft1419(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintLeft1622(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);
void PrintLeft1926(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg);

// Word-wraps text into at most maxRows rows of the given width; returns the y below the block.
int WrapPutStr(int region, const char* text, int x, int y, int width, uint32_t fg, uint32_t bg, int maxRows,
               int sizeCode, int lineSpacing);

// Button graphic plus label on the program's region; returns where the next element starts, or
// maxX when there is no room (so the rest of a chain is skipped too).
int drawLegendElement(int x, int y, int maxX, const HostGraphic* graphic, int graphicWidth,
                      const char* label);

void DrawLine(int region, int x, int y, int length, uint32_t colour);
uint32_t DrawLineColour(int percent);
// colourMode 0: gradient along the bar; 1: one colour for the percentage; 2: as 1 over the whole
// width; above 2: the ARGB colour of every column.
void DisplayProgressBar(int region, uint32_t value, uint32_t maximum, int x, int y, int width, int height,
                        uint32_t fillColour, int frameThickness, uint32_t frameColour, uint32_t colourMode);
void DrawFreeSpaceBar();

// The free-space text for the given disk sizes in megabytes.
void FormatFreeSpace(char* buffer, uint32_t size, uint32_t freeMB, uint32_t totalMB);
