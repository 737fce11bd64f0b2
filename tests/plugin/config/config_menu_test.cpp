// The configuration menus driven with the remote in the simulated recorder: what each way out
// keeps, and what the lines do to their settings, read back from the settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "config_menu_setup.h"
#include "demo.h"
#include "description.h"

namespace {

using menus::Join;
using menus::MenuRecorder;
using menus::Open;
using testing::HasSubstr;

// One row of a parameterised table. It holds the settings the plug-in starts on (ini line to
// value), the keys pressed once the configuration menu is open on its first line, the ini lines
// expected afterwards, and whether Mervane.ini.bak exists.
struct MenuCase {
    const char* what;
    std::map<int, long long> settings;
    std::vector<std::string_view> keys;
    std::map<int, long long> expected; // ini lines after the keys
    bool saved;                        // the file was written again (its previous version kept)
};

// Lets gtest print a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.what;
}

// Every table below is run through this fixture's single test.
class MenuKeys : public testing::TestWithParam<MenuCase> {};

// "Left Border stops at 0" is named LeftBorderStopsAt0.
std::string CaseName(const testing::TestParamInfo<MenuCase>& info) {
    // Each character that is not a letter or digit is dropped and starts a new word, whose first
    // letter is upper-cased. For example, "time editor: 2 3 5 9 give 23:59, a first 3 is ignored"
    // becomes TimeEditor2359Give2359AFirst3IsIgnored. Two descriptions differing only in
    // punctuation would give the same name.
    std::string name;
    bool wordStart = true;
    for (const char* p = info.param.what; *p != '\0'; p++) {
        // The cast to unsigned char keeps isalnum and toupper defined for bytes above 127.
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        wordStart = false;
    }
    return name;
}

// Each case gets a fresh recorder started on its own settings, so no case depends on what an
// earlier one saved. The backup's existence is checked before the ini lines.
TEST_P(MenuKeys, LeaveTheExpectedSettings) {
    const MenuCase& c = GetParam();
    MenuRecorder m(c.settings);
    m.press(c.keys);
    EXPECT_EQ(m.h.fileExists(menus::kIniBackup), c.saved);
    for (const auto& [line, value] : c.expected) {
        // Each expected line is read back from Mervane.ini on the simulated disk, and a line the
        // file does not reach reads as -1. An empty expected map, as in the Fast Forward case,
        // checks only whether the backup file was written.
        EXPECT_EQ(m.line(line), value) << "ini line " << line;
    }
}

using namespace menus;

// A change of the time format (General, line 1) and each way out of the menus.
const MenuCase kWaysOut[] = {
    {"Exit in the main menu discards", {}, {"OK", "Right", "Exit", "Exit"}, {{INI_TIME_FORMAT_12, 0}}, false},
    {"line 10 discards", {}, {"OK", "Right", "Exit", "Up", "Up", "OK"}, {{INI_TIME_FORMAT_12, 0}}, false},
    {"Menu in a sub-menu only goes back",
     {},
     {"OK", "Right", "Menu", "Exit"},
     {{INI_TIME_FORMAT_12, 0}},
     false},
    {"Stop discards", {}, {"OK", "Right", "Stop"}, {{INI_TIME_FORMAT_12, 0}}, false},
    {"Menu in the main menu saves", {}, {"OK", "Right", "Exit", "Menu"}, {{INI_TIME_FORMAT_12, 1}}, true},
    {"Record saves", {}, {"OK", "Right", "Record"}, {{INI_TIME_FORMAT_12, 1}}, true},
    {"Red saves", {}, {"OK", "Right", "Red"}, {{INI_TIME_FORMAT_12, 1}}, true},
    {"line 11 saves", {}, {"OK", "Right", "Exit", "Up", "OK"}, {{INI_TIME_FORMAT_12, 1}}, true},
    {"Up on line 1 highlights line 11", {}, {"Up", "OK"}, {{INI_TIME_FORMAT_12, 0}}, true},
    {"Down on line 11 wraps to line 1",
     {},
     {"Up", "Down", "OK", "Right", "Record"},
     {{INI_TIME_FORMAT_12, 1}},
     true},
    {"Rewind stops at line 1",
     {},
     {"Down", "Rewind", "OK", "Right", "Record"},
     {{INI_TIME_FORMAT_12, 1}},
     true},
    {"Fast Forward stops at the last line", {}, {"FastForward", "FastForward", "OK"}, {}, true},
};
INSTANTIATE_TEST_SUITE_P(WaysOut, MenuKeys, testing::ValuesIn(kWaysOut), CaseName);

