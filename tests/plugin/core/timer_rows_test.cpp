// Loading the timer rows in the simulated recorder: the name repairs and the date marker reach the
// recorder's timers, with their log lines.
#include <gtest/gtest.h>

#include "plugin/timerlist/list_setup.h"

namespace {

using list::ListRecorder;

struct RepairCase {
    const char* what;
    long long nameFix;
    HostTimerInfo timer;
    std::string after;
    std::string logLine; // empty: no change logged
};

HostTimerInfo named(const std::string& name, uint8_t tuner = TUNER_ANY, uint8_t type = RESERVE_ONE_TIME) {
    return test::makeTimer("2026-01-12 20:00", 60, 1, name, tuner, type);
}

TEST(TimerRows, LoadingRepairsNames) {
    const RepairCase cases[] = {
        {"control byte first", 1, named("\x05News.rec"), "News.rec",
         "SBS Bad: Timer file name changed from \x05News.rec to News.rec"},
        {"upper-case A with diaeresis first", 1, named("\xc4rger.rec"), "rger.rec",
         "SBS Bad: Timer file name changed from \xc4rger.rec to rger.rec"},
        {"colon and question mark", 2, named("Who: Why?.rec"), "Who Why.rec",
         "PCSafe: Timer file name changed from Who: Why?.rec to Who Why.rec"},
        {"colon kept without the PC-safe repair", 1, named("Who: Why?.rec"), "Who: Why?.rec", ""},
        {"safe name", 2, named("Plain name.rec"), "Plain name.rec", ""},
        {"IR timer", 2, named("\x05Who?.rec", TUNER_ANY, RESERVE_IR), "\x05Who?.rec", ""},
        {"no repairs", 0, named("\x05Who?.rec"), "\x05Who?.rec", ""},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list({c.timer}, {{list::INI_NAME_FIX, c.nameFix}});
        EXPECT_EQ(list.names(), std::vector<std::string>{c.after});
        if (!c.logLine.empty()) {
            EXPECT_EQ(spine::LogLinesWith(list.h, c.logLine).size(), 1u) << list.h.log();
            EXPECT_EQ(
                spine::LogLinesWith(list.h, "TimerModify(): Timer modified " + c.after + " return code 0.")
                    .size(),
                1u);
        } else {
            EXPECT_TRUE(spine::LogLinesWith(list.h, "file name changed").empty()) << list.h.log();
            EXPECT_TRUE(spine::LogLinesWith(list.h, "TimerModify()").empty()) << list.h.log();
        }
    }
}

TEST(TimerRows, AnAVInputTimerIsRepairedOnlyOnTheScreen) {
    ListRecorder list({named("Input?.rec", TUNER_AV_INPUT)}, {{list::INI_NAME_FIX, 2}});
    EXPECT_EQ(list.names(), std::vector<std::string>{"Input?.rec"});
    EXPECT_TRUE(spine::LogLinesWith(list.h, "TimerModify()").empty()) << list.h.log();
}

TEST(TimerRows, WithoutBackgroundProcessingLoadingLeavesRepairsToTheGuidePass) {
    ListRecorder list({named("\x05News.rec")}, {{list::INI_NAME_FIX, 2}, {list::INI_BACKGROUND_MINUTES, 0}});
    EXPECT_TRUE(spine::LogLinesWith(list.h, "SBS Bad").empty());
    EXPECT_TRUE(spine::LogLinesWith(list.h, "PCSafe").empty());
}

TEST(TimerRows, DateMarkerIsAddedOnce) {
    ListRecorder list({named("News.rec"), named("Film MMDD.rec")}, {{list::INI_APPEND_DATE, 1}});
    EXPECT_EQ(list.names(), (std::vector<std::string>{"News MMDD.rec", "Film MMDD.rec"}));
    list.h.keys({"Exit", "Recall", "Exit", "Recall"});
    EXPECT_EQ(list.names(), (std::vector<std::string>{"News MMDD.rec", "Film MMDD.rec"}));
    EXPECT_EQ(
        spine::LogLinesWith(list.h, "TimerModify(): Timer modified News MMDD.rec return code 0.").size(), 1u);
    EXPECT_TRUE(spine::LogLinesWith(list.h, "Film MMDD MMDD").empty());
}

TEST(TimerRows, DateMarkerCarriesTheRepairedName) {
    ListRecorder list({named("\x05News.rec"), named("\x05Old MMDD.rec")},
                      {{list::INI_APPEND_DATE, 1}, {list::INI_NAME_FIX, 1}});
    EXPECT_EQ(list.names(), (std::vector<std::string>{"News MMDD.rec", "Old MMDD.rec"}));
}

TEST(TimerRows, RedWithSeventyTimersShowsTheMaximumMessage) {
    const std::string message = "MessageWindow: The maximum number of timers already exist. To create a "
                                "new timer, you need to delete an old one.";
    // Red and Record open a new timer, Slow Motion a copy of the cursor row's, while there is room.
    for (std::string_view key : {"Red", "Record", "SlowMotion"}) {
        for (int count : {69, 70}) {
            SCOPED_TRACE(testing::Message() << key << " with " << count << " timers");
            ListRecorder list(list::Numbered(count));
            list.h.key(key);
            EXPECT_EQ(spine::LogLinesWith(list.h, message).size(), count == 70 ? 1u : 0u) << list.h.log();
            if (count == 70) {
                // With the message open, Green is swallowed and OK only closes it.
                list.h.keys({"Green", "OK"});
            } else {
                // The edit window opened instead: its Record saves the seventieth timer.
                list.h.key("Record");
            }
            EXPECT_EQ(list.h.timers().size(), 70u);
        }
    }
}

// A repeating timer that the recorder moved on by itself can clash with another timer; the
// recorder then refuses any change to either, and a repair at load time stays undone.
TEST(TimerRows, ARefusedModificationIsLoggedWithItsCode) {
    const std::string tuesday = "2026-01-13 20:00";
    const uint32_t tuesdayStart = test::makeTimer(tuesday, 60).startTime;
    test::PluginHarness h(ListRecorder::options("2026-01-10 19:55:00"));
    ASSERT_EQ(h.addTimer(test::makeTimer("2026-01-10 20:00", 60, 1, "Rare Film.rec", TUNER_1, RESERVE_IR)),
              0);
    ASSERT_EQ(h.addTimer(test::makeTimer(tuesday, 60, 2, "\x05Match.rec", TUNER_1)), 0);
    // Intelligent record follows its programme to the next showing, on Tuesday at the same time.
    const sim::Service* service = h.recorder().channels.find(0, 1);
    sim::GuideEvent showing;
    showing.eventId = 9;
    showing.start = int64_t(tuesdayStart >> 16) * 1440 + 20 * 60;
    showing.duration = 60;
    showing.name = "Rare Film";
    h.recorder().guide.setEvents(size_t(service - h.recorder().channels.all().data()), {showing});
    h.setTime("2026-01-10 21:05:00");
    ASSERT_EQ(h.timers().at(0).startTime, tuesdayStart);

    spine::StartWithSettings(h, {{list::INI_NAME_FIX, 1}, {list::INI_VERBOSE, 1}});
    h.key("Recall");
    EXPECT_EQ(spine::LogLinesWith(h, "TimerModify(): Timer modification failed on Match.rec error code 65536")
                  .size(),
              1u)
        << h.log();
    EXPECT_TRUE(spine::LogLinesWith(h, "TimerModify(): Timer modified").empty());
    EXPECT_EQ(ListRecorder::NamesOf(h.timers()),
              (std::vector<std::string>{"Rare Film.rec", "\x05Match.rec"}));
}

} // namespace
