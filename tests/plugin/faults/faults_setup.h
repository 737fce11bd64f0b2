// Helpers of the fault tests: the plug-in's files and timers as they stand, and the plug-in ended
// with what it left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plugin/config/config_menu_setup.h"
#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace faults {

// Each file's content, or nullopt when it is missing.
using Files = std::map<std::string, std::optional<std::string>>;

inline Files Snapshot(const test::PluginHarness& h, const std::vector<std::string>& paths) {
    Files files;
    for (const std::string& path : paths)
        files[path] = h.file(path);
    return files;
}

inline std::string Describe(const std::optional<std::string>& content) {
    return content ? std::to_string(content->size()) + " bytes" : "missing";
}

// Each timer as one comparable text: its start, service, length and file name.
inline std::vector<std::string> TimerRecords(const test::PluginHarness& h) {
    std::vector<std::string> timers;
    for (const HostTimerInfo& t : h.timers()) {
        char text[200];
        std::snprintf(text, sizeof text, "%08x %d/%d %u min %d/%d %.*s", unsigned(t.startTime), t.svcType,
                      t.svcNum, unsigned(t.duration), t.isRec, t.reservationType, int(sizeof t.fileName),
                      t.fileName);
        timers.push_back(text);
    }
    return timers;
}

// What the recorder says about a plug-in that misused a host call.
inline void ConsoleProblems(const std::string& console, std::vector<std::string>& problems) {
    for (const char* sign : {"not a block of the heap", "on a file that is not open", "with a null pointer",
                             "Memory leak", "open; closed"}) {
        const size_t at = console.find(sign);
        if (at != std::string::npos) {
            const size_t begin = console.rfind('\n', at);
            const size_t end = console.find('\n', at);
            problems.push_back(
                console.substr(begin == std::string::npos ? 0 : begin + 1,
                               end == std::string::npos ? std::string::npos : end - begin - 1));
        }
    }
}

// Ends the plug-in as the sibling's stop command does, and unloads it: what it still held is a leak.
inline void EndPlugin(test::PluginHarness& h, std::vector<std::string>& problems) {
    if (h.running())
        h.command(1);
    h.unload();
    ConsoleProblems(h.console(), problems);
}

// The demo recorder's timers as the plug-in exports them.
inline const std::string& DemoExport() {
    static const std::string text = [] {
        test::PluginHarness h(spine::Unloaded());
        spine::StartWithSettings(h);
        for (std::string_view key : {"Recall", "Menu"})
            h.key(key);
        for (std::string_view key : menus::Open(menus::CONTROLS))
            h.key(key);
        h.key("OK");
        return h.file("/ProgramFiles/Settings/Mervane/TimerList.txt").value_or("");
    }();
    return text;
}

// The demo recorder's own timers.
inline const std::vector<HostTimerInfo>& DemoTimers() {
    static const std::vector<HostTimerInfo> timers = test::PluginHarness(spine::Unloaded()).timers();
    return timers;
}

} // namespace faults
