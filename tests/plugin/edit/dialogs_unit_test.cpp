// Message, yes/no and splash windows, the menu bar and the model line on the simulated screen.
#include <gtest/gtest.h>

#include <vector>

#include "config/config.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "golden_image.h"
#include "screen/screen.h"
#include "screen_fixture.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

// Opaque backdrop colour, 0xAARRGGBB.
constexpr uint32_t kBackdrop = 0xFF303840;

class Dialogs : public ScreenTest {
  protected:
    // The backdrop is a header, a title and eight menu-bar rows. Because something is drawn under
    // the windows, a window that fails to restore the screen changes the snapshot.
    Dialogs() {
        initialiseMessageWindow();
        initialiseYesNoWindow();
        config.menuBarColour = 0;
        answers().clear();
        // Something under the windows, so that restoring it shows.
        clear(kBackdrop);
        TAP_Osd_FillBox(region(), 0, 0, OSD_WIDTH, 60, 0xFF1E1E1E);
        PrintLeft(region(), 40, 20, 680, "Timers", 0xFFFAFAFA, 0, 2);
        for (int i = 0; i < 8; ++i) {
            // Styles cycle through 0 to 3, and the rows are 55 pixels apart starting at y 80.
            displayMenuBar(i % 4, 40, 80 + 55 * i, 39, 640);
            PrintLeft(region(), 60, 85 + 55 * i, 660, "A timer row under the window", 0xFFFAFAFA, 0, 1);
        }
    }

    // The callback is a plain function with no object, so the answers it records live in one
    // static list. The constructor and each case clear that list.
    static std::vector<int>& answers() {
        static std::vector<int> list;
        return list;
    }
    static void remember(int answer) { answers().push_back(answer); }

    // Sampling every third pixel in both directions keeps comparisons small while still covering
    // each window.
    std::vector<uint32_t> snapshot() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < OSD_HEIGHT; y += 3) {
            for (int x = 0; x < OSD_WIDTH; x += 3)
                pixels.push_back(pixel(x, y));
        }
        return pixels;
    }
};

TEST_F(Dialogs, YesNoAnswersByButtonAndKey) {
    struct Case {
        int initial;
        std::vector<uint32_t> keys;
        int answer;
    };
    // Each case gives the starting button, the keys pressed and the answer. The first button
    // answers 1 and the second answers 0. Left and Right toggle between the two buttons, so two
    // Rights land back on the first. Up and digit keys leave the highlight where it is.
    const Case cases[] = {
        {0, {RKEY_Ok}, 1},
        {1, {RKEY_Ok}, 0}, // OK on the second button answers as Exit does
        {0, {RKEY_Exit}, 0},
        {1, {RKEY_Left, RKEY_Ok}, 1},
        {0, {RKEY_Right, RKEY_Right, RKEY_Ok}, 1},
        {0, {RKEY_Right, RKEY_Ok}, 0},
        {1, {RKEY_Up, RKEY_1, RKEY_Ok}, 0},
    };
    for (const Case& c : cases) {
        answers().clear();
        const std::vector<uint32_t> before = snapshot();
        DisplayYesNoWindow("Delete Timer", "The Bill", "Are you sure?", "Yes", "No", c.initial, remember);
        EXPECT_EQ(yesnoWindowShowing, 1);
        for (uint32_t key : c.keys)
            EXPECT_EQ(YesNoKeyHandler(key), 0);
        EXPECT_EQ(yesnoWindowShowing, 0);
        EXPECT_EQ(returnFromYesNo, 1);
        ASSERT_EQ(answers().size(), 1u);
        EXPECT_EQ(answers()[0], c.answer) << "initial " << c.initial;
        EXPECT_EQ(snapshot(), before);
        // Closing leaves the flag set, so it is cleared here before the next case.
        returnFromYesNo = 0;
    }
}

