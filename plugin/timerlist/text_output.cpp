/*
 * Single-line printing goes through printText, which fills a background strip and hands the text
 * to the font manager. The size-code functions look up the font and strip in kSizeCodes, and the
 * fixed-font functions pass them directly. WrapPutStr cuts text into rows with nextRowLength,
 * which estimates a row from the average character width, corrects it by measuring, then backs up
 * to a blank or hyphen, and prints each row with PrintLeft. The bar functions colour one column at
 * a time with DrawLineColour and frame the result.
 */
#include "timerlist/text_output.h"

#include <ctype.h>
#include <string.h>

#include "config/config.h"
#include "core/frame.h"
#include "core/runtime.h"
#include "support/fonts/font_manager.h"

namespace {

// What a size code stands for: font, height of the background strip, and the line height and
// average character width that word wrapping works with.
struct SizeCode {
    const uint8_t* font;
    int strip;
    int wrapLine;
    int wrapAverage;
};

const SizeCode kSizeCodes[] = {
    {Calibri_12_FontData, 21, 19, 6},
    {Calibri_16_FontData, 24, 22, 8},
    {Calibri_18_FontData, 28, 26, 10},
};

// Codes outside 0 to 2 give null, and the print functions then draw nothing.
const SizeCode* sizeCode(int code) {
    if (code < 0 || code > 2) {
        return nullptr;
    }
    return &kSizeCodes[code];
}

// The strip starts one pixel above the text; a strip of 0 draws none.
void printText(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
               const uint8_t* font, int strip, int truncation, int align) {
    if (bg != 0 && strip > 0) {
        // The strip is maxX - x wide and runs from y - 1 down for strip pixels, covering any
        // earlier text on that line.
        TAP_Osd_FillBox(region, x, y - 1, maxX - x, strip, bg);
    }
    FM_PutString(region, x, y, maxX, text, fg, bg, font, truncation, align);
}

void printCoded(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg, int code,
                int truncation, int align) {
    const SizeCode* size = sizeCode(code);
    if (size == nullptr) {
        return;
    }
    printText(region, x, y, maxX, text, fg, bg, size->font, size->strip, truncation, align);
}

} // namespace

void PrintLeft(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg, int sizeCode) {
    printCoded(region, x, y, maxX, text, fg, bg, sizeCode, FM_TRUNC_CUT, FM_ALIGN_LEFT);
}

void PrintCenter(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                 int sizeCode) {
    printCoded(region, x, y, maxX, text, fg, bg, sizeCode, FM_TRUNC_CUT, FM_ALIGN_CENTER);
}

void PrintRight(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                int sizeCode) {
    printCoded(region, x, y, maxX, text, fg, bg, sizeCode, FM_TRUNC_CUT, FM_ALIGN_RIGHT);
}

void PrintLeftDot(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                  int sizeCode) {
    printCoded(region, x, y, maxX, text, fg, bg, sizeCode, FM_TRUNC_DOTS_END, FM_ALIGN_LEFT);
}

void PrintLeft12(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_12_FontData, 21, FM_TRUNC_CUT, FM_ALIGN_LEFT);
}

void PrintLeft14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_14_FontData, 23, FM_TRUNC_CUT, FM_ALIGN_LEFT);
}

void PrintRight12(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_12_FontData, 21, FM_TRUNC_CUT, FM_ALIGN_RIGHT);
}

void PrintRight14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_14_FontData, 23, FM_TRUNC_CUT, FM_ALIGN_RIGHT);
}

void PrintLeftDot14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_14_FontData, 23, FM_TRUNC_DOTS_END, FM_ALIGN_LEFT);
}

// Passes the background to the font manager but fills no strip of its own.
void PrintCenter14(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    printText(region, x, y, maxX, text, fg, bg, Calibri_14_FontData, 0, FM_TRUNC_CUT, FM_ALIGN_CENTER);
}

void PrintLeft1419(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    PrintLeft(region, x, y, maxX, text, fg, bg, 0);
}

void PrintLeft1622(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    PrintLeft(region, x, y, maxX, text, fg, bg, 1);
}

void PrintLeft1926(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg) {
    PrintLeft(region, x, y, maxX, text, fg, bg, 2);
}

// ---- Word wrap ----------------------------------------------------------------------------------

