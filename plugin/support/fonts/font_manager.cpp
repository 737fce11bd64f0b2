// Drawing one line of text: shorten it to its box, place it, then decode each glyph straight into
// a saved copy of the screen box and write that back in one go.
#include "support/fonts/font_manager.h"

#include "host/tap.h"
#include "support/fonts/font_blend.h"
#include "support/fonts/font_data.h"

namespace {

constexpr int kWorkSize = 256;
const char kDots[] = "...";

// The text being drawn, without the bytes that are no characters (they have no width, and would
// otherwise stop the shortening early and let the text run past its box).
struct Line {
    char text[kWorkSize + 4];
    int length;
};

void copyValid(Line& line, const char* text) {
    line.length = 0;
    for (const char* p = text; *p && line.length < kWorkSize - 1; ++p) {
        if (FM_isValidCharacter(static_cast<uint8_t>(*p))) {
            line.text[line.length++] = *p;
        }
    }
    line.text[line.length] = '\0';
}

uint32_t charWidth(char c, const uint8_t* font) {
    return FM_GlyphWidth(font, FM_CharToIndex(static_cast<uint8_t>(c)));
}

void dropFront(Line& line, int count) {
    for (int i = count; i <= line.length; ++i) {
        line.text[i - count] = line.text[i];
    }
    line.length -= count;
}

// Removes characters from the end (or front) until x + width + extra fits at maxX; returns the
// remaining width.
uint32_t shorten(Line& line, const uint8_t* font, int x, int maxX, uint32_t width, uint32_t extra,
                 int fromFront) {
    while (x + static_cast<int>(width + extra) > maxX && line.length > 1) {
        char c = fromFront ? line.text[0] : line.text[line.length - 1];
        uint32_t w = charWidth(c, font);
        if (w == 0) {
            break;
        }
        width -= w;
        if (fromFront) {
            dropFront(line, 1);
        } else {
            line.text[--line.length] = '\0';
        }
    }
    return width;
}

// Shortens the line as the truncation mode says; 0 when the mode cannot make it fit.
int truncateLine(Line& line, const uint8_t* font, int x, int maxX, int truncation) {
    uint32_t width = FM_GetStringWidth(line.text, font);
    if (x + static_cast<int>(width) <= maxX) {
        return 1;
    }
    uint32_t dots = FM_GetStringWidth(kDots, font);
    switch (truncation) {
    case FM_TRUNC_CUT:
        shorten(line, font, x, maxX, width, 0, 0);
        return 1;
    case FM_TRUNC_DOTS_END:
        shorten(line, font, x, maxX, width, dots, 0);
        for (const char* d = kDots; *d; ++d) {
            line.text[line.length++] = *d;
        }
        line.text[line.length] = '\0';
        return 1;
    case FM_TRUNC_DOTS_FRONT: {
        shorten(line, font, x, maxX, width, dots, 1);
        for (int i = line.length; i >= 0; --i) {
            line.text[i + 3] = line.text[i];
        }
        for (int i = 0; i < 3; ++i) {
            line.text[i] = '.';
        }
        line.length += 3;
        return 1;
    }
    default:
        return 0;
    }
}

// A region narrower than maxX clips it. The host tells a region's extent only through its pixel
// reads, so the width is found by bisection when maxX lies outside.
int regionWidth(int region, int maxX) {
    uint32_t pixel;
    if (TAP_Osd_GetPixel(region, maxX, 0, &pixel) == 0) {
        return maxX + 1;
    }
    int inside = -1, outside = maxX;
    while (outside - inside > 1) {
        int mid = inside + (outside - inside) / 2;
        if (TAP_Osd_GetPixel(region, mid, 0, &pixel) == 0) {
            inside = mid;
        } else {
            outside = mid;
        }
    }
    return inside + 1;
}

// Where and how a glyph's coverage lands in the saved box.
struct Canvas {
    uint32_t* pixels;
    int width;   // box width
    int height;  // box height
    int limit;   // first box column past maxX
    uint32_t fg; // foreground colour
    int opaque;  // background filled: blend through the table
    float factor;
    // One-entry cache for blending over what is already on the screen.
    uint8_t lastCoverage;
    uint32_t lastPixel;
    uint32_t lastResult;
};

inline void plot(Canvas& cv, uint32_t* dst, uint8_t coverage) {
    if (coverage == 255) {
        *dst = cv.fg;
    } else if (cv.opaque) {
        *dst = (cv.fg & 0xFF000000u) | FM_AlphaLUT[coverage];
    } else {
        if (coverage != cv.lastCoverage || *dst != cv.lastPixel) {
            cv.lastCoverage = coverage;
            cv.lastPixel = *dst;
            cv.lastResult = (cv.fg & 0xFF000000u) | FM_AlphaBlendRGB(coverage, cv.fg, *dst, cv.factor);
        }
        *dst = cv.lastResult;
    }
}

// Decodes one glyph at box column `column`, run by run, without a decoded copy.
void drawGlyph(Canvas& cv, const FM_Glyph& glyph, int compressed, int column) {
    const int w = static_cast<int>(glyph.width);
    const int h = static_cast<int>(glyph.height) < cv.height ? static_cast<int>(glyph.height) : cv.height;
    const int visible = cv.limit - column < w ? cv.limit - column : w; // columns before maxX
    const uint8_t* src = glyph.bitmap;
    int row = 0, col = 0;
    while (row < h) {
        uint8_t value = *src++;
        int run = 1;
        if (compressed && (value == 0 || value == 255)) {
            run = *src++;
        }
        if (value == 0) {
            col += run;
            row += col / w;
            col %= w;
            continue;
        }
        for (; run > 0 && row < h; --run) {
            if (col < visible) {
                plot(cv, cv.pixels + row * cv.width + column + col, value);
            }
            if (++col == w) {
                col = 0;
                ++row;
            }
        }
    }
}

void drawText(Canvas& cv, const Line& line, const uint8_t* font) {
    const int compressed = FM_FontCompressed(font);
    int column = 0;
    for (int i = 0; i < line.length && column < cv.limit; ++i) {
        FM_Glyph glyph = FM_GetGlyph(font, FM_CharToIndex(static_cast<uint8_t>(line.text[i])));
        if (glyph.width > 0) {
            drawGlyph(cv, glyph, compressed, column);
        }
        column += static_cast<int>(glyph.width);
    }
}

int startColumn(int x, int maxX, int width, int align) {
    if (align == FM_ALIGN_CENTER) {
        return x + (maxX - (x + width)) / 2;
    }
    if (align == FM_ALIGN_RIGHT) {
        return maxX - width;
    }
    return x;
}

} // namespace