TEST_F(Dialogs, MessageClosesOnOkOrExitOnlyAndRestoresTheScreen) {
    for (uint32_t closing : {RKEY_Ok, RKEY_Exit}) {
        answers().clear();
        const std::vector<uint32_t> before = snapshot();
        DisplayMessageWindow("Timer Export", "Exported 12 timers", "", remember);
        // None of these keys closes the message, and none reaches the callback.
        for (uint32_t key : {RKEY_Left, RKEY_Up, RKEY_Menu, RKEY_5})
            EXPECT_EQ(MessageKeyHandler(key), 0);
        EXPECT_EQ(MessageWindowShowing, 1);
        EXPECT_TRUE(answers().empty());
        MessageKeyHandler(closing);
        EXPECT_EQ(MessageWindowShowing, 0);
        EXPECT_EQ(returnFromMessage, 1);
        // OK and Exit both pass 0 to the callback.
        EXPECT_EQ(answers(), std::vector<int>{0});
        EXPECT_EQ(snapshot(), before);
        returnFromMessage = 0;
    }
}

// One line sits at y 255; two lines at 239 and 272.
TEST_F(Dialogs, MessageLinesSitWhereTheyShould) {
    const uint32_t inside = 0xFF101010;
    DisplayMessageWindow("Title", "Only line", "", dummy);
    // inkBox gives the bounding box of pixels that differ from the given colour inside the
    // rectangle, here the window's text area.
    Ink one = inkBox(inside, 105, 230, 614, 330);
    EXPECT_GE(one.top, 255);
    // 24 pixels bounds one line of text.
    EXPECT_LT(one.bottom, 255 + 24);
    MessageKeyHandler(RKEY_Ok);

    DisplayMessageWindow("Title", "First line", "Second line", dummy);
    Ink first = inkBox(inside, 105, 230, 614, 262);
    Ink second = inkBox(inside, 105, 263, 614, 330);
    EXPECT_GE(first.top, 239);
    EXPECT_GE(second.top, 272);
    EXPECT_LT(second.bottom, 272 + 24);
    MessageKeyHandler(RKEY_Ok);
}

TEST_F(Dialogs, MenuBarOf118PixelsEndsExactlyAtItsWidth) {
    clear(0);
    // A bar 118 pixels wide and 20 high drawn at 100,50 should cover x 100 to 217 and y 50 to 69.
    displayMenuBar(0, 100, 50, 20, 118);
    Ink ink = inkBox(0, 0, 0, OSD_WIDTH - 1, 120);
    EXPECT_EQ(ink.left, 100);
    EXPECT_EQ(ink.right, 217);
    EXPECT_EQ(ink.top, 50);
    EXPECT_EQ(ink.bottom, 69);
    // Every column is a copy of the tile's.
    for (int x = 100; x < 218; ++x) {
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(pixel(x, 50 + y), _Menubar_blue_20_Gd.pixels[y * 10]) << x;
    }
}

TEST_F(Dialogs, MenuBarTileFollowsStyleAndHeight) {
    struct Case {
        int style, height;
        const HostGraphic* tile;
    };
    // Styles 3 and 4 use their 39-pixel tiles whatever height is asked for. Style 5 has no tile,
    // so nothing is drawn.
    const Case cases[] = {{0, 20, &_Menubar_blue_20_Gd},     {1, 26, &_Menubar_green_26_Gd},
                          {2, 39, &_Menubar_oldgreen_39_Gd}, {3, 30, &_Menubar_yellow_39_Gd},
                          {4, 20, &_Menubar_red_39_Gd},      {5, 39, nullptr}};
    for (const Case& c : cases) {
        clear(0);
        displayMenuBar(c.style, 100, 50, c.height, 40);
        Ink ink = inkBox(0, 0, 0, OSD_WIDTH - 1, 120);
        if (c.tile == nullptr) {
            EXPECT_FALSE(ink.any());
            continue;
        }
        // The bar's drawn height is the tile's height, not the height requested.
        EXPECT_EQ(ink.bottom - ink.top + 1, c.tile->height) << c.style;
        // The pixel at 120,60 is 20 columns in and 10 rows down, which is row 10 of the tile.
        EXPECT_EQ(pixel(120, 60), c.tile->pixels[10 * 10]) << c.style;
    }
}

TEST(ModelNames, FollowTheSystemId) {
    EXPECT_STREQ(ModelName(32026), "TRF-2460 Masterpiece HD Plus");
    EXPECT_STREQ(ModelName(22010), "SRP-2100");
    EXPECT_STREQ(ModelName(33021), "TRF7160");
    // An id missing from the table gives the fallback name.
    EXPECT_STREQ(ModelName(12345), "Unknown Model");
}

