// Text primitives, word wrap, legends and bars on the simulated recorder's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "config/config.h"
#include "golden_image.h"
#include "screen/screen.h"
#include "screen_fixture.h"
#include "support/fonts/font_manager.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

// The background used by most screen tests and the near-white text colour.
constexpr uint32_t kDark = 0xFF101010;
constexpr uint32_t kText = 0xFFFAFAFA;

using TextOutput = ScreenTest;

// The strip starts one pixel above y; the font manager's own box (line height + 1 rows from y)
// reaches a little further down.
TEST_F(TextOutput, BackgroundStripStartsOnePixelAboveTheText) {
    // line is the expected height of the ink below y for each size code, which varies with the
    // font size.
    struct Case {
        int sizeCode;
        int line;
    };
    for (Case c : {Case{0, 21}, Case{1, 24}, Case{2, 28}}) {
        clear(0);
        // The fourth argument acts as the right edge: with 100 and 300 the strip covers x
        // 100..299. The colour 0xFF2040A0 is the background strip.
        PrintLeft(region(), 100, 50, 300, "Strip", kText, 0xFF2040A0, c.sizeCode);
        // Returns the bounding box of every pixel in 0,0,400,120 that differs from colour 0.
        Ink ink = inkBox(0, 0, 0, 400, 120);
        EXPECT_EQ(ink.top, 49) << c.sizeCode;
        EXPECT_EQ(ink.bottom, 50 + c.line) << c.sizeCode;
        EXPECT_EQ(ink.left, 100);
        EXPECT_EQ(ink.right, 299);
    }
}

TEST_F(TextOutput, NoBackgroundLeavesTheScreenBehindTheTextUntouched) {
    clear(0xFF405060);
    // A background of 0 means no strip, so only the glyphs change pixels, and they lie strictly
    // inside 100..299.
    PrintCenter(region(), 100, 50, 300, "On top", kText, 0, 1);
    Ink ink = inkBox(0xFF405060, 0, 0, 400, 120);
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.left, 100);
    EXPECT_LT(ink.right, 299);
    // The top-left corner of the text area keeps the cleared colour, which proves that no strip
    // was filled.
    EXPECT_EQ(pixel(100, 50), 0xFF405060u);
}

TEST_F(TextOutput, UnknownSizeCodeDrawsNothing) {
    clear(kDark);
    // Only size codes 0..2 draw; -1, 3 and 7 draw nothing, and WrapPutStr then returns y (50)
    // unchanged.
    for (int code : {-1, 3, 7}) {
        PrintLeft(region(), 100, 50, 300, "Nothing", kText, 0xFF2040A0, code);
        PrintLeftDot(region(), 100, 50, 300, "Nothing", kText, 0xFF2040A0, code);
        EXPECT_EQ(WrapPutStr(region(), "Nothing", 100, 50, 200, kText, 0xFF2040A0, 3, code, 0), 50);
    }
    EXPECT_FALSE(inkBox(kDark, 0, 0, 400, 120).any());
}

// The fixed-font members use their own font; all but PrintCenter14 fill a strip from y - 1.
TEST_F(TextOutput, FixedFontMembersUseTheirFontAndStrip) {
    struct Case {
        // The fixed-font members take no size code, only the region, position, right edge, text
        // and two colours.
        void (*print)(int, int, int, int, const char*, uint32_t, uint32_t);
        int line;
        bool strip;
    };
    const Case cases[] = {{PrintLeft12, 21, true},   {PrintLeft14, 23, true},    {PrintRight12, 21, true},
                          {PrintRight14, 23, true},  {PrintLeftDot14, 23, true}, {PrintLeft1419, 21, true},
                          {PrintLeft1622, 24, true}, {PrintLeft1926, 28, true},  {PrintCenter14, 23, false}};
    for (const Case& c : cases) {
        clear(0);
        c.print(region(), 100, 50, 300, "Fixed", kText, 0xFF2040A0);
        Ink ink = inkBox(0, 0, 0, 400, 120);
        // PrintCenter14 alone draws no strip, so its ink starts at y rather than y - 1.
        EXPECT_EQ(ink.top, c.strip ? 49 : 50) << c.line;
        EXPECT_EQ(ink.bottom, 50 + c.line) << c.line;
    }
}

TEST_F(TextOutput, WrapOfAShortTextDrawsOneRow) {
    clear(kDark);
    // The row pitch is the row height plus the last argument. Size 0 with a gap of 3 gives 19 + 3
    // = 22, so the result is 122, and size 2 with no gap gives 126. The empty text draws no row
    // and returns y.
    EXPECT_EQ(WrapPutStr(region(), "Fits on one row", 50, 100, 400, kText, 0, 5, 0, 3), 100 + 19 + 3);
    EXPECT_EQ(WrapPutStr(region(), "Fits on one row", 50, 100, 400, kText, 0, 5, 2, 0), 100 + 26);
    EXPECT_EQ(WrapPutStr(region(), "", 50, 100, 400, kText, 0, 5, 0, 3), 100);
}