std::vector<std::string_view> OnLine(int mainLine, int line, std::vector<std::string_view> keys) {
    std::vector<std::string_view> all = Open(mainLine);
    all.insert(all.end(), static_cast<size_t>(line - 1), "Down");
    all.insert(all.end(), keys.begin(), keys.end());
    all.push_back("Record");
    return all;
}

// Several cases here check a second line that moves with the one edited. Moving a border also
// rewrites its edge, Centre Offset rewrites both edges, and Logging Mode sets the logging, verbose
// and debug lines together.
const MenuCase kLines[] = {
    {"EPG Event Processing switches on with a known firmware",
     {},
     OnLine(GENERAL, 9, {"Right"}),
     {{INI_PROCESS_EVENTS, 1}},
     true},
    {"Standard Idle Time right from 240 is off",
     {{INI_IDLE_DELAY, 240}},
     OnLine(CHANNEL_SCAN, 3, {"Right"}),
     {{INI_IDLE_DELAY, 20000}},
     true},
    {"Standard Idle Time right from off wraps to 30",
     {{INI_IDLE_DELAY, 20000}},
     OnLine(CHANNEL_SCAN, 3, {"Right"}),
     {{INI_IDLE_DELAY, 30}},
     true},
    {"Standard Idle Time left from an unknown value",
     {{INI_IDLE_DELAY, 77}},
     OnLine(CHANNEL_SCAN, 3, {"Left"}),
     {{INI_IDLE_DELAY, 240}},
     true},
    {"Window Idle Time left from an unknown value",
     {{INI_WINDOW_IDLE, 7}},
     OnLine(CHANNEL_SCAN, 6, {"Left"}),
     {{INI_WINDOW_IDLE, 180}},
     true},
    {"Window Idle Time left from 3 wraps to 240",
     {{INI_WINDOW_IDLE, 3}},
     OnLine(CHANNEL_SCAN, 6, {"Left"}),
     {{INI_WINDOW_IDLE, 240}},
     true},
    {"Left Border stops at 0",
     {{INI_LEFT_BORDER, 1}},
     OnLine(DISPLAY, 6, {"Left", "Left"}),
     {{INI_LEFT_BORDER, 0}, {INI_LEFT_EDGE, 0}},
     true},
    {"Left Border stops at 80",
     {{INI_LEFT_BORDER, 79}},
     OnLine(DISPLAY, 6, {"Right", "Right"}),
     {{INI_LEFT_BORDER, 80}, {INI_LEFT_EDGE, 80}},
     true},
    {"Right Border stops at 580",
     {{INI_RIGHT_BORDER, 581}},
     OnLine(DISPLAY, 7, {"Left", "Left"}),
     {{INI_RIGHT_BORDER, 580}, {INI_RIGHT_EDGE, 580}},
     true},
    {"Right Border stops at 720",
     {{INI_RIGHT_BORDER, 719}},
     OnLine(DISPLAY, 7, {"Right", "OK"}),
     {{INI_RIGHT_BORDER, 720}, {INI_RIGHT_EDGE, 720}},
     true},
    {"Centre Offset stops at minus 20",
     {{INI_CENTRE_OFFSET, -19}},
     OnLine(DISPLAY, 8, {"Left", "Left"}),
     {{INI_CENTRE_OFFSET, -20}, {INI_LEFT_EDGE, 32}, {INI_RIGHT_EDGE, 648}},
     true},
    {"Centre Offset stops at 20",
     {{INI_CENTRE_OFFSET, 19}},
     OnLine(DISPLAY, 8, {"Right", "Right"}),
     {{INI_CENTRE_OFFSET, 20}, {INI_LEFT_EDGE, 72}, {INI_RIGHT_EDGE, 688}},
     true},
    {"Top Margin stops at 0",
     {{INI_TOP_MARGIN, 1}},
     OnLine(DISPLAY, 9, {"Left", "Left"}),
     {{INI_TOP_MARGIN, 0}},
     true},
    {"Top Margin stops at 50",
     {{INI_TOP_MARGIN, 49}},
     OnLine(DISPLAY, 9, {"Right", "Right"}),
     {{INI_TOP_MARGIN, 50}},
     true},
    {"Logging Mode left from off turns all three on",
     {{INI_LOGGING, 0}},
     OnLine(GENERAL, 11, {"Left"}),
     {{INI_LOGGING, 1}, {INI_VERBOSE, 1}, {INI_DEBUG, 1}},
     true},
    {"Logging Mode right from debug turns all three off",
     {{INI_LOGGING, 1}, {INI_VERBOSE, 1}, {INI_DEBUG, 1}},
     OnLine(GENERAL, 11, {"Right"}),
     {{INI_LOGGING, 0}, {INI_VERBOSE, 0}, {INI_DEBUG, 0}},
     true},
    {"Logging Mode right from off turns logging on",
     {{INI_LOGGING, 0}},
     OnLine(GENERAL, 11, {"OK"}),
     {{INI_LOGGING, 1}, {INI_VERBOSE, 0}, {INI_DEBUG, 0}},
     true},
    {"Logging Mode left from verbose clears verbose",
     {{INI_VERBOSE, 1}},
     OnLine(GENERAL, 11, {"Left"}),
     {{INI_LOGGING, 1}, {INI_VERBOSE, 0}, {INI_DEBUG, 0}},
     true},
    {"time editor: 2 3 5 9 give 23:59, a first 3 is ignored",
     {{INI_AUTO_BACKUP, 1}},
     OnLine(GENERAL, 3, {"OK", "3", "2", "3", "5", "9", "OK"}),
     {{INI_AUTO_BACKUP, 1}, {INI_BACKUP_HOUR, 23}, {INI_BACKUP_MINUTE, 59}},
     true},
    {"time editor: digits that do not fit are ignored",
     {{INI_AUTO_BACKUP, 1}},
     OnLine(GENERAL, 3, {"OK", "1", "9", "6", "4", "9", "OK"}),
     {{INI_BACKUP_HOUR, 19}, {INI_BACKUP_MINUTE, 49}},
     true},
    {"time editor: Right from 23:59 gives 00:00",
     {{INI_AUTO_BACKUP, 1}, {INI_BACKUP_HOUR, 23}, {INI_BACKUP_MINUTE, 59}},
     OnLine(GENERAL, 3, {"OK", "Right", "OK"}),
     {{INI_BACKUP_HOUR, 0}, {INI_BACKUP_MINUTE, 0}},
     true},
    {"time editor: Left from 00:00 gives 23:59, Down an hour less",
     {{INI_AUTO_BACKUP, 1}, {INI_BACKUP_HOUR, 0}, {INI_BACKUP_MINUTE, 0}},
     OnLine(GENERAL, 3, {"OK", "Left", "Down", "Exit"}),
     {{INI_BACKUP_HOUR, 22}, {INI_BACKUP_MINUTE, 59}},
     true},
    {"Auto Backup: OK first switches it on",
     {{INI_AUTO_BACKUP, 0}},
     OnLine(GENERAL, 3, {"OK", "5"}),
     {{INI_AUTO_BACKUP, 1}, {INI_BACKUP_HOUR, 2}},
     true},
    {"Channel Scan: OK steps to once, then edits its time",
     {{INI_CHANNEL_SURF, 0}},
     OnLine(CHANNEL_SCAN, 1, {"OK", "OK", "OK", "1", "7", "4", "5", "OK"}),
     {{INI_CHANNEL_SURF, 2}, {INI_SURF_ONCE_HOUR, 17}, {INI_SURF_ONCE_MINUTE, 45}},
     true},
    {"Channel Scan: Left from off is once",
     {{INI_CHANNEL_SURF, 0}},
     OnLine(CHANNEL_SCAN, 1, {"Left"}),
     {{INI_CHANNEL_SURF, 2}},
     true},
    {"Background Process wraps from 10 to off",
     {{INI_BACKGROUND_MINUTES, 10}},
     OnLine(GENERAL, 10, {"Right"}),
     {{INI_BACKGROUND_MINUTES, 0}},
     true},
    {"Transparency right from 50 uses the PVR's setting",
     {{INI_TRANSPARENCY, 50}},
     OnLine(DISPLAY, 5, {"Right"}),
     {{INI_TRANSPARENCY, 55}},
     true},
    {"Transparency left from 0 uses the PVR's setting",
     {{INI_TRANSPARENCY, 0}},
     OnLine(DISPLAY, 5, {"Left"}),
     {{INI_TRANSPARENCY, 55}},
     true},
    {"Transparency right from the PVR's setting is 0",
     {},
     OnLine(DISPLAY, 5, {"Right"}),
     {{INI_TRANSPARENCY, 0}},
     true},
    {"Colour for Today wraps from orange to white",
     {{INI_TODAY_COLOUR, 4}},
     OnLine(COLOURS, 5, {"Right"}),
     {{INI_TODAY_COLOUR, 0}},
     true},
    {"Clock Colour wraps from white to dark gray, with its colour value",
     {{INI_CLOCK_COLOUR, 3}},
     OnLine(COLOURS, 4, {"Right"}),
     {{INI_CLOCK_COLOUR, 0}, {INI_CLOCK_COLOUR_VALUE, static_cast<int32_t>(0xFF666666)}},
     true},
};
// The gtest names come out as Lines/MenuKeys.LeaveTheExpectedSettings/ followed by the CaseName
// text.
INSTANTIATE_TEST_SUITE_P(Lines, MenuKeys, testing::ValuesIn(kLines), CaseName);

