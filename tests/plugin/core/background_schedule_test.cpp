// The once-a-minute work: the first background pass comes no earlier than 120 s after start-up,
// and only at second 30 of a minute in normal viewing.
#include <gtest/gtest.h>

#include "spine_setup.h"

namespace {

// The start of each pass's log text; the pass's finished line contains it too.
constexpr const char* kPass = "Background processing Timers";

// Time stamps of the passes' first log lines.
std::vector<std::string> PassTimes(const test::PluginHarness& h) {
    std::vector<std::string> times;
    for (const std::string& line : spine::LogLinesWith(h, kPass)) {
        // Comparing to the end of the line keeps only lines whose text from offset 20 is exactly
        // kPass, so the finished line is left out.
        if (line.size() > 20 && line.compare(20, std::string::npos, kPass) == 0) {
            // The eight characters from offset 11 are the HH:MM:SS stamp that the cases list.
            times.push_back(line.substr(11, 8));
        }
    }
    return times;
}

struct ScheduleCase {
    const char* start;
    long long minutes;
    std::vector<std::string> passes; // within the first six minutes
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << "start " << c.start << " every " << c.minutes << " minutes";
}

class FirstBackgroundPass : public testing::TestWithParam<ScheduleCase> {};

TEST_P(FirstBackgroundPass, WaitsTwoMinutesThenRunsAtSecondThirty) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = std::string("2026-01-10 ") + GetParam().start;
    test::PluginHarness h(options);
    spine::StartWithSettings(h, {{spine::INI_BACKGROUND_MINUTES, GetParam().minutes}});
    h.wait("6m");
    EXPECT_EQ(PassTimes(h), GetParam().passes) << h.log();
}

// Worked: from 19:55:00 the 120 s end at 19:57:00, so the first pass is at 19:57:30 and then every
// 2 minutes. From 19:55:45 or 19:55:31 the earliest time is past :30, so the first pass is
// 19:58:30. 19:55:29 still makes 19:57:30, and 0 minutes gives no pass within six minutes.
INSTANTIATE_TEST_SUITE_P(Starts, FirstBackgroundPass,
                         testing::Values(ScheduleCase{"19:55:00", 2, {"19:57:30", "19:59:30"}},
                                         ScheduleCase{"19:55:45", 2, {"19:58:30", "20:00:30"}},
                                         ScheduleCase{"19:55:29", 2, {"19:57:30", "19:59:30"}},
                                         ScheduleCase{"19:55:31", 2, {"19:58:30", "20:00:30"}},
                                         ScheduleCase{"19:55:00", 3, {"19:57:30", "20:00:30"}},
                                         ScheduleCase{"19:55:00", 0, {}}),
                         [](const testing::TestParamInfo<ScheduleCase>& info) {
                             // Drops the colons, giving names like Start195500_Every2Minutes.
                             std::string name = "Start";
                             for (const char* p = info.param.start; *p; ++p)
                                 if (*p != ':')
                                     name += *p;
                             return name + "_Every" + std::to_string(info.param.minutes) + "Minutes";
                         });

TEST(BackgroundPass, WaitsForNormalViewing) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = "2026-01-10 19:55:00";
    test::PluginHarness h(options);
    spine::StartWithSettings(h);
    h.key("Menu"); // the firmware's own menu
    // The menu holds the firmware out of normal viewing past 19:57:30, so that pass is skipped;
    // after Exit, the next second 30, 19:58:30, brings the first pass.
    h.wait("3m");
    EXPECT_TRUE(PassTimes(h).empty());
    h.key("Exit");
    h.wait("1m");
    EXPECT_EQ(PassTimes(h), std::vector<std::string>{"19:58:30"});
}

TEST(BackgroundPass, NeverRunsWhileTheWindowIsOpen) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = "2026-01-10 19:55:00";
    test::PluginHarness h(options);
    spine::StartWithSettings(h);
    // The window stays open for four minutes, past the 19:57:30 that a pass would otherwise take.
    ASSERT_EQ(h.key("Recall"), 0u);
    h.wait("4m");
    EXPECT_TRUE(PassTimes(h).empty());
}

// Work that is not built yet says so instead of reporting work done.
TEST(BackgroundPass, AnEmptyPassSaysSoAndReportsNothingFinished) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = "2026-01-10 19:55:00";
    test::PluginHarness h(options);
    spine::StartWithSettings(h, {{spine::INI_BACKGROUND_MINUTES, 2}});
    h.wait("6m");
    // Two passes at a 2-minute interval fit in six minutes, each logging the not-available line,
    // and no line anywhere may contain finished.
    EXPECT_EQ(PassTimes(h).size(), 2u);
    EXPECT_EQ(spine::LogLinesWith(h, "Background processing is not available yet; nothing was done.").size(),
              2u);
    EXPECT_TRUE(spine::LogLinesWith(h, "finished").empty()) << h.log();
}

TEST(DailyBackup, SaysTheExportIsNotAvailableAndWritesNothing) {
    // Setting indices used only by this test.
    enum { INI_BACKUP_HOUR = 36, INI_BACKUP_MINUTE = 37, INI_AUTO_BACKUP = 38 };
    test::HarnessOptions options = spine::Unloaded();
    options.time = "2026-01-10 04:10:00";
    test::PluginHarness h(options);
    // The backup at 04:11 falls one minute after the 04:10:00 start, inside the three-minute wait,
    // so exactly one notice is expected.
    spine::StartWithSettings(h, {{INI_AUTO_BACKUP, 1}, {INI_BACKUP_HOUR, 4}, {INI_BACKUP_MINUTE, 11}});
    h.wait("3m");
    EXPECT_EQ(spine::LogLinesWith(h, "Timer export is not available yet; nothing was done.").size(), 1u)
        << h.log();
    EXPECT_FALSE(h.fileExists("/ProgramFiles/Settings/Mervane/TimerList.txt"));
}

} // namespace
