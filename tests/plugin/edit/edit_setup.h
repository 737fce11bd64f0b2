// Opening the timer list on a recorder with chosen timers, settings, clock and model, to drive the
// timer edit window from it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace edit {

// Lines of the settings file that the edit tests change.
enum IniLine {
    INI_ALLOW_PLAY_NAMES = 16,
    INI_TIME_FORMAT_12 = 17,
    INI_MENU_BAR_COLOUR = 20,
    INI_SUPPORT_IR = 39
};

// The recorder's packed date and time of "YYYY-MM-DD HH:MM".
inline uint32_t Packed(const std::string& time) {
    return test::makeTimer(time, 1).startTime;
}

struct EditRecorder {
    explicit EditRecorder(const std::vector<HostTimerInfo>& timers = {},
                          std::map<int, long long> settings = {},
                          const std::string& time = "2026-01-10 19:55:00",
                          std::optional<uint32_t> systemId = {})
        : h(options(time, systemId)) {
        for (const HostTimerInfo& timer : timers) {
            EXPECT_EQ(h.addTimer(timer), 0) << timer.fileName;
        }
        settings.emplace(spine::INI_VERBOSE, 1);
        spine::StartWithSettings(h, settings);
        h.key("Recall");
    }

    static test::HarnessOptions options(const std::string& time, std::optional<uint32_t> systemId) {
        test::HarnessOptions o = spine::Unloaded();
        o.timers = false;
        o.time = time;
        o.systemId = systemId;
        return o;
    }

    void press(const std::vector<std::string_view>& names) {
        for (std::string_view name : names) {
            h.key(name);
        }
    }

    // From line 1 to line n with Down (no line skipped on the way).
    void toLine(int line) {
        for (int i = 1; i < line; i++) {
            h.key("Down");
        }
    }

    // The one timer the recorder holds; a failure when it holds another number.
    HostTimerInfo only() const {
        std::vector<HostTimerInfo> timers = h.timers();
        EXPECT_EQ(timers.size(), 1u);
        return timers.empty() ? HostTimerInfo{} : timers.front();
    }

    // The name of the service showing now, as the recorder broadcasts it.
    std::string currentServiceName() {
        sim::Channels& channels = h.recorder().channels;
        const sim::Service* service = channels.find(channels.currentType(), channels.currentNum());
        return service != nullptr ? service->name : "";
    }

    // The edit window's rule above its help area / the list's rule above its legend.
    bool editShown() const {
        return h.osdPixel(300, 395) == 0xFF999999 && h.osdPixel(300, 396) == 0xFF999999;
    }
    bool listShown() const { return h.osdPixel(300, 499) == 0xFF999999 && !editShown(); }
    // The yes/no window's white frame is on the screen.
    bool questionShown() const {
        return h.osdPixel(181, 199) == 0xFFFFFFFF && h.osdPixel(538, 376) == 0xFFFFFFFF;
    }
    // The message window's white frame is on the screen.
    bool messageShown() const {
        return h.osdPixel(101, 184) == 0xFFFFFFFF && h.osdPixel(618, 391) == 0xFFFFFFFF;
    }

    test::PluginHarness h;
};

} // namespace edit
