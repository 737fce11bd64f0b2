// Start-up: the log lines of TAP_Main in their order, each with the recorder's time.
#include <gtest/gtest.h>

#include <filesystem>

#include "spine_setup.h"

namespace {

using spine::Lines;

// The part of each log line after its time stamp, for the lines that carry one.
std::vector<std::string> StampedMessages(const std::string& log, const std::string& stamp) {
    std::vector<std::string> messages;
    for (const std::string& line : Lines(log)) {
        if (line.rfind(stamp + " ", 0) == 0) {
            messages.push_back(line.substr(stamp.size() + 1));
        }
    }
    return messages;
}

TEST(Startup, LogsItsStepsInOrderWithTheirTimeStamps) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = "2026-03-07 08:15:42";
    options.timers = false;
    test::PluginHarness h(options);
    spine::StartWithSettings(h);

    std::vector<std::string> messages = StampedMessages(h.log(), "2026-03-07 08:15:42");
    const std::vector<std::string> expected = {
        "Flash Timer type CRC check: seems to be a new version - type = 5",
        "Flash setting of timers is  TRUE",
        "Initiating TAP Mervane v4.26b",
        "Application Version " + std::to_string(h.recorder().description().version),
        "System Type: 5",
    };
    std::vector<std::string> ours;
    for (const std::string& message : messages) {
        for (const std::string& wanted : expected) {
            if (message == wanted) {
                ours.push_back(message);
            }
        }
    }
    EXPECT_EQ(ours, expected) << h.log();
    // The console shows the same lines under the program's name.
    EXPECT_NE(h.console().find("2026-03-07 08:15:42 Mervane: Initiating TAP Mervane v4.26b\n"),
              std::string::npos)
        << h.console();
}

TEST(Startup, RemoteUnitsNeedCustomLayouts) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{65, 1}});
    EXPECT_TRUE(
        spine::Logged(h, "Show remote units were enabled without Custom Layouts.  Disabling remote units."));
    EXPECT_FALSE(spine::Logged(h, "Remote units were enabled on startup."));
}

TEST(Startup, InfoBarSettingIsApplied) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_INFOBAR_CONTROL, 1}, {spine::INI_INFOBAR_SHOWN, 0}});
    EXPECT_TRUE(spine::Logged(h, "Info bar status set to 0"));
    EXPECT_EQ(h.recorder().firmwareState.osdControl(1), 0);
}

// A first start on a new disk creates the settings folder and says so, before the settings
// (which switch logging off at first start) are read.
TEST(Startup, FirstStartCreatesTheSettingsFolder) {
    test::PluginHarness h(spine::Unloaded());
    // The demo disk brings other recorders' timer files in that folder.
    std::filesystem::remove_all(h.diskDir() / "ProgramFiles/Settings/Mervane");
    ASSERT_TRUE(h.load()) << h.loadError();
    EXPECT_TRUE(h.running());
    EXPECT_TRUE(h.fileExists("/ProgramFiles/Settings/Mervane"));
    EXPECT_TRUE(spine::Logged(h, "/ProgramFiles/Settings/Mervane folder doesn't exist - created"));
    EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
}

} // namespace
