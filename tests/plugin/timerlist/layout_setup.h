// Starting the plug-in with custom layouts on and chosen layout files on the disk.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "list_setup.h"

namespace layout {

inline const std::string kFolder = "/ProgramFiles/Settings/Custom Layouts/";
constexpr int INI_DEBUG = 47;

// One record: key, alignment and parameter, written TAB-separated.
struct Record {
    std::string key, align, param;
};

inline std::string Text(const std::vector<Record>& records, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const Record& r : records) {
        text += r.key + "\t" + r.align + "\t" + r.param + lineEnd;
    }
    return text;
}

// The two-column example: hours, colon and minutes joined in one box, then the name.
inline const std::vector<Record> kTimeName = {
    {"COL", "L", "Time"}, {"VAR", "&", "SH"},   {"LIT", "&", ":"}, {"VAR", "L", "SM"},
    {"COL", "L", "Name"}, {"VAR", "L", "NAME"}, {"END", "", ""}};

// Removes the demo's layout files (all four) so that a test has only its own.
inline void RemoveDemoLayouts(test::PluginHarness& h) {
    std::error_code ec;
    for (const char* name : {"time.lay", "service.lay", "name.lay", "default.lay"}) {
        std::filesystem::remove(h.diskDir() / ("ProgramFiles/Settings/Custom Layouts/" + std::string(name)),
                                ec);
    }
}

struct Options {
    std::map<std::string, std::string> files; // layout file name -> contents
    std::map<int, long long> settings = {};
    std::vector<HostTimerInfo> timers = {};
    bool demoTimers = false;
    bool keepDemoLayouts = false;
};

// The plug-in started with custom layouts on (verbose and debug logging) and the list opened.
struct LayoutRecorder {
    explicit LayoutRecorder(const Options& o) : h(harnessOptions(o.demoTimers)) {
        if (!o.keepDemoLayouts) {
            RemoveDemoLayouts(h);
        }
        for (const auto& [name, text] : o.files) {
            EXPECT_TRUE(h.recorder().disk.writeFile(kFolder + name, text)) << name;
        }
        for (const HostTimerInfo& timer : o.timers) {
            EXPECT_EQ(h.addTimer(timer), 0) << timer.fileName;
        }
        std::map<int, long long> settings = o.settings;
        settings.emplace(list::INI_USE_CUSTOM_LAYOUTS, 1);
        settings.emplace(list::INI_VERBOSE, 1);
        settings.emplace(INI_DEBUG, 1);
        spine::StartWithSettings(h, settings);
        h.key("Recall");
    }

    static test::HarnessOptions harnessOptions(bool demoTimers) {
        test::HarnessOptions options = spine::Unloaded();
        options.timers = demoTimers;
        return options;
    }

    bool logged(const std::string& text) const { return spine::Logged(h, text); }
    std::vector<std::string> logLines(const std::string& text) const { return spine::LogLinesWith(h, text); }

    test::PluginHarness h;
};

} // namespace layout