TEST_F(TextOutput, WrapKeepsEveryRowInsideItsWidthAndStopsAtMaxRows) {
    const char* text = "The quick brown fox jumps over the lazy dog while the recorder keeps an eye on the "
                       "timers of tonight's programmes - documentaries, films and the late news.";
    clear(kDark);
    // A maximum of 99 rows leaves the paragraph uncut, and at size 1 with no gap the rows are 22
    // apart, so the text needs more than three rows.
    int bottom = WrapPutStr(region(), text, 50, 100, 200, kText, 0, 99, 1, 0);
    EXPECT_GT(bottom, 100 + 3 * 22);
    Ink ink = inkBox(kDark);
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 250);
    EXPECT_LT(ink.bottom, bottom);

    clear(kDark);
    // Two rows at size 1 with a gap of 4 step 22 + 4 = 26 each. The returned bottom is 152, and no
    // ink may reach it.
    EXPECT_EQ(WrapPutStr(region(), text, 50, 100, 200, kText, 0, 2, 1, 4), 100 + 2 * 26);
    EXPECT_LT(inkBox(kDark).bottom, 100 + 2 * 26);
}

// A word longer than a row is broken where the row is full, not spread a character a row.
TEST_F(TextOutput, WrapBreaksAnOverlongWordAtTheRowWidth) {
    const char* word = "www.a-very-long-broadcaster-address.example/programmes/documentaries/tonight";
    const char* unbroken = "Supercalifragilisticexpialidociousnessandmoreandmoreandmore";
    clear(kDark);
    const int width = 150;
    const int total = static_cast<int>(FM_GetStringWidth(unbroken, Calibri_12_FontData));
    int bottom = WrapPutStr(region(), unbroken, 50, 20, width, kText, 0, 99, 0, 0);
    // At size 0 with no gap each row is 19 pixels, so the row count follows from the returned
    // bottom.
    int rows = (bottom - 20) / 19;
    // The upper bound allows each row to lose 6 pixels of margin plus up to 15 more of slack. The
    // lower bound is the number of rows the word needs even when every row is filled to the full
    // width.
    EXPECT_LE(rows, total / (width - 6 - 15) + 1);
    EXPECT_GE(rows, total / width + 1);
    EXPECT_LE(inkBox(kDark).right, 50 + width);

    clear(kDark);
    bottom = WrapPutStr(region(), word, 50, 20, width, kText, 0, 99, 0, 0);
    // The URL can break after its hyphens and slashes and within its long parts, so it must fit in
    // at most 8 rows.
    EXPECT_LE((bottom - 20) / 19, 8); // broken after the hyphens and within the long parts
    EXPECT_LE(inkBox(kDark).right, 50 + width);
}

// A row that ends in a blank or hyphen is drawn whole.
TEST_F(TextOutput, WrapRowEndingInABreakIsDrawnWhole) {
    clear(kDark);
    // 96 pixels: usable 90 in the 12-point font; "abcdefghijklmn-" fits the full width.
    const char* text = "abcdefghijkl- nopqr";
    // The width is just 2 pixels more than "abcdefghijkl-", so the text splits after the hyphen
    // into two rows and the bottom is 20 + 2 * 19.
    const int width = static_cast<int>(FM_GetStringWidth("abcdefghijkl-", Calibri_12_FontData)) + 2;
    int bottom = WrapPutStr(region(), text, 50, 20, width, kText, 0, 9, 0, 0);
    EXPECT_EQ(bottom, 20 + 2 * 19);
    clear(kDark);
    PrintLeft(region(), 50, 20, 50 + width, "abcdefghijkl-", kText, 0, 0);
    Ink whole = inkBox(kDark, 0, 0, 400, 38);
    clear(kDark);
    WrapPutStr(region(), text, 50, 20, width, kText, 0, 9, 0, 0);
    Ink firstRow = inkBox(kDark, 0, 0, 400, 38);
    // Equal right edges show that the first row was drawn with its trailing hyphen, as wide as the
    // string printed on its own.
    EXPECT_EQ(firstRow.right, whole.right);
}

