// Starting the plug-in in the simulated recorder with chosen settings, and reading its log.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/plugin_harness.h"

namespace spine {

// Lines of the settings file that the tests change.
enum IniLine {
    INI_MAIN_KEY = 1,
    INI_GUIDE_KEY = 8,
    INI_USER_EXIT_KEY1 = 9,
    INI_USER_EXIT_KEY2 = 10,
    INI_USER_EXIT_KEY3 = 11,
    INI_USER_EXIT_KEY4 = 12,
    INI_FILELIST_KEY = 13,
    INI_TRANSPARENCY = 14,
    INI_LOGGING = 24,
    INI_VERBOSE = 25,
    INI_RETURN_TO_FILELIST = 40,
    INI_BACKGROUND_MINUTES = 46,
    INI_DEBUG = 47,
    INI_INFOBAR_SHOWN = 52,
    INI_INFOBAR_CONTROL = 53,
};

// The first-start values of the 68 positional lines.
inline std::vector<long long> FirstStartIni() {
    return {0x1000b, 0, 1, 0,  0,   3, 2,  0x1000b, 0x10016,   0x10042, 0x10037, 0,  0x1000b, 55, 0,  1, 0,
            1,       0, 0, 52, 668, 0, 0,  0,       -10066330, 1,       0,       52, 668,     0,  1,  2, 0,
            0,       2, 2, 0,  0,   0, 25, 0,       0,         5,       0,       2,  0,       1,  90, 0, 5,
            1,       0, 5, 2,  3,   2, 3,  4,       3,         0,       0,       0,  0,       0,  0,  0, 0};
}

// Settings file text with logging on unless the overrides say otherwise.
inline std::string MervaneIni(const std::map<int, long long>& overrides) {
    std::vector<long long> lines = FirstStartIni();
    lines[INI_LOGGING - 1] = 1;
    for (const auto& [line, value] : overrides) {
        lines.at(line - 1) = value;
    }
    std::string text;
    for (long long value : lines) {
        text += std::to_string(value) + "\r\n";
    }
    return text;
}

// A harness whose plug-in starts with these settings on the disk.
inline test::HarnessOptions Unloaded(test::HarnessOptions options = {}) {
    options.plugin.clear();
    return options;
}

inline void StartWithSettings(test::PluginHarness& h, const std::map<int, long long>& overrides = {}) {
    ASSERT_TRUE(
        h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", MervaneIni(overrides)));
    ASSERT_TRUE(h.load()) << h.loadError();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The log lines that contain text.
inline std::vector<std::string> LogLinesWith(const test::PluginHarness& h, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(h.log())) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

inline bool Logged(const test::PluginHarness& h, const std::string& text) {
    return h.log().find(text) != std::string::npos;
}

} // namespace spine
