// Opening the configuration menus on the demo recorder with chosen settings, and reading the
// settings file they leave.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace menus {

const std::string kIni = "/ProgramFiles/Settings/Mervane/Mervane.ini";
const std::string kIniBackup = "/ProgramFiles/Settings/Mervane/Mervane.ini.bak";

// Lines of the settings file that the menu tests change.
enum IniLine {
    INI_FONT_SIZE = 3,
    INI_GUIDE_KEY = 8,
    INI_TRANSPARENCY = 14,
    INI_TIME_FORMAT_12 = 17,
    INI_MENU_BAR_COLOUR = 20,
    INI_LEFT_EDGE = 21,
    INI_RIGHT_EDGE = 22,
    INI_CENTRE_OFFSET = 23,
    INI_LOGGING = 24,
    INI_VERBOSE = 25,
    INI_CLOCK_COLOUR_VALUE = 26,
    INI_CLOCK_COLOUR = 27,
    INI_LEFT_BORDER = 29,
    INI_RIGHT_BORDER = 30,
    INI_TODAY_COLOUR = 32,
    INI_LANGUAGE = 35,
    INI_BACKUP_HOUR = 36,
    INI_BACKUP_MINUTE = 37,
    INI_AUTO_BACKUP = 38,
    INI_TOP_MARGIN = 41,
    INI_BACKGROUND_MINUTES = 46,
    INI_DEBUG = 47,
    INI_LEGEND_OPTION = 48,
    INI_IDLE_DELAY = 49,
    INI_CHANNEL_SURF = 50,
    INI_SCAN_TIME = 51,
    INI_WINDOW_IDLE = 54,
    INI_SURF_ONCE_HOUR = 55,
    INI_SURF_ONCE_MINUTE = 56,
    INI_PROCESS_EVENTS = 61,
};

// Keys that open each sub-menu from line 1 of the main menu.
inline std::vector<std::string_view> Open(int mainLine) {
    std::vector<std::string_view> keys(static_cast<size_t>(mainLine - 1), "Down");
    keys.push_back("OK");
    return keys;
}

enum MainLine { GENERAL = 1, KEYS, DISPLAY, COLOURS, TIMERS, CONTROLS, CHANNEL_SCAN };

// The demo recorder with the plug-in started on these settings (logging on unless they say
// otherwise), its list opened and the configuration menu opened from it.
struct MenuRecorder {
    explicit MenuRecorder(const std::map<int, long long>& settings = {},
                          test::HarnessOptions options = spine::Unloaded())
        : h(options) {
        spine::StartWithSettings(h, settings);
        h.key("Recall");
        h.key("Menu");
    }

    void press(const std::vector<std::string_view>& keys) {
        for (std::string_view key : keys) {
            h.key(key);
        }
    }

    // The value of a line of the settings file on the disk.
    long long line(int number) const {
        std::vector<std::string> lines = spine::Lines(h.file(kIni).value_or(""));
        return number <= static_cast<int>(lines.size()) ? std::stoll(lines[number - 1]) : -1;
    }

    test::PluginHarness h;
};

inline std::vector<std::string_view> Join(std::vector<std::string_view> first,
                                          const std::vector<std::string_view>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace menus