TEST_F(TextOutput, LegendElementWithoutRoomReturnsMaxXSoTheChainStops) {
    clear(kDark);
    // With no room before maxX, the element draws nothing and returns maxX. This holds even when x
    // equals maxX, so later elements in the chain also get no room.
    EXPECT_EQ(drawLegendElement(600, 100, 630, &_Button_ok_Gd, 40, "Edit"), 630);
    EXPECT_EQ(drawLegendElement(630, 100, 630, &_Button_red_Gd, 18, "Add"), 630);
    EXPECT_FALSE(inkBox(kDark).any());
    const int next = drawLegendElement(100, 100, 630, &_Button_red_Gd, 18, "Add");
    // When there is room, the next x is the graphic width (18) plus the label width plus 7 pixels
    // of spacing.
    EXPECT_EQ(next, 100 + 18 + static_cast<int>(FM_GetStringWidth("Add", Calibri_12_FontData)) + 7);
}

TEST(LineColour, RunsFromGreenThroughYellowToRed) {
    struct Case {
        int percent;
        uint32_t colour;
    };
    // Red rises linearly to 0xC8 at 50 percent, then green falls to 0 at 100. For 25, red is 200 *
    // 25 / 50 = 100 (0x64); for 51, green is 200 - 200 / 50 = 196 (0xC4).
    const Case cases[] = {{0, 0xFF00C800},  {25, 0xFF64C800}, {49, 0xFFC4C800}, {50, 0xFFC8C800},
                          {51, 0xFFC8C400}, {75, 0xFFC86400}, {100, 0xFFC80000}};
    for (const Case& c : cases)
        EXPECT_EQ(DrawLineColour(c.percent), c.colour) << c.percent;
}

TEST(FreeSpace, TextFollowsTheDiskSizes) {
    struct Case {
        uint32_t freeMB, totalMB;
        const char* text;
    };
    // The percentage is the free share, padded to two digits, and the GB value is MB / 1024
    // truncated to one decimal: 1000 MB gives 0.9 and 301250 MB gives 294.1. A total of 0 yields
    // all zeros even with 5 MB free.
    const Case cases[] = {
        {1536, 476940, " 0%  1.5 GB Remaining: 0 hr 31 min"},
        {301250, 476940, "63%  294.1 GB Remaining: 103 hr 53 min"},
        {0, 476940, " 0%  0.0 GB Remaining: 0 hr 0 min"},
        {1000, 1000, "100%  0.9 GB Remaining: 0 hr 20 min"},
        {5, 0, " 0%  0.0 GB Remaining: 0 hr 0 min"},
    };
    for (const Case& c : cases) {
        char text[80];
        FormatFreeSpace(text, sizeof text, c.freeMB, c.totalMB);
        EXPECT_STREQ(text, c.text) << c.freeMB << " of " << c.totalMB;
    }
}

TEST_F(TextOutput, ProgressBarWithMaximumZeroCountsAsOne) {
    clear(kDark);
    // The arguments are value, maximum, x, y, width, height, fill, border width, border colour and
    // colour mode. Value 5 with maximum 0 must draw the same pixels as a full bar of 1 out of 1.
    DisplayProgressBar(region(), 5, 0, 100, 100, 200, 16, kDark, 1, 0xFFFFFFFF, 1);
    DisplayProgressBar(region(), 1, 1, 100, 200, 200, 16, kDark, 1, 0xFFFFFFFF, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 100; x < 300; ++x)
            ASSERT_EQ(pixel(x, 100 + y), pixel(x, 200 + y)) << x << "," << y;
    }
    // With value 0 and maximum 0, the bar's interior stays the fill colour.
    DisplayProgressBar(region(), 0, 0, 100, 300, 200, 16, kDark, 1, 0xFFFFFFFF, 0);
    EXPECT_EQ(pixel(150, 308), kDark);
}

// Bars in colour modes 0, 1, 2 and a fixed colour, at a quarter, half and most of the maximum.
TEST_F(TextOutput, GoldenProgressBars) {
    clear(kDark);
    // Modes 0, 1 and 2 choose the bar's colouring, and the last entry is a literal colour. Each
    // value is drawn against a maximum of 100.
    const uint32_t modes[] = {0, 1, 2, 0xFF3A7BD5};
    const uint32_t values[] = {25, 50, 90};
    for (int m = 0; m < 4; ++m) {
        char label[32];
        snprintf(label, sizeof label, m < 3 ? "Mode %d" : "Colour", m);
        PrintLeft(region(), 40, 40 + 120 * m, 200, label, kText, 0, 1);
        for (int v = 0; v < 3; ++v) {
            DisplayProgressBar(region(), values[v], 100, 160 + 180 * v, 40 + 120 * m, 160, 22, 0xFF202020, 2,
                               0xFFC0C0C0, modes[m]);
        }
    }
    EXPECT_TRUE(MatchesGolden(screen(), "progress_bars"));
}

