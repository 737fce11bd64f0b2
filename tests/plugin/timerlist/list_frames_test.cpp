// Frames published per handled event: each key of the list and of its dialogs shows one finished
// picture, and a key that changes nothing shows none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "list_setup.h"

namespace {

namespace fs = std::filesystem;

using list::ListRecorder;
using list::Numbered;

uint64_t Frames(test::PluginHarness& h) {
    return h.recorder().screen.frames();
}

struct KeyCase {
    std::vector<std::string_view> before; // pressed first, not counted
    std::string_view key;
    uint64_t frames;
    int timers = 12;
    std::map<int, long long> settings = {};
};

// A 12-timer list (10 lines a page) opened at 19:55:00, so that no clock minute falls in a key's
// 0.2 s; each case counts the frames of its last key.
TEST(ListFrames, OneFramePerKeyThatChangesTheScreen) {
    const std::map<int, long long> adjust = {{list::INI_AUTO_ADJUST, 2}};
    const KeyCase cases[] = {
        {{}, "Down", 1},
        {{}, "Up", 1},
        {{}, "Left", 1},
        {{}, "Rewind", 1},
        {{}, "Right", 1},
        {{}, "FastForward", 1},
        {{}, "5", 1},
        {{}, "0", 1},
        {{"Right"}, "Right", 1}, // to the last row on the last page
        {{}, "1", 0},            // the cursor is on row 1 already
        {{}, "Blue", 1},
        {{}, "Yellow", 1},
        {{}, "Pause", 1},
        {{}, "White", 1},
        {{}, "Subtitle", 1},
        {{}, "Stop", 1, 12, adjust},
        {{}, "Stop", 0}, // auto adjust off: no marker to toggle
        {{}, "Exit", 1},
        {{}, "Recall", 1},
        {{}, "Fav", 0},  // no meaning in the list
        {{}, "Menu", 1}, // the configuration menu
        {{}, "OK", 1},   // the edit window
        {{}, "Info", 1}, // the mini guide opens
        {{}, "SlowMotion", 1},
        {{}, "Play", 0},
        {{}, "Red", 1},
        {{}, "Down", 0, 0}, // an empty list
        {{}, "Green", 0, 0},
        {{}, "Red", 1, 70}, // the maximum-timers message
        {{"Red"}, "OK", 1, 70},
        {{"Red"}, "Up", 0, 70},
        {{}, "Green", 1}, // the delete confirmation
        {{"Green"}, "Left", 1},
        {{"Green"}, "Right", 1},
        {{"Green"}, "Up", 0},
        {{"Green"}, "Exit", 1},
        {{"Green"}, "OK", 1}, // deleted: the list comes back in the same frame
        {{"Green", "Right"}, "OK", 1},
    };
    for (const KeyCase& c : cases) {
        std::string before;
        for (std::string_view key : c.before) {
            before += std::string(key) + " ";
        }
        SCOPED_TRACE(testing::Message() << before << c.key << " with " << c.timers << " timers");
        ListRecorder list(Numbered(c.timers), c.settings);
        for (std::string_view key : c.before) {
            list.h.key(key);
        }
        uint64_t start = Frames(list.h);
        list.h.key(c.key);
        EXPECT_EQ(Frames(list.h) - start, c.frames);
    }
}

// By the activation key or the sibling command plug-in's Menu command.
TEST(ListFrames, OpeningTheListIsOneFrame) {
    for (bool byCommand : {false, true}) {
        SCOPED_TRACE(byCommand ? "command" : "key");
        test::PluginHarness h(ListRecorder::options("2026-01-10 19:55:00"));
        spine::StartWithSettings(h);
        uint64_t start = Frames(h);
        if (byCommand) {
            EXPECT_EQ(h.command(2), 1u);
        } else {
            EXPECT_EQ(h.key("Recall"), 0u);
        }
        EXPECT_EQ(Frames(h) - start, 1u);
        EXPECT_EQ(h.regions().size(), 1u);
    }
}

// pvrsim writes a screenshot for every published frame.
TEST(ListFrames, ShotsAfterRecallHoldOneFrame) {
    const fs::path work = fs::temp_directory_path() / ("mervane-frames-" + std::to_string(getpid()));
    fs::create_directories(work / "shots");
    std::ofstream(work / "script") << "key Recall\n";
    // In a cross build the program runs under the same emulator as the tests.
    const char* emulator = std::getenv("MERVANE_EMULATOR");
    const std::string command =
        std::string(emulator ? emulator : "") + " " + MERVANE_BINARY_DIR + "/pvrsim --plugin " +
        MERVANE_TAP_PATH + " --disk " + (work / "disk").string() + " --script " + (work / "script").string() +
        " --shots " + (work / "shots").string() + " > " + (work / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> shots;
    for (const fs::directory_entry& entry : fs::directory_iterator(work / "shots")) {
        shots.push_back(entry.path().filename().string());
    }
    fs::remove_all(work);
    EXPECT_EQ(shots, std::vector<std::string>{"frame-00001.png"});
}

} // namespace