namespace {

constexpr int kRowSize = 256;

// Holds a copy of at most 255 characters of the rest plus its terminator; longer text is measured
// only within that copy.
struct Row {
    char text[kRowSize];
    int length;
};

int rowWidth(Row& row, int length, const uint8_t* font) {
    // The row is cut at length only while it is measured, and the saved character is put back so
    // the row can grow again.
    char saved = row.text[length];
    row.text[length] = '\0';
    int width = static_cast<int>(FM_GetStringWidth(row.text, font));
    row.text[length] = saved;
    return width;
}

int isBreak(char c) {
    return c == '-' || isspace(static_cast<unsigned char>(c));
}

// Length of the next row of `rest`; sets *last when the row takes the whole rest.
int nextRowLength(Row& row, const char* rest, int restLength, int width, const SizeCode& size, int* last) {
    // usable leaves one average character of slack, so a row stops growing before it reaches the
    // full width. Example: width 300 with size code 0 gives an estimate of 50 characters and a
    // usable width of 294.
    const int usable = width - size.wrapAverage;
    int n = width / size.wrapAverage;
    if (n > restLength) {
        n = restLength;
    }
    // The estimate is capped at 99 characters and kept at 1 or more, so every row takes at least
    // one character and the loop in WrapPutStr always moves on.
    if (n > 99) {
        n = 99;
    }
    if (n < 1) {
        n = 1;
    }
    const int room = restLength < kRowSize - 1 ? restLength : kRowSize - 1;
    memcpy(row.text, rest, static_cast<size_t>(room));
    row.text[room] = '\0';

    // Shrinks by 4 characters at a time, or by 1 below 5 characters, until the row fits the width.
    while (n > 1 && rowWidth(row, n, size.font) > width) {
        n -= n >= 5 ? 4 : 1;
    }
    if (rowWidth(row, n, size.font) < usable) {
        // Grows one character at a time while the row is narrower than usable; room keeps it
        // within the copied text.
        while (n < room && rowWidth(row, n, size.font) < usable) {
            ++n;
        }
        // Only when growing has taken the whole rest is the row marked last and left unbroken.
        if (n == restLength) {
            *last = 1;
            return n;
        }
    }
    // Break after the last blank or hyphen; a word with neither is broken where the row is full.
    for (int i = n - 1; i >= 0; --i) {
        if (isBreak(row.text[i])) {
            return i + 1;
        }
    }
    // A row with no blank or hyphen shrinks until it fits the width, keeping at least one
    // character.
    while (n > 1 && rowWidth(row, n, size.font) > width) {
        --n;
    }
    return n;
}

} // namespace

int WrapPutStr(int region, const char* text, int x, int y, int width, uint32_t fg, uint32_t bg, int maxRows,
               int sizeCode, int lineSpacing) {
    const SizeCode* size = ::sizeCode(sizeCode);
    // Empty text, an unknown size code, maxRows below 1 or a width of 0 or less draws nothing and
    // returns y unchanged.
    if (text == nullptr || *text == '\0' || size == nullptr || maxRows < 1 || width <= 0) {
        return y;
    }
    // Example: size code 1 with a line spacing of 2 gives a pitch of 24, so three rows drawn from
    // y 100 return 172.
    const int pitch = size->wrapLine + lineSpacing;
    int remaining = static_cast<int>(strlen(text));
    int rowY = y;
    Row row;
    for (int rows = 0; remaining > 0 && rows < maxRows; ++rows) {
        int last = 0;
        int n = nextRowLength(row, text, remaining, width, *size, &last);
        // Ends the copy at the row length; PrintLeft cuts anything still wider than the width.
        row.text[n] = '\0';
        PrintLeft(region, x, rowY, x + width, row.text, fg, bg, sizeCode);
        rowY += pitch;
        text += n;
        remaining -= n;
        if (last) {
            break;
        }
    }
    // Any text left after maxRows rows is not drawn.
    return rowY;
}

// ---- Legend, lines and bars ---------------------------------------------------------------------

int drawLegendElement(int x, int y, int maxX, const HostGraphic* graphic, int graphicWidth,
                      const char* label) {
    // An element needs room for its graphic plus at least 20 pixels for the label.
    if (x + graphicWidth + 20 > maxX) {
        return maxX;
    }
    if (graphic != nullptr) {
        TAP_Osd_PutGd(rgn, x, y, graphic, 1);
    }
    PrintLeft(rgn, x + graphicWidth + 2, y - 1, maxX, label, 0xffc0c0c0, 0xff101010, 0);
    // The next element starts 7 pixels past the graphic and label: 2 before the label and 5 after
    // it.
    return x + graphicWidth + static_cast<int>(FM_GetStringWidth(label, Calibri_12_FontData)) + 7;
}