TEST_F(TextOutput, GoldenWrappedParagraph) {
    clear(0xFF1E1E1E);
    const char* text = "Tonight: a look behind the scenes of the city's oldest market, where traders "
                       "have sold fish, flowers and spices since 1742. Followed by the late news - "
                       "weather, sport and a preview of tomorrow's programmes. More at "
                       "www.broadcaster.example/programmes/markets-of-the-world-episode-seven";
    // The left paragraph uses size 0 with no background and no gap. The right one uses size 1 with
    // a strip and a gap of 2, and the third sits 30 pixels below the lower of the two, at size 2,
    // cut to 3 rows.
    int left = WrapPutStr(region(), text, 40, 30, 300, 0xFFC0C0C0, 0, 12, 0, 0);
    int right = WrapPutStr(region(), text, 380, 30, 300, 0xFFFAFAFA, 0xFF2A3446, 12, 1, 2);
    WrapPutStr(region(), text, 40, std::max(left, right) + 30, 640, 0xFFFFFF00, 0, 3, 2, 0);
    EXPECT_TRUE(MatchesGolden(screen(), "wrapped_paragraph"));
}

// The list's legend chain (its last element cut off at the limit), and every other key.
TEST_F(TextOutput, GoldenLegendChain) {
    clear(kDark);
    struct Element {
        const HostGraphic* graphic;
        const char* label;
    };
    const Element list[] = {{&_Button_red_Gd, "Add"},          {&_Button_green_Gd, "Delete"},
                            {&_Button_yellow_Gd, "Sort"},      {&_Button_blue_Gd, "Filter"},
                            {&_Button_white_Gd, "Font"},       {&_Button_ok_Gd, "Edit"},
                            {&_Button_menu_Gd, "Config"},      {&_Button_exit_Gd, "Exit"},
                            {&_Button_select_Gd, "PgUp/PgDn"}, {&_Button_subtitle_Gd, "Unit"}};
    const Element others[] = {
        {&_Button_record_Gd, "Save"},    {&_Button_recall_Gd, "Reload"},     {&_Button_info_Gd, "Help"},
        {&_Button_stop_Gd, "Stop"},      {&_Button_pause_Gd, "Case"},        {&_Button_play_Gd, "Space"},
        {&_Button_jumpstart_Gd, "Home"}, {&_Button_jumpend_Gd, "End"},       {&_Button_rewind_Gd, "Left"},
        {&_Button_forward_Gd, "Right"},  {&_Button_teletext_Gd, "Quicklist"}};
    const Element more[] = {{&_Button_subtitle_Gd, "Unit"},
                            {&_Button_teletext_Gd, "Quicklist"},
                            {&_Button_pplus_Gd, "Page up"},
                            {&_Button_pminus_Gd, "Page down"}};
    // Each call returns the x for the next element, so the chain advances across the row until the
    // limit of 690.
    int x = 30;
    for (const Element& e : list)
        x = drawLegendElement(x, 480, 690, e.graphic, e.graphic->width, e.label);
    x = 30;
    for (const Element& e : others)
        x = drawLegendElement(x, 520, 690, e.graphic, e.graphic->width, e.label);
    // The second row is too long, so its last elements find no room and the chain ends exactly at
    // the limit.
    EXPECT_EQ(x, 690);
    x = 30;
    for (const Element& e : more)
        x = drawLegendElement(x, 440, 690, e.graphic, e.graphic->width, e.label);
    EXPECT_TRUE(MatchesGolden(screen(), "legend_chain"));
}

class FreeSpaceBar : public ScreenTest {
  protected:
    // The disk is set to 1536 MB free of 476940 MB, the same sizes as the first free-space text
    // case.
    FreeSpaceBar() : ScreenTest(options()) {}
    static test::HarnessOptions options() {
        test::HarnessOptions o = noPlugin();
        sim::RecorderDescription d;
        d.diskTotalMB = 476940;
        d.diskFreeMB = 1536;
        o.description = d;
        o.timers = false;
        return o;
    }
};

TEST_F(FreeSpaceBar, GoldenNearlyFullDisk) {
    // Checks that the simulated disk reports the free size the bar will draw.
    ASSERT_EQ(TAP_Hdd_FreeSize(), 1536u);
    // DrawFreeSpaceBar places itself from these config margins, so they are fixed before the image
    // is compared.
    config.leftEdge = 60;
    config.topMargin = 20;
    clear(kDark);
    DrawFreeSpaceBar();
    EXPECT_TRUE(MatchesGolden(screen(), "free_space_bar"));
}

} // namespace
