// Opening and closing the window on the screen: the full-screen region and the OSD transparency.
#include <gtest/gtest.h>

#include "spine_setup.h"

namespace {

// One case: the transparency percentage put in the settings, and the firmware value expected while
// the window is open.
struct TransparencyCase {
    long long percent;
    int expected; // -1: the firmware's own value stays
};

void PrintTo(const TransparencyCase& c, std::ostream* os) {
    *os << c.percent << " percent";
}

class WindowTransparency : public testing::TestWithParam<TransparencyCase> {};

// Records the firmware's value before opening. Recall returning 0 means the plug-in kept the key,
// and Exit must remove the region and restore the recorded value.
TEST_P(WindowTransparency, SetWhileOpenRestoredOnExit) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_TRANSPARENCY, GetParam().percent}});
    const uint8_t firmwares = h.recorder().screen.transparency();
    ASSERT_EQ(h.key("Recall"), 0u);

    std::vector<sim::Screen::RegionInfo> regions = h.recorder().screen.regions();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].box.x, 0);
    EXPECT_EQ(regions[0].box.y, 0);
    EXPECT_EQ(regions[0].box.width, OSD_WIDTH);
    EXPECT_EQ(regions[0].box.height, OSD_HEIGHT);
    // A non-zero top byte of the pixel at 360, 288 shows that the window drew something there.
    EXPECT_NE(h.recorder().screen.osd().pixel(360, 288) >> 24, 0u); // the (empty) list is drawn
    // Worked from the rule above: 25 percent is 60 of 240, and 255 - 60 = 195 = 0xC3; 50 percent
    // gives 255 - 120 = 0x87. The cases at 55 and 100 expect the firmware's own value.
    const int expected = GetParam().expected < 0 ? firmwares : GetParam().expected;
    EXPECT_EQ(h.recorder().screen.transparency(), expected);

    ASSERT_EQ(h.key("Exit"), 0u);
    EXPECT_TRUE(h.recorder().screen.regions().empty());
    EXPECT_EQ(h.recorder().screen.transparency(), firmwares);
}

// The firmware's value is the complement of the percentage's share of 240.
INSTANTIATE_TEST_SUITE_P(Percent, WindowTransparency,
                         testing::Values(TransparencyCase{0, 0xFF}, TransparencyCase{25, 0xC3},
                                         TransparencyCase{50, 0x87}, TransparencyCase{55, -1},
                                         TransparencyCase{100, -1}),
                         [](const testing::TestParamInfo<TransparencyCase>& info) {
                             // Names the cases Percent0, Percent25 and so on.
                             return "Percent" + std::to_string(info.param.percent);
                         });

struct InfoBarCase {
    long long control;
    const char* key;
    bool playing;
    int shownAfter;
};

void PrintTo(const InfoBarCase& c, std::ostream* os) {
    *os << "control " << c.control << " " << c.key << (c.playing ? " playing" : " stopped");
}

class InfoBarToggle : public testing::TestWithParam<InfoBarCase> {};

// The long press turns the info bar off only when the key matches the control setting (3 with
// White, 4 with Play) and a recording plays. Control 0, or no playback, leaves it at 1.
TEST_P(InfoBarToggle, LongPressDuringPlayback) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_INFOBAR_CONTROL, GetParam().control}});
    if (GetParam().playing) {
        // Gives play() a recording file to start.
        ASSERT_TRUE(h.recorder().disk.writeFile("/DataFiles/Film.rec", std::string(4096, 'x')));
        ASSERT_TRUE(h.recorder().play("Film.rec"));
    }
    h.keyLong(GetParam().key);
    EXPECT_EQ(h.recorder().firmwareState.osdControl(1), GetParam().shownAfter);
    // The toggle line is logged exactly in the cases where the bar ends at 0.
    EXPECT_EQ(spine::Logged(h, "Info bar status toggled - now set to 0"), GetParam().shownAfter == 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, InfoBarToggle,
                         testing::Values(InfoBarCase{3, "White", true, 0}, InfoBarCase{4, "Play", true, 0},
                                         InfoBarCase{3, "Play", true, 1}, InfoBarCase{4, "White", true, 1},
                                         InfoBarCase{3, "White", false, 1}, InfoBarCase{0, "White", true, 1}),
                         [](const testing::TestParamInfo<InfoBarCase>& info) {
                             return "Control" + std::to_string(info.param.control) + "_" + info.param.key +
                                    (info.param.playing ? "_Playing" : "_Stopped");
                         });

} // namespace

namespace {

// Helmdeck may ask for the window while it is open: the window stays one, and closing it still
// gives the firmware back its own transparency.
TEST(WindowOpening, SecondOpeningKeepsOneWindow) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_TRANSPARENCY, 25}});
    const uint8_t firmwares = h.recorder().screen.transparency();
    // A second command 2 while the window is open answers 1 again but must not add a second
    // region.
    EXPECT_EQ(h.command(2), 1u);
    EXPECT_EQ(h.command(2), 1u);
    EXPECT_EQ(h.recorder().screen.regions().size(), 1u);
    ASSERT_EQ(h.key("Exit"), 0u);
    EXPECT_TRUE(h.recorder().screen.regions().empty());
    EXPECT_EQ(h.recorder().screen.transparency(), firmwares);
}

TEST(WindowOpening, StopWithoutWindowLeavesTheTransparency) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    const uint8_t firmwares = h.recorder().screen.transparency();
    // Command 1 ends the plug-in before any window opened, so the transparency, which it never
    // changed, stays as recorded.
    EXPECT_EQ(h.command(1), 1u);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(h.recorder().screen.transparency(), firmwares);
}

} // namespace
