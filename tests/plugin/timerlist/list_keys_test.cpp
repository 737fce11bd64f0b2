// The timer list's keys in the simulated recorder: which timer the cursor reaches is shown by
// deleting it through the confirmation and looking at the recorder's timers.
#include <gtest/gtest.h>

#include "list_setup.h"

namespace {

using list::ListRecorder;
using list::Numbered;
using list::Without;

// One key sequence and the timer the cursor is on afterwards, found by deleting that row.
struct CursorCase {
    const char* what;
    int timers;
    std::map<int, long long> settings;
    std::vector<std::string_view> keys;
    std::string deleted; // the timer the cursor is on afterwards; empty: no row to delete
};

// Remote units shown (they need custom layouts) with this unit view at start.
std::map<int, long long> RemoteUnitsShown(long long unitView) {
    return {{list::INI_USE_CUSTOM_LAYOUTS, 1},
            {list::INI_SHOW_REMOTE_UNITS, 1},
            {list::INI_UNIT_FILTER, unitView}};
}

// Each case opens Numbered(n) (10 lines a page unless the font size changes it), presses the keys,
// deletes the cursor row, and compares the names with the starting names minus the expected row.
// Font size 7 gives 15 lines, so page 1 with digit 0 is 15 + 10 = 25; size 8 gives 20 lines and
// row 30. White from size 8 returns to 10 lines, so the same keys reach row 20.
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
        // White: the next font size, with its lines a page; the refresh puts the cursor on row 1.
        {"White from size 5 gives 15 lines a page",
         40,
         {{list::INI_FONT_SIZE, 5}},
         {"White", "Right", "0"},
         "Row 25.rec"},
        {"White from size 7 gives 20 lines a page",
         45,
         {{list::INI_FONT_SIZE, 7}},
         {"White", "Right", "0"},
         "Row 30.rec"},
        {"White from size 8 goes back to size 0",
         45,
         {{list::INI_FONT_SIZE, 8}},
         {"White", "Right", "0"},
         "Row 20.rec"},
        {"White redraws from row 1", 5, {}, {"Down", "Down", "White"}, "Row 1.rec"},
        // Subtitle: the unit view. Remote units' rows are absent while no unit is configured.
        {"unit B's view shows none of this recorder's timers", 3, RemoteUnitsShown(2), {}, ""},
        {"unit D's view neither", 3, RemoteUnitsShown(4), {}, ""},
        {"this recorder's view shows them", 3, RemoteUnitsShown(1), {"Down"}, "Row 2.rec"},
        {"Subtitle skips units not configured back to all",
         3,
         RemoteUnitsShown(2),
         {"Subtitle"},
         "Row 1.rec"},
        {"Subtitle from all to this recorder's view",
         3,
         RemoteUnitsShown(0),
         {"Down", "Subtitle"},
         "Row 1.rec"},
        {"a unit view is not used without remote units", 3, {{list::INI_UNIT_FILTER, 2}}, {}, "Row 1.rec"},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(Numbered(c.timers), c.settings);
        // The names are taken before any key, so the comparison pins down exactly which timer
        // went.
        std::vector<std::string> before = list.names();
        for (std::string_view key : c.keys) {
            list.h.key(key);
        }
        list.deleteCursorRow();
        // An empty deleted name means the view had no row under the cursor, so the delete must
        // change nothing.
        EXPECT_EQ(list.names(), c.deleted.empty() ? before : Without(before, {c.deleted}));
    }
}

// Play appends the highlighted timer to the auto-scheduler file: the key stays with the list, which
// stays open and answers the next key. (OK and Slow Motion open the edit window and Info the mini
// guide, whose tests leave them back to the list.)
TEST(ListKeys, PlayKeepsTheList) {
    ListRecorder list(Numbered(3));
    std::vector<std::string> before = list.names();
    list.h.key("Down");
    // Down moved the cursor to row 2 before Play. Afterwards the firmware stays in its normal
    // state with its normal handling suspended, and no exit is logged, so the list is still open.
    EXPECT_EQ(list.h.key("Play"), 0u);
    EXPECT_EQ(list.h.state(), uint32_t(STATE_NORMAL));
    EXPECT_TRUE(list.h.recorder().firmwareState.normalSuspended());
    EXPECT_FALSE(spine::Logged(list.h, "Exit routine commenced.")) << list.h.log();
    // Play did not move the cursor, so the delete removes Row 2.
    list.deleteCursorRow(); // the row the cursor moved to before the key
    EXPECT_EQ(list.names(), Without(before, {"Row 2.rec"}));
}

