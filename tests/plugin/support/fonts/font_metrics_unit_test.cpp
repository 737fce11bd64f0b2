// The built-in fonts measured against FreeType's own advances for Carlito at the same sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "freetype_face.h"
#include "support/fonts/font_manager.h"

namespace {

class FontMetrics : public testing::TestWithParam<BuiltInFont> {};

std::string oneChar(int byte) {
    return std::string(1, static_cast<char>(byte));
}

// Compares each valid byte drawn alone with FreeType's unhinted advance at the font's pixel size.
TEST_P(FontMetrics, EveryGlyphIsWithinAPixelOfTheUnhintedAdvance) {
    const BuiltInFont& font = GetParam();
    FreeTypeFace reference(font.pixelSize);
    ASSERT_TRUE(reference.ok());
    for (int byte = 0; byte < 256; ++byte) {
        if (!FM_isValidCharacter(static_cast<uint8_t>(byte)))
            continue;
        double expected = reference.linearAdvance(static_cast<uint8_t>(byte));
        int width = static_cast<int>(FM_GetStringWidth(oneChar(byte).c_str(), font.data));
        EXPECT_LE(std::fabs(width - expected), 1.0) << font.name << " byte " << byte;
    }
}

// Rounding can add up across a string, so the tolerance is one pixel per glyph: "May" may differ
// by up to 3 px.
TEST_P(FontMetrics, StringWidthsAgreeWithFreeTypeWithinAPixelPerGlyph) {
    const BuiltInFont& font = GetParam();
    FreeTypeFace reference(font.pixelSize);
    ASSERT_TRUE(reference.ok());
    const char* texts[] = {"May",
                           "Wednesday 24 December 2025",
                           "The Bill: Series 12 (Part 3 of 4)",
                           "Gr\xFC\xDF"
                           "e aus K\xF6ln \xE0 la carte",
                           "WWWWWWWWWW",
                           "iiiiiiiiii",
                           "1234567890:-/"};
    for (const char* text : texts) {
        double expected = 0;
        int glyphs = 0;
        for (const char* p = text; *p; ++p, ++glyphs)
            expected += reference.linearAdvance(static_cast<uint8_t>(*p));
        double width = FM_GetStringWidth(text, font.data);
        EXPECT_LE(std::fabs(width - expected), glyphs) << font.name << " \"" << text << "\"";
    }
}

TEST_P(FontMetrics, EveryGlyphIsAsHighAsTheFontsLine) {
    const BuiltInFont& font = GetParam();
    FreeTypeFace reference(font.pixelSize);
    ASSERT_TRUE(reference.ok());
    // The line height FreeType gives for the pixel size must match the table, for example 21 for
    // pixel size 17.
    EXPECT_EQ(reference.lineHeight(), font.lineHeight);
    // Strings of any glyphs measure the full line height, not the height of their ink.
    EXPECT_EQ(FM_GetStringHeight("Ag", font.data), static_cast<uint32_t>(font.lineHeight));
    EXPECT_EQ(FM_GetStringHeight("\xC4_", font.data), static_cast<uint32_t>(font.lineHeight));
}

// One instance per built-in font, named after it.
INSTANTIATE_TEST_SUITE_P(BuiltIn, FontMetrics, testing::ValuesIn(kBuiltInFonts),
                         [](const testing::TestParamInfo<BuiltInFont>& info) {
                             return std::string(info.param.name);
                         });

// Bytes that are no characters are skipped; no font, no text and an empty font measure 0.
TEST(FontMeasuring, SkipsInvalidBytesAndRejectsMissingInput) {
    const uint8_t* font = Calibri_12_FontData;
    // Strings made only of invalid bytes measure 0 in both width and height.
    EXPECT_EQ(FM_GetStringWidth("\x01\x1F\x7F\x80\x9F", font), 0u);
    EXPECT_EQ(FM_GetStringHeight("\x01\x7F\x9F", font), 0u);
    // The literal is split so that the hex escape stops before B.
    EXPECT_EQ(FM_GetStringWidth("A\x05"
                                "B\x90",
                                font),
              FM_GetStringWidth("AB", font));
    EXPECT_EQ(FM_GetStringWidth(nullptr, font), 0u);
    EXPECT_EQ(FM_GetStringWidth("", font), 0u);
    EXPECT_EQ(FM_GetStringWidth("abc", nullptr), 0u);
    const uint8_t emptyFont[4 * 574] = {};
    EXPECT_EQ(FM_GetStringWidth("abc", emptyFont), 0u);
    EXPECT_EQ(FM_GetStringHeight("abc", emptyFont), 0u);
}

// The no-break space and soft hyphen look like their plain twins.
TEST(FontMeasuring, NoBreakSpaceAndSoftHyphenMatchTheirTwins) {
    for (const BuiltInFont& font : kBuiltInFonts) {
        EXPECT_EQ(FM_GetStringWidth("\xA0", font.data), FM_GetStringWidth(" ", font.data)) << font.name;
        EXPECT_EQ(FM_GetStringWidth("\xAD", font.data), FM_GetStringWidth("-", font.data)) << font.name;
    }
}

} // namespace
