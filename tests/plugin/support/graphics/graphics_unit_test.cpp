// The list scroll arrows and the on-screen keyboard cells, drawn as the windows use them.
#include <gtest/gtest.h>

#include <string>

#include "edit/dialogs.h"
#include "golden_image.h"
#include "plugin/support/fonts/screen_fixture.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

class BuiltInGraphics : public ScreenTest {};

constexpr uint32_t kWindow = 0xFF1E1E1E;
constexpr uint32_t kList = 0xFF101010;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pixels of one row of a graphic that are not fully transparent.
int InkWidth(const HostGraphic& g, int row) {
    int count = 0;
    for (int x = 0; x < g.width; ++x)
        count += (g.pixels[row * g.width + x] >> 24) > 0x80;
    return count;
}

// The arrows point the way the list can scroll: narrow at the tip, wide at the base.
TEST(BuiltInGraphicsShape, ArrowsPointUpAndDown) {
    for (const HostGraphic* g : {&_Arrow_up_Gd, &_Arrow_down_Gd}) {
        ASSERT_EQ(g->width, 16);
        ASSERT_EQ(g->height, 9);
    }
    EXPECT_LT(InkWidth(_Arrow_up_Gd, 1), InkWidth(_Arrow_up_Gd, 7));
    EXPECT_GT(InkWidth(_Arrow_down_Gd, 1), InkWidth(_Arrow_down_Gd, 7));
    for (int row = 0; row < 9; ++row) // mirror images of each other
        EXPECT_EQ(InkWidth(_Arrow_up_Gd, row), InkWidth(_Arrow_down_Gd, 8 - row)) << row;
}

TEST_F(BuiltInGraphics, GoldenKeyboardAndListArrows) {
    clear(kWindow);
    PrintLeft(region(), 62, 16, 660, "Timer Name", kWhite, 0, 2);

    // A keyboard of four rows of ten cells, the cell under the cursor highlighted.
    const char* keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-'&0123456789";
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int x = 62 + column * 60, y = 56 + row * 50;
            const bool chosen = row == 1 && column == 2;
            TAP_Osd_PutGd(region(), x, y, chosen ? &_Keyboard_highlight_Gd : &_Keyboard_cell_Gd, 1);
            const char key[2] = {keys[row * 10 + column], 0};
            PrintCenter(region(), x, y + 9, x + 56, key, chosen ? kWhite : 0xFFD8D8D8, 0, 2);
        }
    }

    // A list with more lines above and below than it shows, on the list's and the window's colour.
    const char* lines[] = {"News 24", "Kids Club", "Movies One", "Sport Extra", "Music Hits"};
    TAP_Osd_FillBox(region(), 62, 280, 400, 5 * 34 + 28, kList);
    TAP_Osd_PutGd(region(), 62 + 400 - 24, 286, &_Arrow_up_Gd, 1);
    for (int i = 0; i < 5; ++i)
        PrintLeft(region(), 80, 300 + i * 34, 440, lines[i], i == 2 ? 0xFFFFFF00 : kWhite, 0, 1);
    TAP_Osd_PutGd(region(), 62 + 400 - 24, 280 + 5 * 34 + 28 - 15, &_Arrow_down_Gd, 1);
    // The same marks on bright menu bars, where their dark rim keeps them readable.
    displayMenuBar(0, 500, 286, 39, 158);
    TAP_Osd_PutGd(region(), 500 + 158 - 24, 286 + 15, &_Arrow_up_Gd, 1);
    PrintLeft(region(), 512, 286 + 8, 620, "Page up", kWhite, 0, 0);
    displayMenuBar(3, 500, 439, 39, 158);
    TAP_Osd_PutGd(region(), 500 + 158 - 24, 439 + 15, &_Arrow_down_Gd, 1);
    PrintLeft(region(), 512, 439 + 8, 620, "Page down", kWhite, 0, 0);
    EXPECT_TRUE(MatchesGolden(screen(), "keyboard_and_arrows"));
}

} // namespace