// The keys that close the list: the activation key, Exit and the four user exit keys, whose key
// then reaches the firmware.
TEST(ListKeys, ClosingKeysAndTheKeyLeftForTheFirmware) {
    // Each user exit key setting holds the key code named in its line's comment.
    const std::map<int, long long> exitKeys = {{spine::INI_USER_EXIT_KEY1, 0x10016},  // Guide
                                               {spine::INI_USER_EXIT_KEY2, 0x10042},  // File List
                                               {spine::INI_USER_EXIT_KEY3, 0x1001c},  // Menu
                                               {spine::INI_USER_EXIT_KEY4, 0x10018}}; // TV/Radio
    struct {
        std::string_view key;
        std::string logLine;
        uint32_t firmwareState;
        int serviceType; // the firmware's service type afterwards
    } cases[] = {
        {"Recall", "Standard Exit", STATE_NORMAL, 0}, {"Exit", "Standard Exit", STATE_NORMAL, 0},
        {"Guide", "User Exit Key 1", STATE_EPG, 0},   {"FileList", "User Exit Key 2", STATE_FILELIST, 0},
        {"Menu", "User Exit Key 3", STATE_MENU, 0},   {"TvRadio", "User Exit Key 4", STATE_NORMAL, 1},
    };
    // For each closing key, the exit and its reason are logged, the firmware's normal handling
    // resumes, every region is gone, and both timers are left. The firmware ends in the state the
    // key leads to; TV/Radio leaves service type 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ListRecorder list(Numbered(2), exitKeys);
        EXPECT_EQ(list.h.key(c.key), 0u);
        EXPECT_TRUE(spine::Logged(list.h, "Exit routine commenced.")) << list.h.log();
        EXPECT_TRUE(spine::Logged(list.h, c.logLine)) << list.h.log();
        EXPECT_FALSE(list.h.recorder().firmwareState.normalSuspended());
        EXPECT_TRUE(list.h.regions().empty());
        EXPECT_EQ(list.h.state(), c.firmwareState);
        EXPECT_EQ(list.h.recorder().channels.currentType(), c.serviceType);
        EXPECT_EQ(list.h.timers().size(), 2u);
    }
}

// Green opens the confirmation with Yes chosen. OK deletes; Right moves to Cancel; Exit, or no
// second key, keeps both timers.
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
            // The cursor opens on row 1, so Row 1 is the timer deleted.
            EXPECT_EQ(list.names(), std::vector<std::string>{"Row 2.rec"});
        }
    }
}

TEST(ListKeys, CursorMovesBackWhenTheLastRowIsDeleted) {
    ListRecorder list(Numbered(12));
    // Left on row 1 jumps to row 12.
    list.h.key("Left"); // last row
    list.deleteCursorRow();
    // After row 12 goes, the cursor moves back to row 11, the new last row, so the second delete
    // removes Row 11.
    list.deleteCursorRow(); // the cursor moved to the new last row
    EXPECT_EQ(list.names(), Without(ListRecorder::NamesOf(Numbered(12)), {"Row 12.rec", "Row 11.rec"}));
}

TEST(ListKeys, EmptyListIgnoresCursorKeys) {
    ListRecorder list({});
    // Digits, moves, Green with OK and Stop on an empty list leave no timers changed and the
    // plug-in running.
    for (std::string_view key : {"1", "0", "Down", "Up", "Left", "Right", "OK", "Green", "OK", "Stop"}) {
        list.h.key(key);
    }
    EXPECT_TRUE(list.h.timers().empty());
    EXPECT_TRUE(list.h.running());
}

// Each case deletes the cursor row right after opening, which is row 1, so the deleted name is the
// first row of the order.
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

// Row 1 and Row 3 are play timers. Blue switches from all timers to recordings only, so the rows
// become Row 2, Row 4 and Row 5, and one Down reaches Row 4.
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

// Row 1 and Row 4 are play timers. Filter 1 lists Rows 2, 3, 5 and 6, so two Downs reach Row 5.
// Filter 2 lists Rows 1 and 4, so one Down reaches Row 4. Filter 0 lists all six, so three Downs
// reach Row 4. Each list must have no gaps.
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
    // With auto adjust at 2, the first Stop adds "[" before ".rec" to turn adjusting off for that
    // timer, and the second Stop removes it.
    ListRecorder list({test::makeTimer("2026-01-12 20:00", 60, 1, "News.rec")}, {{list::INI_AUTO_ADJUST, 2}});
    list.h.key("Stop");
    EXPECT_EQ(list.names(), std::vector<std::string>{"News[.rec"});
    list.h.key("Stop");
    EXPECT_EQ(list.names(), std::vector<std::string>{"News.rec"});
    // Each rename is logged exactly once, with its direction.
    EXPECT_EQ(spine::LogLinesWith(list.h,
                                  "Timer file name changed from News.rec to News[.rec to disable auto adjust")
                  .size(),
              1u)
        << list.h.log();
    EXPECT_EQ(spine::LogLinesWith(list.h,
                                  "Timer file name changed from News[.rec to News.rec to enable auto adjust")
                  .size(),
              1u);
    // The timer modification is logged once for the renamed name.
    EXPECT_EQ(spine::LogLinesWith(list.h, "TimerModify(): Timer modified News[.rec return code 0.").size(),
              1u);
}

TEST(ListKeys, StopLeavesPlayAndUnadjustedTimersAlone) {
    HostTimerInfo play = test::makeTimer("2026-01-12 20:00", 60, 1, "Play.rec");
    play.isRec = 0;
    // With auto adjust at 0 or 1, Stop renames neither the play timer on row 1 nor the daily
    // recording on row 2.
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
