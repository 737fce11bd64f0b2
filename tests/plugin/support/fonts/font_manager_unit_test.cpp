// Drawing with the font manager on the simulated recorder's screen.
#include <gtest/gtest.h>

#include <string>

#include "golden_image.h"
#include "screen/screen.h"
#include "screen_fixture.h"
#include "support/fonts/font_manager.h"

namespace {

constexpr uint32_t kDark = 0xFF101010;
constexpr uint32_t kWhite = 0xFFFFFFFF;

using FontManager = ScreenTest;

// Wider than every box below, so each truncation mode has to act.
const char kLong[] = "Grand Designs: The Streets, Cornwall Revisited (Series 19)";

// The longest prefix that leaves room for the dots before maxX, as a person would cut it.
std::string cutWithDots(const char* text, int x, int maxX, const uint8_t* font) {
    // Drops characters from the end until x plus the prefix width plus the width of "..." is no
    // more than maxX. It always keeps at least one character.
    std::string prefix = text;
    const int dots = static_cast<int>(FM_GetStringWidth("...", font));
    while (prefix.size() > 1 && x + static_cast<int>(FM_GetStringWidth(prefix.c_str(), font)) + dots > maxX) {
        prefix.pop_back();
    }
    return prefix + "...";
}

TEST_F(FontManager, RightAlignedTextThatIsTooWideEndsInDotsAtOrBeforeMaxX) {
    clear(kDark);
    const int x = 100, y = 40, maxX = 300;
    FM_PutString(region(), x, y, maxX, kLong, kWhite, 0, Calibri_14_FontData, FM_TRUNC_DOTS_END,
                 FM_ALIGN_RIGHT);
    // Measures the ink across the full width so that text drawn left of x or right of maxX is
    // caught.
    Ink ink = inkBox(kDark, 0, y, OSD_WIDTH - 1, y + 24);
    ASSERT_TRUE(ink.any());
    EXPECT_LE(ink.right, maxX);
    EXPECT_GE(ink.left, x);

    // The same pixels as the shortened text with its dots drawn without truncation.
    const std::string expected = cutWithDots(kLong, x, maxX, Calibri_14_FontData);
    // The shortened text fits, so FM_TRUNC_CUT draws it whole, 100 px lower, as the reference.
    FM_PutString(region(), x, y + 100, maxX, expected.c_str(), kWhite, 0, Calibri_14_FontData, FM_TRUNC_CUT,
                 FM_ALIGN_RIGHT);
    // 24 rows are the 14-pt line height of 23 plus one.
    for (int row = 0; row < 24; ++row) {
        for (int col = x; col <= maxX; ++col)
            ASSERT_EQ(pixel(col, y + row), pixel(col, y + 100 + row)) << col;
    }
}

TEST_F(FontManager, TruncationModesKeepTheTextInsideItsBox) {
    struct Case {
        int truncation;
        int align;
    };
    // Every pairing of truncation 0–2 with alignment 0–2 (left, centre, right).
    const Case cases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (const Case& c : cases) {
        clear(kDark);
        FM_PutString(region(), 50, 10, 250, kLong, kWhite, 0, Calibri_16_FontData, c.truncation, c.align);
        Ink ink = inkBox(kDark, 0, 0, OSD_WIDTH - 1, 40);
        ASSERT_TRUE(ink.any()) << c.truncation << "/" << c.align;
        EXPECT_GE(ink.left, 50) << c.truncation << "/" << c.align;
        EXPECT_LE(ink.right, 250) << c.truncation << "/" << c.align;
    }
}

// Like cutWithDots, but it drops characters from the front and puts the dots before the text.
std::string cutFrontWithDots(const char* text, int x, int maxX, const uint8_t* font) {
    std::string suffix = text;
    const int dots = static_cast<int>(FM_GetStringWidth("...", font));
    while (suffix.size() > 1 && x + static_cast<int>(FM_GetStringWidth(suffix.c_str(), font)) + dots > maxX) {
        suffix.erase(0, 1);
    }
    return "..." + suffix;
}

// Each mode draws the same pixels as its shortened text drawn without truncation.
TEST_F(FontManager, TruncatedTextLooksLikeItsShortenedForm) {
    struct Case {
        int truncation;
        std::string (*shorten)(const char*, int, int, const uint8_t*);
    };
    const Case cases[] = {{FM_TRUNC_DOTS_END, cutWithDots}, {FM_TRUNC_DOTS_FRONT, cutFrontWithDots}};
    for (const Case& c : cases) {
        clear(kDark);
        FM_PutString(region(), 50, 10, 250, kLong, kWhite, 0, Calibri_12_FontData, c.truncation,
                     FM_ALIGN_LEFT);
        const std::string expected = c.shorten(kLong, 50, 250, Calibri_12_FontData);
        FM_PutString(region(), 50, 60, 250, expected.c_str(), kWhite, 0, Calibri_12_FontData, FM_TRUNC_CUT,
                     FM_ALIGN_LEFT);
        // 22 rows are the 12-pt line height of 21 plus one, the height of a drawn box.
        for (int row = 0; row < 22; ++row) {
            for (int col = 50; col <= 250; ++col) {
                ASSERT_EQ(pixel(col, 10 + row), pixel(col, 60 + row))
                    << "mode " << c.truncation << " x " << col;
            }
        }
    }
}

TEST_F(FontManager, OtherTruncationModesDrawNothingWhenTheTextDoesNotFit) {
    clear(kDark);
    // Mode 3 is none of the three modes: text that does not fit draws nothing at all, not even its
    // opaque background.
    FM_PutString(region(), 50, 10, 150, kLong, kWhite, 0xFF303030, Calibri_12_FontData, 3, FM_ALIGN_LEFT);
    EXPECT_FALSE(inkBox(kDark, 0, 0, 300, 40).any());
    // The same mode draws text that fits.
    FM_PutString(region(), 50, 10, 650, "Fits", kWhite, 0, Calibri_12_FontData, 3, FM_ALIGN_LEFT);
    EXPECT_TRUE(inkBox(kDark, 0, 0, 700, 40).any());
}

TEST_F(FontManager, InvalidCharactersAreSkippedAndAloneDrawNothing) {
    clear(kDark);
    // With only invalid bytes, not even the opaque 0xFF303030 background is drawn.
    FM_PutString(region(), 50, 10, 400, "\x01\x7F\x85\x9F", kWhite, 0xFF303030, Calibri_12_FontData, 0, 0);
    EXPECT_FALSE(inkBox(kDark, 0, 0, 450, 40).any());

    // The literal is split so that the hex escapes stop before B and C, which are also hex digits.
    FM_PutString(region(), 50, 10, 400,
                 "A\x01"
                 "B\x90"
                 "C",
                 kWhite, 0, Calibri_12_FontData, 0, 0);
    FM_PutString(region(), 50, 60, 400, "ABC", kWhite, 0, Calibri_12_FontData, 0, 0);
    for (int row = 0; row < 22; ++row) {
        for (int col = 50; col < 100; ++col)
            ASSERT_EQ(pixel(col, 10 + row), pixel(col, 60 + row));
    }
}

// A long string of invalid bytes must not stop the shortening and let the text run past maxX.
TEST_F(FontManager, InvalidCharactersDoNotStopTruncation) {
    clear(kDark);
    // Three invalid bytes at the end; shortening must still trim the real characters until the
    // text fits.
    std::string text = std::string(kLong) + "\x01\x02\x03";
    FM_PutString(region(), 50, 10, 200, text.c_str(), kWhite, 0, Calibri_12_FontData, FM_TRUNC_DOTS_END, 0);
    EXPECT_LE(inkBox(kDark, 0, 0, OSD_WIDTH - 1, 40).right, 200);
}

TEST_F(FontManager, TransparentBackgroundBlendsWithTheBarUnderneath) {
    clear(0);
    const uint32_t bar = 0xFF0000C0;
    // A blue bar covering x 40–339 and y 10–39 lies under the text, whose background 0 leaves it
    // visible.
    TAP_Osd_FillBox(region(), 40, 10, 300, 30, bar);
    FM_PutString(region(), 50, 12, 330, "Blended edges 0123", kWhite, 0, Calibri_18_FontData, 0, 0);
    int edges = 0;
    for (int y = 12; y < 40; ++y) {
        for (int x = 50; x < 330; ++x) {
            uint32_t p = pixel(x, y);
            uint32_t r = (p >> 16) & 0xFF, b = p & 0xFF;
            // Only the anti-aliased edge pixels are checked; pure bar and pure white are skipped.
            if (p == bar || p == kWhite)
                continue;
            ++edges;
            // Over black the blue would be as low as the red; over the bar it stays near 0xC0.
            ASSERT_GE(b, 0xBEu) << x << "," << y << " " << std::hex << p;
            ASSERT_LT(r, 0xFFu);
        }
    }
    // More than 50 edge pixels show that the checks above actually ran on blended pixels.
    EXPECT_GT(edges, 50);
}

TEST_F(FontManager, OpaqueBackgroundFillsTheBoxAndBlendsWithIt) {
    clear(0);
    const uint32_t bg = 0xFF203040;
    FM_PutString(region(), 100, 100, 300, "Opaque", kWhite, bg, Calibri_16_FontData, 0, 0);
    EXPECT_EQ(pixel(100, 100), bg);
    EXPECT_EQ(pixel(299, 124), bg); // x to maxX, height + 1 rows
    // The fill stops before maxX and after lineHeight + 1 rows.
    EXPECT_EQ(pixel(300, 100), 0u);
    EXPECT_EQ(pixel(100, 125), 0u);
    for (int y = 100; y < 125; ++y) {
        for (int x = 100; x < 300; ++x) {
            uint32_t p = pixel(x, y);
            if (p == bg || p == kWhite)
                continue;
            uint8_t g = (p >> 8) & 0xFF;
            // Each channel lies between the background's and white.
            ASSERT_GE(g, 0x2F) << x << "," << y;
        }
    }
}

TEST_F(FontManager, ARegionNarrowerThanMaxXClipsTheText) {
    // The region is 120 px wide while maxX is 600, so right alignment is measured against maxX and
    // the region clips the drawing.
    int small = TAP_Osd_Create(0, 0, 120, 40, 0, 0);
    ASSERT_GE(small, 0);
    TAP_Osd_FillBox(small, 0, 0, 120, 40, kDark);
    FM_PutString(small, 10, 5, 600, kLong, kWhite, 0, Calibri_12_FontData, FM_TRUNC_DOTS_END, FM_ALIGN_RIGHT);
    uint32_t p = 0;
    int inked = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 40; ++y)
            inked += TAP_Osd_GetPixel(small, x, y, &p) == 0 && p != kDark;
    }
    EXPECT_GT(inked, 50); // right-aligned against the region's edge, so visible
    TAP_Osd_Delete(small);
}