// Settings from a file edited by hand: shown as "BAD" or as a key not in the list, and brought
// back into range by the first key.
const MenuCase kOutOfRange[] = {
    {"font size 42, Right", {{INI_FONT_SIZE, 42}}, OnLine(DISPLAY, 3, {"Right"}), {{INI_FONT_SIZE, 0}}, true},
    {"font size 42, Left", {{INI_FONT_SIZE, 42}}, OnLine(DISPLAY, 3, {"Left"}), {{INI_FONT_SIZE, 8}}, true},
    {"font size -1, Right", {{INI_FONT_SIZE, -1}}, OnLine(DISPLAY, 3, {"Right"}), {{INI_FONT_SIZE, 0}}, true},
    {"legend option 9, Left",
     {{INI_LEGEND_OPTION, 9}},
     OnLine(DISPLAY, 4, {"Left"}),
     {{INI_LEGEND_OPTION, 4}},
     true},
    {"menu bar colour 7, Right",
     {{INI_MENU_BAR_COLOUR, 7}},
     OnLine(COLOURS, 1, {"Right"}),
     {{INI_MENU_BAR_COLOUR, 0}},
     true},
    {"time format 5 toggles to 0",
     {{INI_TIME_FORMAT_12, 5}},
     OnLine(GENERAL, 1, {"Left"}),
     {{INI_TIME_FORMAT_12, 0}},
     true},
    {"an unknown guide key steps to the first key",
     {{INI_GUIDE_KEY, 0x12345}},
     OnLine(KEYS, 2, {"Right"}),
     {{INI_GUIDE_KEY, 0x1000b}},
     true},
    {"a transparency of 200 steps to 0",
     {{INI_TRANSPARENCY, 200}},
     OnLine(DISPLAY, 5, {"Right"}),
     {{INI_TRANSPARENCY, 0}},
     true},
    {"a transparency of 200 steps down to 50",
     {{INI_TRANSPARENCY, 200}},
     OnLine(DISPLAY, 5, {"Left"}),
     {{INI_TRANSPARENCY, 50}},
     true},
    {"a scan time of 99 steps to 20",
     {{INI_SCAN_TIME, 99}},
     OnLine(CHANNEL_SCAN, 2, {"Left"}),
     {{INI_SCAN_TIME, 20}},
     true},
};
// Every case here expects a save because OnLine ends with Record. The point is the value the first
// key turns an out-of-range setting into, for either direction.
INSTANTIATE_TEST_SUITE_P(OutOfRange, MenuKeys, testing::ValuesIn(kOutOfRange), CaseName);