void DrawLine(int region, int x, int y, int length, uint32_t colour) {
    // Draws downwards: length pixels at x, from y to y + length - 1.
    for (int i = 0; i < length; ++i) {
        TAP_Osd_PutPixel(region, x, y + i, colour);
    }
}

// Green (0, 200, 0) at 0 through yellow (200, 200, 0) at 50 to red (200, 0, 0) at 100.
uint32_t DrawLineColour(int percent) {
    if (percent < 0) {
        percent = 0;
    }
    if (percent > 100) {
        percent = 100;
    }
    // Example: 25 percent gives red 100 and green 200; 75 percent gives red 200 and green 100.
    uint32_t red = percent < 50 ? static_cast<uint32_t>(percent * 200 / 50) : 200;
    uint32_t green = percent <= 50 ? 200 : static_cast<uint32_t>(200 - (percent - 50) * 200 / 50);
    return 0xff000000u | red << 16 | green << 8;
}

void DisplayProgressBar(int region, uint32_t value, uint32_t maximum, int x, int y, int width, int height,
                        uint32_t fillColour, int frameThickness, uint32_t frameColour, uint32_t colourMode) {
    if (maximum == 0) {
        maximum = 1;
    }
    if (value > maximum) {
        value = maximum;
    }
    // Worked in 64 bits so that value * 100 cannot overflow. Example: 750 of 1000 on a bar 200
    // wide with a frame of 1 gives 75 percent and 150 filled pixels, of which 148 columns are
    // drawn starting at x + 1.
    const int percent = static_cast<int>(uint64_t{value} * 100 / maximum);
    const int filled =
        colourMode == 2 ? width : static_cast<int>(static_cast<int64_t>(width) * value / maximum);

    TAP_Osd_FillBox(region, x, y, width, height, fillColour);
    for (int i = 0; i < filled - 2 * frameThickness; ++i) {
        uint32_t colour = colourMode;
        if (colourMode == 0) {
            // The gradient is measured against the full width, so a half-filled bar ends at
            // yellow.
            colour = DrawLineColour(width > 0 ? i * 100 / width : 0);
        } else if (colourMode <= 2) {
            colour = DrawLineColour(percent);
        }
        DrawLine(region, x + frameThickness + i, y, height, colour);
    }
    // The frame is drawn last, over the ends of the fill.
    TAP_Osd_DrawRectangle(region, x, y, width, height, frameThickness, frameColour);
    RequestFrame();
}

// Recording time assumes 2900 MB an hour. The tenths of a gigabyte are worked out in integers:
// the same digit as truncating free / 102.4 - whole gigabytes * 10 in double precision (1536 MB
// shows 1.5 GB either way), without floating point in the plug-in.
void FormatFreeSpace(char* buffer, uint32_t size, uint32_t freeMB, uint32_t totalMB) {
    const uint32_t percent = totalMB ? static_cast<uint32_t>(uint64_t{freeMB} * 100 / totalMB) : 0;
    const uint32_t hours = freeMB / 2900;
    // Total recording minutes at 48.33 MB a minute, less the whole hours. Example: 10000 MB free
    // of 50000 gives 20 percent, 9.7 GB, 3 hours and 206 - 180 = 26 minutes.
    const uint32_t minutes = static_cast<uint32_t>(uint64_t{freeMB} * 100 / 4833 - uint64_t{hours} * 60);
    const uint32_t tenths = static_cast<uint32_t>(uint64_t{freeMB} * 10 / 1024 % 10);
    TAP_SPrint(buffer, size, "%2d%%  %d.%d GB Remaining: %01d hr %01d min", static_cast<int>(percent),
               static_cast<int>(freeMB / 1024), static_cast<int>(tenths), static_cast<int>(hours),
               static_cast<int>(minutes));
}

void DrawFreeSpaceBar() {
    const uint32_t freeMB = TAP_Hdd_FreeSize();
    const uint32_t totalMB = TAP_Hdd_TotalSize();
    // A free size above the total counts as nothing used rather than wrapping round.
    const uint32_t used = totalMB > freeMB ? totalMB - freeMB : 0;
    // Draws a gradient bar 200 by 16 pixels; its text starts 5 pixels to the right of it.
    DisplayProgressBar(rgn, used, totalMB, config.leftEdge, config.topMargin + 504, 200, 16, 0xff101010, 1,
                       0xffffffff, 0);
    char text[80];
    FormatFreeSpace(text, sizeof text, freeMB, totalMB);
    PrintLeft12(rgn, config.leftEdge + 205, config.topMargin + 502, 614, text, 0xffc0c0c0, 0xff101010);
}
