// Opening the timer list on a recorder with chosen timers and settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace list {

// Lines of the settings file that the list tests change.
enum IniLine {
    INI_FONT_SIZE = 3,
    INI_TIMER_FILTER = 4,
    INI_SORT_ORDER = 5,
    INI_SERVICE_DISPLAY = 6,
    INI_NAME_FIX = 7,
    INI_SENTENCE_CASE = 18,
    INI_MENU_BAR_COLOUR = 20,
    INI_LOGGING = 24,
    INI_VERBOSE = 25,
    INI_MODE_DISPLAY_BLACK = 31,
    INI_TODAY_COLOUR = 32,
    INI_TOMORROW_COLOUR = 33,
    INI_MENU_TEXT_COLOUR = 34,
    INI_APPEND_DATE = 42,
    INI_AUTO_ADJUST = 45,
    INI_BACKGROUND_MINUTES = 46,
    INI_LEGEND_OPTION = 48,
    INI_SHOW_AUTO_ADJUST = 62,
    INI_USE_CUSTOM_LAYOUTS = 64,
    INI_SHOW_REMOTE_UNITS = 65, // kept only together with custom layouts
    INI_UNIT_FILTER = 67,
};

// A recorder with exactly these timers (none of the demo's), the plug-in started with these
// settings (logging, verbose included) and the list opened.
struct ListRecorder {
    explicit ListRecorder(const std::vector<HostTimerInfo>& timers, std::map<int, long long> settings = {},
                          const std::string& time = "2026-01-10 19:55:00")
        : h(options(time)) {
        // Nor the demo's other recorders' timers.
        for (const char* name : {"unitb.txt", "unitc.txt"}) {
            std::filesystem::remove(h.diskDir() / "ProgramFiles/Settings/Mervane" / name);
        }
        for (const HostTimerInfo& timer : timers) {
            EXPECT_EQ(h.addTimer(timer), 0) << timer.fileName;
        }
        settings.emplace(INI_VERBOSE, 1);
        spine::StartWithSettings(h, settings);
        h.key("Recall");
    }

    static test::HarnessOptions options(const std::string& time) {
        test::HarnessOptions o = spine::Unloaded();
        o.timers = false;
        o.time = time;
        return o;
    }

    std::vector<std::string> names() const { return NamesOf(h.timers()); }

    static std::vector<std::string> NamesOf(const std::vector<HostTimerInfo>& timers) {
        std::vector<std::string> out;
        for (const HostTimerInfo& timer : timers) {
            out.emplace_back(timer.fileName);
        }
        return out;
    }

    // Deletes the cursor row's timer through the confirmation.
    void deleteCursorRow() { h.keys({"Green", "OK"}); }

    test::PluginHarness h;
};

// "News 3.rec" style names: distinct timers on consecutive days at 20:00 on service 1.
inline std::vector<HostTimerInfo> Numbered(int count, int firstDay = 12) {
    std::vector<HostTimerInfo> timers;
    for (int i = 0; i < count; i++) {
        int day = firstDay + i / 4;
        int hour = 8 + (i % 4) * 3;
        char start[32];
        snprintf(start, sizeof start, "2026-01-%02d %02d:00", day, hour);
        timers.push_back(test::makeTimer(start, 60, 1, "Row " + std::to_string(i + 1) + ".rec"));
    }
    return timers;
}

inline std::vector<std::string> Without(std::vector<std::string> names,
                                        const std::vector<std::string>& gone) {
    for (const std::string& name : gone) {
        std::erase(names, name);
    }
    return names;
}

} // namespace list

namespace list {

// Screen geometry of the first-start settings (10 lines, edges 52 and 668, top margin 25).
constexpr int kLeftEdge = 52;
constexpr int kRightEdge = 668;
constexpr int kTopMargin = 25;

// The bar of line 1..10 with 10 lines a page.
inline sim::Box LineBar(int line) {
    return {kLeftEdge, 42 * line + kTopMargin + 11, kRightEdge - kLeftEdge, 39};
}

// The part of a line's bar that shows the timer's name.
inline sim::Box NameBox(int line) {
    sim::Box bar = LineBar(line);
    return {95, bar.y, 200, bar.height};
}

inline std::vector<uint32_t> Pixels(const test::PluginHarness& h, const sim::Box& box) {
    return const_cast<test::PluginHarness&>(h).recorder().screen.osd().read(box);
}

inline size_t CountColour(const std::vector<uint32_t>& pixels, uint32_t colour) {
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

} // namespace list
