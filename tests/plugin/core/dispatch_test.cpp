// Keys from the remote: activation from the firmware's screens, the keys the firmware always
// gets, the keys left for the firmware after the window closes, and Helmdeck's commands.
#include <gtest/gtest.h>

#include <cstdio>

#include "spine_setup.h"

namespace {

using spine::Logged;

// Logged when the window opens, whichever screen it opens from.
constexpr const char* kActivated = "Activation Routine commenced";

struct ActivationCase {
    const char* name;
    const char* screenKey; // opens a firmware screen first; null: normal viewing
    uint32_t state;        // firmware state before the activation key
    bool consumed;         // the activation key stays with the plug-in
    // The window opens and normal viewing is suspended.
    bool opens;
    const char* exitLine; // logged when Exit closes the window
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
    *os << c.name;
}

class Activation : public testing::TestWithParam<ActivationCase> {};

// Puts the firmware in the case's screen and presses Recall, then checks who keeps the key, the
// activation line and the suspension. When the window opened, Exit must log the general line and
// the screen's own exit line, and lift the suspension.
TEST_P(Activation, ByFirmwareScreen) {
    const ActivationCase& c = GetParam();
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    if (c.screenKey != nullptr) {
        h.key(c.screenKey);
    }
    ASSERT_EQ(h.state(), c.state);
    uint32_t returned = h.key("Recall");
    EXPECT_EQ(returned == 0, c.consumed);
    EXPECT_EQ(Logged(h, kActivated), c.opens);
    EXPECT_EQ(h.recorder().firmwareState.normalSuspended(), c.opens);
    if (c.opens) {
        EXPECT_EQ(h.key("Exit"), 0u);
        EXPECT_TRUE(Logged(h, "Exit routine commenced.")) << h.log();
        EXPECT_TRUE(Logged(h, c.exitLine)) << h.log();
        EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
    }
}

// From the guide and the file list, Recall goes back to the firmware, yet the window still opens;
// from the firmware's menu nothing happens.
INSTANTIATE_TEST_SUITE_P(
    Screens, Activation,
    testing::Values(ActivationCase{"NormalViewing", nullptr, STATE_NORMAL, true, true, "Standard Exit"},
                    ActivationCase{"Guide", "Guide", STATE_EPG, false, true, "EPG Exit"},
                    ActivationCase{"FileList", "FileList", STATE_FILELIST, false, true, "FileList Exit"},
                    ActivationCase{"FirmwareMenu", "Menu", STATE_MENU, false, false, nullptr}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.name); });

TEST(Keys, OtherKeysInNormalViewingGoToTheFirmware) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    // Keys come back with their own codes, and Guide still moves the firmware to STATE_EPG.
    EXPECT_EQ(h.key("Info"), h.code("Info"));
    EXPECT_EQ(h.key("Guide"), h.code("Guide"));
    EXPECT_EQ(h.state(), STATE_EPG);
    EXPECT_FALSE(Logged(h, kActivated));
}

// One case: a key pressed over the open window, user exit key 1, and whether the firmware gets the
// key.
struct VolumeCase {
    const char* key;
    long long exitKey1; // user exit key 1 (0: none)
    bool passedOn;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.key << " exit key " << std::hex << std::uppercase << c.exitKey1;
}

class VolumeOverWindow : public testing::TestWithParam<VolumeCase> {};

// With the window open, a volume, mute or sleep key returns its own code and does not close the
// window. In the cases with passedOn false, the key is taken as user exit key 1, consumed and
// logged.
TEST_P(VolumeOverWindow, FirmwareHandlesVolumeUnlessItIsOurs) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_USER_EXIT_KEY1, GetParam().exitKey1}});
    ASSERT_EQ(h.key("Recall"), 0u);
    uint32_t returned = h.key(GetParam().key);
    if (GetParam().passedOn) {
        EXPECT_EQ(returned, h.code(GetParam().key));
        EXPECT_FALSE(Logged(h, "Exit routine commenced."));
    } else {
        EXPECT_EQ(returned, 0u);
        EXPECT_TRUE(Logged(h, "User Exit Key 1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, VolumeOverWindow,
                         testing::Values(VolumeCase{"VolUp", 0, true}, VolumeCase{"VolDown", 0, true},
                                         VolumeCase{"Mute", 0, true}, VolumeCase{"Sleep", 0, true},
                                         VolumeCase{"VolUp", 0x10047, false},
                                         VolumeCase{"Mute", 0x1000c, false}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                             // Builds names such as VolUp_ExitKey10047, with the exit key in
                             // upper-case hex; 48 bytes hold the longest name.
                             char name[48];
                             snprintf(name, sizeof name, "%s_ExitKey%llX", info.param.key,
                                      info.param.exitKey1);
                             return std::string(name);
                         });

// A key left for the firmware waits until its tick has passed.
void ExpectStateAfterTicks(test::PluginHarness& h, uint32_t before, uint32_t after) {
    // After 10 ticks the firmware state has not moved; after 12 it has, so the key lands on the
    // 11th or 12th tick.
    h.waitTicks(10);
    EXPECT_EQ(h.state(), before);
    h.waitTicks(2);
    EXPECT_EQ(h.state(), after);
}

TEST(ExitKeys, UserExitKey2IsInjectedTenTicksAfterTheWindowClosed) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_USER_EXIT_KEY2, 0x10042}});
    ASSERT_EQ(h.key("Recall"), 0u);
    // Returns 0 and closes the window at once; only ticks later does the firmware reach the file
    // list.
    EXPECT_EQ(h.event(EVT_KEY, h.code("FileList"), h.code("FileList")), 0u);
    EXPECT_TRUE(Logged(h, "User Exit Key 2"));
    EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
    ExpectStateAfterTicks(h, STATE_NORMAL, STATE_FILELIST);
}