TEST(FontBlend, ComponentsFollowCoverageAndFactor) {
    struct Case {
        uint8_t coverage, fg, bg;
        float factor;
        uint8_t expected;
    };
    // Coverage 0 gives the background and 255 the foreground. Factor 3 saturates at 255. Coverage
    // 64 of equal colours 100 gives 99, one below both.
    const Case cases[] = {
        {0, 200, 10, 1.0f, 10},   {255, 200, 10, 1.0f, 200}, {128, 255, 0, 1.0f, 127},
        {128, 0, 255, 1.0f, 126}, {128, 255, 0, 3.0f, 255},  {64, 100, 100, 1.0f, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FM_AlphaBlend(c.coverage, c.fg, c.bg, c.factor), c.expected)
            << int(c.coverage) << " " << int(c.fg) << " " << int(c.bg) << " " << c.factor;
    }
    // Blended channel by channel: FF with 00 gives 7F, 80 with 00 gives 40, 00 with FF gives 7E.
    // The result has no alpha byte.
    EXPECT_EQ(FM_AlphaBlendRGB(128, 0xFFFF8000, 0xFF0000FF, 1.0f), 0x7F407Eu);
}

// Texts in the four fonts with every alignment and truncation mode, over an opaque background
// (top half) and with a transparent one over coloured bands (bottom half).
TEST_F(FontManager, GoldenFontsAlignmentsAndTruncation) {
    clear(kDark);
    const uint8_t* fonts[] = {Calibri_12_FontData, Calibri_14_FontData, Calibri_16_FontData,
                              Calibri_18_FontData};
    const char* labels[] = {"Left", "Centre", "Right"};
    const int boxX[] = {20, 253, 486};
    const int boxW = 214;
    for (int half = 0; half < 2; ++half) {
        // The top half uses an opaque slate background; the bottom half starts at y 296 with
        // background 0, so the text blends with the bands.
        const int top = half == 0 ? 8 : 296;
        const uint32_t bg = half == 0 ? 0xFF2A3446 : 0;
        for (int f = 0; f < 4; ++f) {
            const int y = top + 66 * f;
            if (half == 1) {
                // A blue band behind the label line and a green band behind the truncation line.
                TAP_Osd_FillBox(region(), 0, y - 3, OSD_WIDTH, 31, 0xFF1F5FAF);
                TAP_Osd_FillBox(region(), 0, y + 28, OSD_WIDTH, 31, 0xFF2E7B3A);
            }
            for (int a = 0; a < 3; ++a) {
                char text[48];
                snprintf(text, sizeof text, "%s %d pt", labels[a], 12 + 2 * f);
                // The label line uses alignment a with truncation 0.
                FM_PutString(region(), boxX[a], y, boxX[a] + boxW, text, 0xFFFAFAFA, bg, fonts[f], 0, a);
                snprintf(text, sizeof text, "Mode %d cuts a text too long \xE4\xF6\xFC", a);
                // The truncation line uses mode a with left alignment, in yellow.
                FM_PutString(region(), boxX[a], y + 30, boxX[a] + boxW, text, 0xFFFFFF00, bg, fonts[f], a, 0);
            }
        }
    }
    EXPECT_TRUE(MatchesGolden(screen(), "fonts_alignment_truncation"));
}

} // namespace