class ModelLine : public ScreenTest {
  protected:
    ModelLine() : ScreenTest(options()) {}
    static test::HarnessOptions options() {
        test::HarnessOptions o = noPlugin();
        // DisplaySystemID reads this id from the harness.
        o.systemId = 32026;
        return o;
    }
};

TEST_F(ModelLine, NamesTheRecorder) {
    tempConfig.leftEdge = 50;
    tempConfig.rightEdge = 670;
    tempConfig.topMargin = 20;
    clear(0xFF101010);
    DisplaySystemID();
    // The expected line is drawn 50 pixels lower, at y 515, with the same font and colour.
    PrintLeft1419(region(), 50, 20 + 445 + 50, 670, "System ID:  32026  :TRF-2460 Masterpiece HD Plus",
                  0xFFC0C0C0, 0);
    for (int y = 0; y < 22; ++y) {
        for (int x = 50; x < 670; ++x)
            ASSERT_EQ(pixel(x, 465 + y), pixel(x, 515 + y)) << x << "," << y;
    }
}

// ---- Golden screenshots --------------------------------------------------------------------------

TEST_F(Dialogs, GoldenMessageWithOneLine) {
    DisplayMessageWindow("Timer Export", "Exported 12 timers to TimerList.txt", "", dummy);
    // MatchesGolden compares the whole screen with the stored image of that name.
    EXPECT_TRUE(MatchesGolden(screen(), "message_one_line"));
}

TEST_F(Dialogs, GoldenMessageWithTwoLines) {
    DisplayMessageWindow("Unable to set timer", "The timer conflicts with", "\"News at Ten\" on BBC ONE",
                         dummy);
    EXPECT_TRUE(MatchesGolden(screen(), "message_two_lines"));
}

TEST_F(Dialogs, GoldenYesNoFirstButtonChosen) {
    DisplayYesNoWindow("Delete Timer", "The Bill: Series 12", "Delete this timer?", "Yes", "No", 0, dummy);
    EXPECT_TRUE(MatchesGolden(screen(), "yesno_first_chosen"));
}

TEST_F(Dialogs, GoldenYesNoSecondButtonChosen) {
    // Colour 1 switches the tile used for the highlighted button.
    config.menuBarColour = 1;
    DisplayYesNoWindow("Delete Timer", "The Bill: Series 12", "Delete this timer?", "Yes", "No", 0, dummy);
    // Right moves the highlight to the second button.
    YesNoKeyHandler(RKEY_Right);
    EXPECT_TRUE(MatchesGolden(screen(), "yesno_second_chosen"));
}

TEST_F(Dialogs, GoldenSplashWindow) {
    // DisplaySplashWindow draws into rgn. The fixture's own region is deleted first, and
    // afterwards the fixture is pointed at rgn so that screen() shows the splash.
    TAP_Osd_Delete(region());
    global.systemType = 3;
    DisplaySplashWindow();
    region_ = rgn;
    EXPECT_TRUE(MatchesGolden(screen(), "splash_window"));
    CloseSplashWindow();
}

TEST_F(Dialogs, GoldenMenuBars) {
    clear(0xFF1E1E1E);
    const int heights[] = {20, 26, 39};
    const char* names[] = {"Blue", "Green", "Old green", "Yellow", "Red"};
    int y = 12;
    for (int style = 0; style < 5; ++style) {
        for (int h : heights) {
            // The red style is drawn only at 39 pixels, giving 13 bars in all.
            if (style == 4 && h != 39)
                continue;
            displayMenuBar(style, 20, y, h, 118);
            // The narrow and wide bars are 118 and 400 pixels.
            displayMenuBar(style, 160, y, h, 400);
            // (h - 21) / 2 centres a 21-pixel label. For h 39 that is 9; for h 20 it is 0 by
            // integer division.
            PrintLeft(region(), 170, y + (h - 21) / 2, 550, names[style], 0xFFFFFF00, 0, 0);
            // The bars are stacked with a 4-pixel gap.
            y += h + 4;
        }
    }
    EXPECT_TRUE(MatchesGolden(screen(), "menu_bars"));
}

} // namespace