// The description is the demo's own, parsed again, with only the firmware replaced. Any difference
// in behaviour therefore comes from the firmware check alone.
TEST(ConfigMenu, EventProcessingStaysOffWithAnUnknownFirmware) {
    test::HarnessOptions options = spine::Unloaded();
    options.description = sim::parseDescription(sim::demoDescription(), "demo");
    options.description->firmware = "unknown";
    MenuRecorder m({}, options);
    // Right and then OK both try to switch the line on, and Record still saves. The saved line
    // must stay 0.
    m.press(OnLine(GENERAL, 9, {"Right", "OK"}));
    EXPECT_EQ(m.line(INI_PROCESS_EVENTS), 0);
    EXPECT_TRUE(spine::Logged(m.h, "EPG event processing stays off"));
}

// The cursor stays on the sub-menu's line after Exit, so the Downs count on from there: 1 to 2
// (Keys), 2 to 5 (Timers), 5 to 7 (Channel Scan). The Config Menu activation is logged once on
// opening and once after each of the three Exits, which makes four.
TEST(ConfigMenu, ActivationsAreLogged) {
    MenuRecorder m;
    m.press({"OK", "Exit", "Down", "OK", "Exit", "Down", "Down", "Down", "OK", "Exit", "Down", "Down", "OK"});
    EXPECT_EQ(spine::LogLinesWith(m.h, "Activating Config Menu").size(), 4u);
    EXPECT_TRUE(spine::Logged(m.h, "Activating General Menu"));
    EXPECT_TRUE(spine::Logged(m.h, "Activating Keys Menu"));
    EXPECT_TRUE(spine::Logged(m.h, "Activating Timers Menu"));
    EXPECT_TRUE(spine::Logged(m.h, "Activating Channel Scan Menu"));
}

