// The timer list's keys in the simulated recorder: which timer the cursor reaches is shown by
// deleting it through the confirmation and looking at the recorder's timers.
#include <gtest/gtest.h>

#include "list_setup.h"

namespace {

using list::ListRecorder;
using list::Numbered;
using list::Without;

struct CursorCase {
    const char* what;
    int timers;
    std::map<int, long long> settings;
    std::vector<std::string_view> keys;
    std::string deleted; // the timer the cursor is on afterwards
};

TEST(ListKeys, CursorReachesTheExpectedRow) {
    const CursorCase cases[] = {
        {"opens on row 1", 3, {}, {}, "Row 1.rec"},
        {"Right from page 0 goes to row 11", 12, {}, {"Right"}, "Row 11.rec"},
        {"Right twice reaches the last row", 12, {}, {"Right", "Right"}, "Row 12.rec"},
        {"Right three times wraps to row 1", 12, {}, {"Right", "Right", "Right"}, "Row 1.rec"},
        {"Fast Forward pages like Right", 12, {}, {"FastForward"}, "Row 11.rec"},
        {"Left on row 1 jumps to the last row", 12, {}, {"Left"}, "Row 12.rec"},
        {"Left from page 1 goes to row 1", 12, {}, {"Right", "Rewind"}, "Row 1.rec"},
        {"Left on page 0 off row 1 goes to row 1", 12, {}, {"Down", "Down", "Left"}, "Row 1.rec"},
        {"digit 7 on page 1 with 15 rows", 15, {}, {"Right", "7"}, "Row 15.rec"},
        {"digit 7 on page 0", 15, {}, {"7"}, "Row 7.rec"},
        {"digit 0 is the tenth line", 15, {}, {"0"}, "Row 10.rec"},
        {"digit 0 with 15 lines a page", 40, {{list::INI_FONT_SIZE, 7}}, {"Right", "0"}, "Row 25.rec"},
        {"digit 0 with 20 lines a page", 45, {{list::INI_FONT_SIZE, 8}}, {"Right", "0"}, "Row 30.rec"},
        {"Up from row 1 wraps to the last row", 5, {}, {"Up"}, "Row 5.rec"},
        {"Down from the last row wraps to row 1", 3, {}, {"Down", "Down", "Down"}, "Row 1.rec"},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(Numbered(c.timers), c.settings);
        std::vector<std::string> before = list.names();
        for (std::string_view key : c.keys) {
            list.h.key(key);
        }
        list.deleteCursorRow();
        EXPECT_EQ(list.names(), Without(before, {c.deleted}));
    }
}

TEST(ListKeys, DeleteNeedsConfirmation) {
    struct {
        const char* what;
        std::vector<std::string_view> keys;
        bool deleted;
    } cases[] = {
        {"Yes", {"Green", "OK"}, true},
        {"Cancel", {"Green", "Right", "OK"}, false},
        {"Exit", {"Green", "Exit"}, false},
        {"no confirmation", {"Green"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(Numbered(2));
        for (std::string_view key : c.keys) {
            list.h.key(key);
        }
        EXPECT_EQ(list.h.timers().size(), c.deleted ? 1u : 2u);
        if (c.deleted) {
            EXPECT_EQ(list.names(), std::vector<std::string>{"Row 2.rec"});
        }
    }
}

TEST(ListKeys, CursorMovesBackWhenTheLastRowIsDeleted) {
    ListRecorder list(Numbered(12));
    list.h.key("Left"); // last row
    list.deleteCursorRow();
    list.deleteCursorRow(); // the cursor moved to the new last row
    EXPECT_EQ(list.names(), Without(ListRecorder::NamesOf(Numbered(12)), {"Row 12.rec", "Row 11.rec"}));
}

TEST(ListKeys, EmptyListIgnoresCursorKeys) {
    ListRecorder list({});
    for (std::string_view key : {"1", "0", "Down", "Up", "Left", "Right", "OK", "Green", "OK", "Stop"}) {
        list.h.key(key);
    }
    EXPECT_TRUE(list.h.timers().empty());
    EXPECT_TRUE(list.h.running());
}

TEST(ListKeys, SortTiesAndOrders) {
    const std::string start = "2026-01-12 20:00";
    struct {
        const char* what;
        std::vector<HostTimerInfo> timers;
        std::map<int, long long> settings;
        std::vector<std::string_view> keys;
        std::string firstRow;
    } cases[] = {
        {"same start: lower service first",
         {test::makeTimer(start, 30, 5, "Five.rec"), test::makeTimer(start, 30, 2, "Two.rec")},
         {},
         {},
         "Two.rec"},
        {"by service: AV input first",
         {test::makeTimer(start, 30, 0, "Zero.rec"),
          test::makeTimer("2026-01-13 20:00", 30, 0, "Input.rec", TUNER_AV_INPUT)},
         {{list::INI_SORT_ORDER, 1}},
         {},
         "Input.rec"},
        {"by name: Z before a",
         {test::makeTimer(start, 30, 1, "apple.rec"), test::makeTimer("2026-01-13 20:00", 30, 1, "Zoo.rec")},
         {{list::INI_SORT_ORDER, 2}},
         {},
         "Zoo.rec"},
        {"Yellow: time to service",
         {test::makeTimer(start, 30, 7, "Early.rec"), test::makeTimer("2026-01-13 20:00", 30, 3, "Late.rec")},
         {},
         {"Yellow"},
         "Late.rec"},
        {"Yellow from order 5 goes to order 0",
         {test::makeTimer("2026-01-13 20:00", 30, 1, "Late.rec"), test::makeTimer(start, 30, 7, "Early.rec")},
         {{list::INI_SORT_ORDER, 5}},
         {"Yellow"},
         "Early.rec"},
        {"order 5 keeps the recorder's order",
         {test::makeTimer("2026-01-13 20:00", 30, 1, "Late.rec"), test::makeTimer(start, 30, 7, "Early.rec")},
         {{list::INI_SORT_ORDER, 5}},
         {},
         "Late.rec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(c.timers, c.settings);
        std::vector<std::string> before = list.names();
        for (std::string_view key : c.keys) {
            list.h.key(key);
        }
        list.deleteCursorRow();
        EXPECT_EQ(list.names(), Without(before, {c.firstRow}));
    }
}

TEST(ListKeys, BlueFiltersAtOnceAndRowsStayContiguous) {
    std::vector<HostTimerInfo> timers = Numbered(5);
    timers[0].isRec = 0;
    timers[2].isRec = 0;
    // Filter all -> Blue -> recordings only: rows 1 and 2 are Row 2 and Row 4.
    ListRecorder list(timers);
    list.h.keys({"Blue", "Down"});
    list.deleteCursorRow();
    EXPECT_EQ(list.names(), Without(ListRecorder::NamesOf(timers), {"Row 4.rec"}));
}

struct FilterCase {
    int filter;
    int downs;
    std::string deleted;
};

TEST(ListKeys, LoadFilterLeavesNoGaps) {
    std::vector<HostTimerInfo> timers = Numbered(6);
    timers[0].isRec = 0;
    timers[3].isRec = 0;
    const FilterCase cases[] = {{1, 2, "Row 5.rec"}, {2, 1, "Row 4.rec"}, {0, 3, "Row 4.rec"}};
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " downs " << c.downs);
        ListRecorder list(timers, {{list::INI_TIMER_FILTER, c.filter}});
        for (int i = 0; i < c.downs; i++) {
            list.h.key("Down");
        }
        list.deleteCursorRow();
        EXPECT_EQ(list.names(), Without(ListRecorder::NamesOf(timers), {c.deleted}));
    }
}

TEST(ListKeys, StopTogglesTheAutoAdjustMarker) {
    ListRecorder list({test::makeTimer("2026-01-12 20:00", 60, 1, "News.rec")}, {{list::INI_AUTO_ADJUST, 2}});
    list.h.key("Stop");
    EXPECT_EQ(list.names(), std::vector<std::string>{"News[.rec"});
    list.h.key("Stop");
    EXPECT_EQ(list.names(), std::vector<std::string>{"News.rec"});
    EXPECT_EQ(spine::LogLinesWith(list.h,
                                  "Timer file name changed from News.rec to News[.rec to disable auto adjust")
                  .size(),
              1u)
        << list.h.log();
    EXPECT_EQ(spine::LogLinesWith(list.h,
                                  "Timer file name changed from News[.rec to News.rec to enable auto adjust")
                  .size(),
              1u);
    EXPECT_EQ(spine::LogLinesWith(list.h, "TimerModify(): Timer modified News[.rec return code 0.").size(),
              1u);
}

TEST(ListKeys, StopLeavesPlayAndUnadjustedTimersAlone) {
    HostTimerInfo play = test::makeTimer("2026-01-12 20:00", 60, 1, "Play.rec");
    play.isRec = 0;
    for (long long autoAdjust : {0, 1}) {
        SCOPED_TRACE(autoAdjust);
        HostTimerInfo daily =
            test::makeTimer("2026-01-13 20:00", 60, 2, "Daily.rec", TUNER_ANY, RESERVE_EVERY_DAY);
        ListRecorder list({play, daily}, {{list::INI_AUTO_ADJUST, autoAdjust}});
        list.h.keys({"Stop", "Down", "Stop"});
        EXPECT_EQ(list.names(), (std::vector<std::string>{"Play.rec", "Daily.rec"}));
    }
}

} // namespace
