// The firmware's own screens and how keys move between them when no plug-in takes them.
#include "sim_test_support.h"
#include "support/plugin_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace test {
namespace {

// A key to press and the state, sub-state and play mode expected right after it.
struct Step {
    const char* key;
    uint32_t state;
    uint32_t subState;
    int playMode;
};

// Presses the keys in order and checks all three values after each one. Every failure names the
// walk, the step index and the key.
void walk(PluginHarness& h, const char* name, std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& s : steps) {
        h.key(s.key);
        HostPlayInfo play{};
        TAP_Hdd_GetPlayInfo(&play);
        // Both values are seeded with 99, so a TAP_GetState that writes nothing cannot pass for a
        // state of 0.
        uint32_t state = 99, sub = 99;
        TAP_GetState(&state, &sub);
        EXPECT_EQ(state, s.state) << name << ", step " << n << " (" << s.key << ")";
        EXPECT_EQ(sub, s.subState) << name << ", step " << n << " (" << s.key << ")";
        EXPECT_EQ(play.playMode, s.playMode) << name << ", step " << n << " (" << s.key << ")";
        ++n;
    }
}

// A cleared plug-in path loads nothing, so every key reaches the firmware directly.
HarnessOptions noPlugin() {
    HarnessOptions o;
    o.plugin.clear();
    return o;
}

TEST(FirmwareState, KeysMoveBetweenTheFirmwaresScreens) {
    PluginHarness h(noPlugin());
    // A second Menu press leaves the menu and returns to normal viewing, sub-state 31. Down inside
    // the menu changes no state.
    walk(h, "menu", {{"Menu", STATE_MENU, 0, 0}, {"Down", STATE_MENU, 0, 0}, {"Menu", STATE_NORMAL, 31, 0}});
    walk(h, "guide", {{"Guide", STATE_EPG, 0, 0}, {"Exit", STATE_NORMAL, 31, 0}});
    // Play in the file list does nothing while the disk has no recording.
    walk(h, "file list without recordings",
         {{"FileList", STATE_FILELIST, 0, 0}, {"Play", STATE_FILELIST, 0, 0}, {"Exit", STATE_NORMAL, 31, 0}});
    // With a .rec file on disk, Play from the file list starts playback. Playback keeps running
    // under the guide until Stop.
    h.recorder().disk.writeFile("/DataFiles/Old Film.rec", "recording");
    walk(h, "playback from the file list",
         {{"FileList", STATE_FILELIST, 0, 0},
          {"Play", STATE_NORMAL, 31, PLAYMODE_PLAYING},
          {"Guide", STATE_EPG, 0, PLAYMODE_PLAYING},
          {"Exit", STATE_NORMAL, 31, PLAYMODE_PLAYING},
          {"Stop", STATE_NORMAL, 31, 0}});
}

TEST(FirmwareState, PlaybackRunsToItsEndOrUntilStopped) {
    PluginHarness h(noPlugin());
    h.recorder().disk.writeFile("/DataFiles/Film.rec", "recording");
    ASSERT_TRUE(h.script("play Film.rec\n").ok);
    HostPlayInfo play{};
    TAP_Hdd_GetPlayInfo(&play);
    EXPECT_EQ(play.playMode, PLAYMODE_PLAYING);
    EXPECT_STREQ(play.fileName, "Film.rec");
    // After 30 minutes of playback, the block counter must have moved past 0.
    h.wait("30m");
    TAP_Hdd_GetPlayInfo(&play);
    EXPECT_GT(play.currentBlock, 0u);
    EXPECT_TRUE(TAP_Hdd_StopTs());
    TAP_Hdd_GetPlayInfo(&play);
    EXPECT_EQ(play.playMode, PLAYMODE_NONE);
    EXPECT_FALSE(TAP_Hdd_StopTs()) << "nothing left to stop";
    // This time playback is not stopped; after waiting 61 minutes, the play mode must be back to
    // none on its own.
    ASSERT_TRUE(h.script("play Film.rec\nwait 61m\n").ok);
    TAP_Hdd_GetPlayInfo(&play);
    EXPECT_EQ(play.playMode, PLAYMODE_NONE);
}

TEST(FirmwareState, ServiceKeysZapInNormalViewing) {
    PluginHarness h(noPlugin());
    int type = -1, num = -1;
    // Starting from service 0, up, up, down ends on service 1.
    h.keys({"ProgramUp", "ProgramUp", "ProgramDown"});
    TAP_Channel_GetCurrent(&type, &num);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(num, 1);
    // Two downs from service 1 reach 0 and then wrap to the last TV service.
    h.keys({"ProgramDown", "ProgramDown"});
    TAP_Channel_GetCurrent(&type, &num);
    int tv = 0, radio = 0;
    TAP_Channel_GetTotalNum(&tv, &radio);
    EXPECT_EQ(num, tv - 1) << "down from the first service wraps to the last";
    h.key("TvRadio");
    TAP_Channel_GetCurrent(&type, &num);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(num, 0);
}