TEST(ConfigMenu, StopEndsThePlugin) {
    MenuRecorder m;
    m.press({"Up", "Up", "Up", "OK"}); // line 9
    EXPECT_FALSE(m.h.running());
    EXPECT_TRUE(spine::Logged(m.h, "TAP Terminated"));
}

TEST(ConfigMenu, CreditsReturnToTheRememberedLine) {
    MenuRecorder m;
    // The credits are left once by Exit and once by Info. Both times the main menu must come back
    // on the line the credits were opened from.
    m.press({"Up", "Up", "Up", "Up", "OK", "Exit", "Up", "OK"}); // credits from line 8, back, line 7 opens
    EXPECT_TRUE(spine::Logged(m.h, "Activating Channel Scan Menu"));
    m.press(
        {"Exit", "Info", "Info", "Down", "Down", "OK"}); // credits by Info from line 7, back; line 9 stops
    EXPECT_FALSE(m.h.running());
}

// Transparency is shown at once and put back when the change is discarded.
TEST(ConfigMenu, TransparencyAppliesAtOnceAndExitRestoresIt) {
    // The transparency system variable is read before any key, so the value after discarding can
    // be compared with what the recorder had.
    MenuRecorder m({{INI_TRANSPARENCY, 20}});
    const int start = m.h.recorder().firmwareState.systemVar(SYSVAR_OSD_TRANSPARENCY);
    m.press(Join(Open(DISPLAY), {"Down", "Down", "Down", "Down", "Right"}));
    // The percentage is scaled to 0..240 and inverted into a byte. For 25, that gives 25 * 240 /
    // 100 = 60 and ~60 as uint8_t = 195.
    EXPECT_EQ(m.h.recorder().firmwareState.systemVar(SYSVAR_OSD_TRANSPARENCY),
              static_cast<uint8_t>(~(25 * 240 / 100)));
    // The two Exits discard the change, and the firmware's transparency must go back to the start
    // value, not stay at the previewed one.
    m.press({"Exit", "Exit"});
    EXPECT_EQ(m.h.recorder().firmwareState.systemVar(SYSVAR_OSD_TRANSPARENCY), start);
}

// An ini file edited by hand with windows off the screen: the edges and margin are kept on it,
// so that the list and the menus can still be reached.
TEST(ConfigMenu, EdgesOffTheScreenAreKeptOnIt) {
    // The values are far outside the screen, and the log lines below show they are clamped to 0,
    // 720 and 0 when the settings file is read.
    MenuRecorder m({{INI_LEFT_EDGE, -100000}, {INI_RIGHT_EDGE, 100000}, {INI_TOP_MARGIN, -7}});
    EXPECT_TRUE(spine::Logged(m.h, "Ini file: left edge -100000 is off the screen - set to 0"));
    EXPECT_TRUE(spine::Logged(m.h, "Ini file: right edge 100000 is off the screen - set to 720"));
    EXPECT_TRUE(spine::Logged(m.h, "Ini file: top margin -7 is off the screen - set to 0"));
    m.press({"Exit"});
    // The pixel is checked only after Exit has returned to the list. A non-zero pixel at column 2
    // shows the first row's bar starting on the screen.
    EXPECT_NE(m.h.osdPixel(2, 42 + 11 + 10), 0u) << "the first row's bar reaches the screen's left edge";
    // Menu reopens the configuration menu, and Right on the Left Border line saves. The saved left
    // edge, 53, is worked out again from the menu's values rather than kept at the clamped 0.
    m.press(Join({"Menu"}, OnLine(DISPLAY, 6, {"Right"})));
    EXPECT_EQ(m.line(INI_LEFT_EDGE), 53);
}

} // namespace
