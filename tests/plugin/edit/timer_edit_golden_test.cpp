// Golden screenshots of the timer edit window, compared byte for byte with the PNG files in
// tests/plugin/golden/ (names starting "edit_").
#include <gtest/gtest.h>

#include "edit_setup.h"
#include "golden_image.h"

namespace {

using edit::EditRecorder;

struct Shot {
    std::string name;
    std::vector<HostTimerInfo> timers;
    std::map<int, long long> settings;
    std::vector<std::string_view> keys;
};

void CheckShot(const Shot& shot) {
    SCOPED_TRACE(shot.name);
    std::map<int, long long> settings = shot.settings;
    settings.emplace(spine::INI_LOGGING, 0);
    EditRecorder r(shot.timers, settings);
    r.press(shot.keys);
    // A plug-in that did not start would be recorded as a blank golden in update mode.
    ASSERT_TRUE(r.h.running()) << "the plug-in is not running";
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "edit_" + shot.name));
}

TEST(TimerEditGolden, Windows) {
    HostTimerInfo play = test::makeTimer("2026-01-11 21:30", 95, 3, "Film Night.rec");
    play.isRec = 0;
    HostTimerInfo av =
        test::makeTimer("2026-01-12 07:15", 45, 0, "Camcorder.rec", TUNER_AV_INPUT, RESERVE_WEEKDAY);
    const Shot shots[] = {
        {"new_timer", {}, {}, {"Red"}},
        {"play_timer", {play}, {{edit::INI_ALLOW_PLAY_NAMES, 0}}, {"OK", "Down"}},
        {"av_timer", {av}, {}, {"OK", "Down", "Down"}},
        {"time_entry_24", {}, {}, {"Red", "Down", "Down", "Down", "Down", "Down", "1", "7"}},
        {"time_entry_12",
         {},
         {{edit::INI_TIME_FORMAT_12, 1}},
         {"Red", "Down", "Down", "Down", "Down", "Down", "0", "9", "3"}},
        {"exit_question", {}, {}, {"Red", "Exit"}},
    };
    for (const Shot& shot : shots) {
        CheckShot(shot);
    }
}

} // namespace