TEST(ExitKeys, StopDuringPlaybackReturnsToTheFileList) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_RETURN_TO_FILELIST, 1}});
    ASSERT_TRUE(h.recorder().disk.writeFile("/DataFiles/Film.rec", std::string(4096, 'x')));
    ASSERT_TRUE(h.recorder().play("Film.rec"));
    // With the setting on, Stop over a playing recording is consumed and stops playback, and the
    // file list follows after the tick delay.
    EXPECT_EQ(h.event(EVT_KEY, h.code("Stop"), h.code("Stop")), 0u);
    EXPECT_EQ(h.recorder().playInfo().playMode, PLAYMODE_NONE);
    ExpectStateAfterTicks(h, STATE_NORMAL, STATE_FILELIST);
}

TEST(ExitKeys, StopWithNothingPlayingGoesToTheFirmware) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_RETURN_TO_FILELIST, 1}});
    // Without playback, Stop goes back with its own code, and a second later the firmware is still
    // in normal viewing.
    EXPECT_EQ(h.key("Stop"), h.code("Stop"));
    h.wait("1s");
    EXPECT_EQ(h.state(), STATE_NORMAL);
}

TEST(ExitKeys, StopDuringPlaybackWithoutTheSettingIsTheFirmwares) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    ASSERT_TRUE(h.recorder().disk.writeFile("/DataFiles/Film.rec", std::string(4096, 'x')));
    ASSERT_TRUE(h.recorder().play("Film.rec"));
    // Without the setting, the plug-in hands Stop over even during playback, and no file list
    // follows.
    EXPECT_EQ(h.key("Stop"), h.code("Stop"));
    h.wait("1s");
    EXPECT_EQ(h.state(), STATE_NORMAL);
}

// One Helmdeck command, the answer expected, and the log line.
struct CommandCase {
    uint32_t command;
    uint32_t result;
    const char* logLine; // null: none of Helmdeck's lines
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << "command " << c.command;
}

class HelmdeckCommands : public testing::TestWithParam<CommandCase> {};

TEST_P(HelmdeckCommands, AnswerAndLog) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    // The answer must match; when no log line is expected, no line mentioning Helmdeck may appear.
    EXPECT_EQ(h.command(GetParam().command), GetParam().result);
    if (GetParam().logLine != nullptr) {
        EXPECT_TRUE(Logged(h, GetParam().logLine)) << h.log();
    } else {
        EXPECT_FALSE(Logged(h, "Helmdeck")) << h.log();
    }
}

// Command 2 opens the window and answers 1; 5 answers 1 with only a log line; 3 answers 0x1000007
// silently; and 0, 4, 7 and 0xFFFF answer 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, HelmdeckCommands,
    testing::Values(CommandCase{0, 0, nullptr}, CommandCase{2, 1, "Helmdeck Menu event received"},
                    CommandCase{3, 0x1000007, nullptr}, CommandCase{4, 0, nullptr},
                    CommandCase{5, 1, "Got message that HELMDK is exiting - no action taken"},
                    CommandCase{7, 0, nullptr}, CommandCase{0xFFFF, 0, nullptr}),
    [](const testing::TestParamInfo<CommandCase>& info) {
        return "Command" + std::to_string(info.param.command);
    });

TEST(Helmdeck, StopTerminatesThePlugin) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    EXPECT_EQ(h.command(1), 1u);
    EXPECT_FALSE(h.running());
    // The shutdown lines must appear in this order; each search starts where the last one matched.
    const std::vector<std::string> order = {"Helmdeck Stop event received", "Terminating TAP",
                                            "Info bars turned on", "Exit routine commenced.",
                                            "TAP Terminated"};
    size_t at = 0;
    for (const std::string& line : order) {
        // A missing line leaves at as npos, so every later find fails as well.
        at = h.log().find(line, at);
        EXPECT_NE(at, std::string::npos) << line;
    }
    // Shutdown leaves info bar control at 1, the on state logged above.
    EXPECT_EQ(h.recorder().firmwareState.osdControl(1), 1);
}

// The user event opens the list and, one idle tick at least 10 ticks later, the configuration menu
// through the list's Menu key, which never reaches the firmware.
TEST(Helmdeck, UserEventOpensTheConfigurationThroughTheList) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    EXPECT_EQ(h.command(6), 1u);
    EXPECT_TRUE(Logged(h, "Helmdeck UserEvent event received"));
    EXPECT_TRUE(Logged(h, kActivated));
    // At 10 ticks the menu has not opened; by 12 it has, and the firmware stays in normal viewing,
    // suspended behind the open window.
    h.waitTicks(10);
    EXPECT_FALSE(Logged(h, "Activating Config Menu"));
    h.waitTicks(2);
    EXPECT_TRUE(Logged(h, "Activating Config Menu")) << h.log();
    EXPECT_EQ(h.state(), STATE_NORMAL);
    EXPECT_TRUE(h.recorder().firmwareState.normalSuspended());
}

} // namespace
