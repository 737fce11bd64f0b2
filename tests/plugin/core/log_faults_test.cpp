// A log file that cannot be written never stops the plug-in: it starts, echoes its lines to the
// console and opens and closes the list as usual.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo.h"
#include "description.h"
#include "spine_setup.h"

namespace {

// One way of making the log unwritable. Exactly one of the two flags is set in each case.
struct FaultCase {
    const char* name;
    bool folderInTheWay; // a folder named like the log file
    bool fullDisk;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableLog : public testing::TestWithParam<FaultCase> {};

TEST_P(UnwritableLog, PluginKeepsRunning) {
    const FaultCase& c = GetParam();
    // The harness starts without the plug-in so the fault can be set up first. StartWithSettings
    // later writes the settings file and loads it.
    test::HarnessOptions options = spine::Unloaded();
    if (c.fullDisk) {
        // A full disk is simulated by reporting zero free megabytes in the demo recorder's
        // description.
        options.description = sim::parseDescription(sim::demoDescription(), "demo");
        options.description->diskFreeMB = 0;
    }
    test::PluginHarness h(options);
    // The folder is made after the harness exists but before the plug-in starts, so the plug-in's
    // first log write meets it.
    if (c.folderInTheWay) {
        ASSERT_TRUE(
            std::filesystem::create_directories(h.diskDir() / "ProgramFiles/Settings/Logs/Mervane.log"));
    }
    spine::StartWithSettings(h);
    ASSERT_TRUE(h.running());
    // The log file stays empty, yet the start-up line still reaches the console.
    EXPECT_EQ(h.log(), "");
    EXPECT_NE(h.console().find("Mervane: Initiating TAP Mervane v4.26b\n"), std::string::npos) << h.console();

    // Recall returning 0 and the suspended normal state show that the list opened. Exit then ends
    // it and lifts the suspension.
    EXPECT_EQ(h.key("Recall"), 0u);
    EXPECT_TRUE(h.recorder().firmwareState.normalSuspended());
    EXPECT_NE(h.console().find("Mervane: Activation Routine commenced\n"), std::string::npos);
    EXPECT_EQ(h.key("Exit"), 0u);
    EXPECT_NE(h.console().find("Mervane: Exit routine commenced.\n"), std::string::npos);
    EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
    // Three simulated minutes pass to show the plug-in keeps running after the failed writes.
    h.wait("3m");
    EXPECT_TRUE(h.running());
    if (c.folderInTheWay) {
        // The plug-in neither removes nor replaces the folder that blocks the log.
        EXPECT_TRUE(std::filesystem::is_directory(h.diskDir() / "ProgramFiles/Settings/Logs/Mervane.log"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableLog,
                         testing::Values(FaultCase{"FolderNamedLikeTheLog", true, false},
                                         FaultCase{"FullDisk", false, true}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