// Recall opens the plug-in over the guide and the file list and reaches the firmware too, which
// leaves its screen; the plug-in's Exit then injects the screen's key, which opens it again.
TEST(FirmwareState, ThePluginOpenedOverAScreenReturnsToIt) {
    const struct {
        const char* key;
        uint32_t state;
    } cases[] = {{"Guide", STATE_EPG}, {"FileList", STATE_FILELIST}};
    for (const auto& c : cases) {
        PluginHarness h;
        h.key(c.key);
        ASSERT_EQ(h.state(), c.state) << c.key;
        h.key("Recall");
        EXPECT_EQ(h.state(), STATE_NORMAL) << c.key;
        h.key("Exit");
        EXPECT_EQ(h.state(), c.state) << c.key;
    }
}

TEST(FirmwareState, AnInjectedKeyActsLikeAPressedOne) {
    PluginHarness h(noPlugin());
    // The same key code is passed as both event parameters; the firmware must then open the file
    // list as if the key had been pressed.
    TAP_GenerateEvent(EVT_KEY, h.code("FileList"), h.code("FileList"));
    EXPECT_EQ(h.state(), STATE_FILELIST);
}

// A plug-in that takes the screen (TAP_ExitNormal) or switches the info bar off
// (TAP_SysOsdControl) hides the firmware's info bar over playback, until it gives the screen back,
// switches the bar on, or is gone. `state` reports both; the firmware's state is unchanged.
TEST(FirmwareState, APluginTakesTheScreenAndSwitchesTheInfoBar) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    h.recorder().disk.writeFile("/DataFiles/Film.rec", "recording");
    ASSERT_TRUE(h.script("play Film.rec\n").ok);
    constexpr uint32_t kBar = 0xFF202020; // inside the bar's band, right of the recording's name
    const struct {
        const char* step;
        std::string script;
        const char* state;
    } steps[] = {
        {"playing", "", "normal=shown infoBar=shown"},
        {"screen taken", "command 4\n", "normal=left infoBar=on"},
        {"screen given back", "command 5\n", "normal=shown infoBar=shown"},
        {"bar off", "command 6\n", "normal=shown infoBar=off"},
        {"screen taken with the bar off", "command 4\n", "normal=left infoBar=off"},
        {"bar on", "command 5\ncommand 7\n", "normal=shown infoBar=shown"},
        {"firmware's guide over playback", "key Guide\n", "normal=shown infoBar=on"},
        {"back to playback", "key Exit\ncommand 4\n", "normal=left infoBar=on"},
        {"plug-in gone", "key Yellow\n", "normal=shown infoBar=shown"},
        {"playback stopped", "stop\n", "normal=shown infoBar=on"},
    };
    for (const auto& s : steps) {
        // "state" is appended to each step's script so the output reports both the normal screen
        // and the info bar.
        const ScriptRun run = h.script(s.script + "state\n");
        ASSERT_TRUE(run.ok) << s.step << ": " << run.message;
        EXPECT_THAT(run.output, testing::HasSubstr(s.state)) << s.step;
        // The pixel must equal kBar exactly in the steps whose expected state has infoBar=shown.
        const bool shown = std::string(s.state).find("infoBar=shown") != std::string::npos;
        EXPECT_EQ(h.pixel(650, 500) == kBar, shown) << s.step;
        // Only the guide step puts the firmware in STATE_EPG; the plug-in's actions never change
        // the firmware's own state.
        EXPECT_EQ(h.state(),
                  std::string(s.step).find("guide") != std::string::npos ? STATE_EPG : STATE_NORMAL)
            << s.step;
    }
    // The "plug-in gone" step ended the plug-in with Yellow, so nothing runs afterwards.
    EXPECT_FALSE(h.running());
}

TEST(FirmwareState, TheRemoteLayoutFollowsTheSystemId) {
    const struct {
        uint32_t systemId;
        uint32_t red;
    } cases[] = {{32044, 0x10047}, {22010, 0x1003f}, {12345, 0x1003f}};
    for (const auto& c : cases) {
        HarnessOptions o = noPlugin();
        o.systemId = c.systemId;
        PluginHarness h(o);
        EXPECT_EQ(TAP_GetSystemId(), c.systemId);
        EXPECT_EQ(h.code("Red"), c.red) << c.systemId;
    }
}

} // namespace
} // namespace test