void FM_PutString(int region, int x, int y, int maxX, const char* text, uint32_t fgColour, uint32_t bgColour,
                  const uint8_t* font, int truncation, int align) {
    FM_PutStringAA(region, x, y, maxX, text, fgColour, bgColour, font, truncation, align, 1.0f);
}

void FM_PutStringAA(int region, int x, int y, int maxX, const char* text, uint32_t fgColour,
                    uint32_t bgColour, const uint8_t* font, int truncation, int align, float factor) {
    if (text == nullptr || *text == '\0' || !FM_FontUsable(font) || maxX <= x) {
        return;
    }
    int width = regionWidth(region, maxX);
    if (width > 0 && maxX >= width) {
        maxX = width - 1;
    }

    Line line;
    copyValid(line, text);
    if (line.length == 0 || !truncateLine(line, font, x, maxX, truncation)) {
        return;
    }
    const int textWidth = static_cast<int>(FM_GetStringWidth(line.text, font));
    const int height = static_cast<int>(FM_GetStringHeight(line.text, font));
    const int left = startColumn(x, maxX, textWidth, align);

    const int opaque = (bgColour >> 24) != 0;
    if (opaque) {
        TAP_Osd_FillBox(region, x, y, maxX - x, height + 1, bgColour);
        FM_InitAlphaLUT(fgColour, bgColour, factor);
    }
    uint32_t* box = TAP_Osd_SaveBox(region, left, y, textWidth + 1, height + 1);
    if (box == nullptr) {
        return;
    }
    Canvas cv{box, textWidth + 1, height + 1, maxX + 1 - left, fgColour, opaque, factor, 0, 0, 0};
    drawText(cv, line, font);
    TAP_Osd_RestoreBox(region, left, y, textWidth + 1, height + 1, box);
    TAP_MemFree(box);
}
