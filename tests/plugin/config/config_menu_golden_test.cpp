// Golden screenshots of the configuration menus on the demo recorder (names starting "config_").
// After an intended change of their look, regenerate and look at every one before committing:
//   MERVANE_UPDATE_GOLDEN=1 build/dev/tests/plugin_tests --gtest_filter='ConfigGolden*'
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "config_menu_setup.h"
#include "screen/screen.h"
#include "support/golden_image.h"

namespace {

using menus::Join;
using menus::MenuRecorder;
using menus::Open;

struct Shot {
    std::string name;
    std::vector<std::string_view> keys;
    std::map<int, long long> settings = {};
};

void CheckShot(const Shot& shot) {
    SCOPED_TRACE(shot.name);
    std::map<int, long long> settings = shot.settings;
    settings.emplace(menus::INI_LOGGING, 0);
    MenuRecorder m(settings);
    m.press(shot.keys);
    ASSERT_TRUE(m.h.running()) << "the plug-in is not running";
    EXPECT_TRUE(MatchesGolden(m.h.recorder().screen, "config_" + shot.name));
}

TEST(ConfigGolden, MainMenuAndEachSubMenu) {
    CheckShot({"main", {}});
    CheckShot({"general", Open(menus::GENERAL)});
    CheckShot({"keys", Open(menus::KEYS)});
    CheckShot({"display", Open(menus::DISPLAY)});
    CheckShot({"colours", Open(menus::COLOURS)});
    CheckShot({"timers", Open(menus::TIMERS)});
    CheckShot({"controls", Open(menus::CONTROLS)});
    CheckShot({"channel_scan", Open(menus::CHANNEL_SCAN)});
}

TEST(ConfigGolden, MainMenuScrolledToItsLastLine) {
    CheckShot({"main_last_line", {"Up"}});
}

// A time half entered: the bar turns red while the digits go in.
TEST(ConfigGolden, TimeBeingEdited) {
    CheckShot({"time_edit",
               Join(Open(menus::GENERAL), {"Down", "Down", "OK", "1"}),
               {{menus::INI_AUTO_BACKUP, 1}}});
}

TEST(ConfigGolden, Credits) {
    CheckShot({"credits", {"Info"}});
}

// Values from a file edited by hand: "BAD" for choices outside their tables.
TEST(ConfigGolden, OutOfRangeValues) {
    CheckShot({"display_out_of_range",
               Open(menus::DISPLAY),
               {{menus::INI_FONT_SIZE, 42}, {menus::INI_LEGEND_OPTION, -3}, {menus::INI_TRANSPARENCY, -5}}});
}

// The language switched to German and saved: the next opening of the menus is in German.
TEST(ConfigGolden, GermanAfterSaving) {
    CheckShot({"main_german", Join(Open(menus::DISPLAY), {"Right", "Record", "Menu"})});
}

} // namespace

namespace {

// Compares with a golden of the list without ever rewriting it: the list's own tests own it.
testing::AssertionResult SameAsListGolden(test::PluginHarness& h, const std::string& name) {
    std::optional<sim::Canvas> golden =
        test::ReadPng(std::filesystem::path(MERVANE_SOURCE_DIR) / "tests/plugin/golden" / (name + ".png"));
    const sim::Canvas& shown = h.recorder().screen.osd();
    if (!golden || golden->width() != shown.width() || golden->height() != shown.height() ||
        golden->pixels() != shown.pixels()) {
        return testing::AssertionFailure() << "the list differs from " << name;
    }
    return testing::AssertionSuccess();
}

// The font size chosen in the menus and saved shows in the list at once, exactly as a list opened
// with that size in the settings file (the list's own golden).
TEST(ConfigGolden, ListShowsTheSavedFontSize) {
    MenuRecorder m({{menus::INI_LOGGING, 0}});
    m.press(Join(Open(menus::DISPLAY), {"Down", "Down", "Right", "Right", "Right", "Right", "Record"}));
    EXPECT_TRUE(SameAsListGolden(m.h, "list_font_size_5"));
}

} // namespace

namespace {

// A date format changed and discarded leaves the list as it was (the list reads the date format
// from the menus' working copy).
TEST(ConfigGolden, ListKeepsItsDateFormatAfterDiscarding) {
    MenuRecorder m({{menus::INI_LOGGING, 0}});
    m.press(Join(Open(menus::TIMERS), {"Down", "Down", "Down", "Right", "Exit", "Exit"}));
    EXPECT_TRUE(SameAsListGolden(m.h, "list_font_size_1"));
}

} // namespace
