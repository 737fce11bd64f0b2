// The timer edit window in the simulated recorder: keys in, the recorder's timers out.
#include <gtest/gtest.h>

#include <cstring>

#include "edit_setup.h"

namespace {

using edit::EditRecorder;
using edit::Packed;

// Every caller gets one timer named "Evening News.rec" on TUNER_ANY, so OK on the list opens that
// timer and r.only() returns it after a save.
std::vector<HostTimerInfo> OneTimer(const std::string& start, int duration = 30, int svcNum = 2,
                                    uint8_t reservation = RESERVE_ONE_TIME) {
    return {test::makeTimer(start, duration, svcNum, "Evening News.rec", TUNER_ANY, reservation)};
}

TEST(TimerEdit, NewTimerStartsFiveMinutesAheadOnTheCurrentServiceAndIsNamedAfterIt) {
    // Red and Record open the same new-timer window, so both run the same checks.
    for (std::string_view opener : {"Red", "Record"}) {
        SCOPED_TRACE(opener);
        EditRecorder r;
        r.h.key(opener);
        EXPECT_TRUE(r.editShown());
        r.h.key("Record");
        HostTimerInfo timer = r.only();
        // The expected 20:00 is five minutes after the recorder's clock, and the minimum duration
        // of 5 is the new timer's default.
        EXPECT_EQ(timer.startTime, Packed("2026-01-10 20:00"));
        EXPECT_EQ(timer.duration, 5);
        EXPECT_EQ(timer.isRec, 1);
        EXPECT_EQ(timer.reservationType, RESERVE_ONE_TIME);
        EXPECT_EQ(timer.tuner, TUNER_ANY);
        EXPECT_EQ(timer.svcType, r.h.recorder().channels.currentType());
        EXPECT_EQ(timer.svcNum, r.h.recorder().channels.currentNum());
        EXPECT_EQ(std::string(timer.fileName), r.currentServiceName() + ".mpg");
        EXPECT_TRUE(r.listShown());
    }
}

// The start of a saved timer: never earlier than now + 5 minutes, at any time of day.
TEST(TimerEdit, SavedStartIsNeverBeforeNowPlusFiveMinutes) {
    // now gives the clock and start the timer's start; saved is the larger of start and now + 5
    // minutes. For example, at 23:57 a start of 23:59 becomes 00:02 on the next day, because now +
    // 5 crosses midnight.
    struct {
        const char* now;
        const char* start;
        const char* saved;
    } cases[] = {
        {"2026-01-10 23:57:00", "2026-01-10 23:59", "2026-01-11 00:02"},
        {"2026-01-10 23:55:00", "2026-01-10 23:59", "2026-01-11 00:00"},
        {"2026-01-10 23:57:00", "2026-01-11 00:03", "2026-01-11 00:03"},
        {"2026-01-11 00:01:00", "2026-01-11 00:03", "2026-01-11 00:06"},
        {"2026-01-11 00:01:00", "2026-01-11 00:07", "2026-01-11 00:07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " start " + c.start);
        EditRecorder r(OneTimer(c.start), {}, c.now);
        // OK opens the only timer unchanged and Record saves it, so the only change is the clamp
        // to now + 5.
        r.press({"OK", "Record"});
        EXPECT_EQ(r.only().startTime, Packed(c.saved));
    }
}

// The date stepped back (Left on the Date line) near midnight: a start later than now + 5 minutes
// stays where Left puts it, and none is left in the past.
TEST(TimerEdit, DateStepBackNearMidnightLeavesNoStartInThePast) {
    // after is start minus one day when that is still later than now + 5, else start itself. For
    // example, at 23:55 a start of 23:58 on the 11th would step back to 23:58 on the 10th, which
    // is before 00:00 on the 11th, so it stays.
    struct {
        const char* now;
        const char* start;
        const char* after;
    } cases[] = {
        {"2026-01-10 23:55:00", "2026-01-12 23:58", "2026-01-11 23:58"}, // tomorrow: stays
        {"2026-01-10 23:50:00", "2026-01-11 23:58", "2026-01-10 23:58"}, // today, later than now + 5
        {"2026-01-10 23:55:00", "2026-01-11 23:58", "2026-01-11 23:58"}, // now + 5 is midnight: back
        {"2026-01-10 23:55:00", "2026-01-11 23:50", "2026-01-11 23:50"}, // today but past: back
        {"2026-01-10 23:57:00", "2026-01-11 23:58", "2026-01-11 23:58"}, // now + 5 is 00:02 tomorrow
        {"2026-01-10 23:57:00", "2026-01-12 00:01", "2026-01-12 00:01"}, // 00:01 tomorrow is too early
        {"2026-01-10 23:57:00", "2026-01-12 00:03", "2026-01-11 00:03"},
        {"2026-01-11 00:01:00", "2026-01-12 00:07", "2026-01-11 00:07"},
        {"2026-01-11 00:01:00", "2026-01-12 00:05", "2026-01-12 00:05"},
        {"2026-01-11 00:01:00", "2026-01-11 20:00", "2026-01-11 20:00"}, // yesterday: back to today
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " start " + c.start);
        EditRecorder r(OneTimer(c.start), {}, c.now);
        r.h.key("OK");
        r.toLine(5);
        r.press({"Left", "Record"});
        EXPECT_EQ(r.only().startTime, Packed(c.after));
    }
}

// Keys on the Time line (line 6) of a new timer, then Record.
TEST(TimerEdit, TimeLineDigitsAndArrows) {
    // The saved start is the time built from the keys, or now + 5 for a new timer when nothing
    // valid is kept. A digit that cannot start a valid hour or minute is ignored and the next one
    // is taken in its place.
    struct {
        const char* what;
        int twelveHour;
        const char* now;
        std::vector<std::string_view> keys;
        const char* saved;
    } cases[] = {
        {"24-hour 2, 5 ignores the 5",
         0,
         "2026-01-10 09:00:00",
         {"2", "5", "1", "3", "0"},
         "2026-01-10 21:30"},
        {"24-hour 1, 7, 3, 0", 0, "2026-01-10 09:00:00", {"1", "7", "3", "0"}, "2026-01-10 17:30"},
        {"24-hour 3 as first digit is ignored",
         0,
         "2026-01-10 09:00:00",
         {"3", "1", "2", "0", "0"},
         "2026-01-10 12:00"},
        {"24-hour minutes tens above 5 ignored",
         0,
         "2026-01-10 09:00:00",
         {"1", "2", "7", "4", "5"},
         "2026-01-10 12:45"},
        {"an entered time before now + 5 becomes now + 5",
         0,
         "2026-01-10 19:55:00",
         {"1", "7", "3", "0"},
         "2026-01-10 20:00"},
        {"Exit mid-entry puts the start back",
         0,
         "2026-01-10 09:00:00",
         {"1", "7", "Exit", "Record"},
         "2026-01-10 09:05"},
        {"Up mid-entry puts the start back", 0, "2026-01-10 09:00:00", {"1", "7", "Up"}, "2026-01-10 09:05"},
        {"12-hour 0, 9, 3, 0 then Recall",
         1,
         "2026-01-10 09:00:00",
         {"0", "9", "3", "0", "Recall"},
         "2026-01-10 21:30"},
        {"12-hour 1, 2 is noon", 1, "2026-01-10 09:00:00", {"1", "2", "0", "0"}, "2026-01-10 12:00"},
        {"12-hour 1, 3 ignores the 3",
         1,
         "2026-01-10 09:00:00",
         {"1", "3", "1", "1", "5"},
         "2026-01-10 11:15"},
        {"Fast Forward adds an hour", 0, "2026-01-10 09:00:00", {"FastForward"}, "2026-01-10 10:05"},
        {"Jump End adds ten minutes", 0, "2026-01-10 09:00:00", {"JumpEnd", "Right"}, "2026-01-10 09:16"},
        {"Rewind stops at now + 5",
         0,
         "2026-01-10 09:00:00",
         {"FastForward", "JumpStart", "Rewind"},
         "2026-01-10 09:05"},
        {"Left does not pass now + 5", 0, "2026-01-10 09:00:00", {"Left", "Left"}, "2026-01-10 09:05"},
        {"Right over midnight moves to the next day",
         0,
         "2026-01-10 23:50:00",
         {"Right", "Right", "Right"},
         "2026-01-10 23:58"},
        {"Fast Forward over midnight moves to the next day",
         0,
         "2026-01-10 23:50:00",
         {"FastForward"},
         "2026-01-11 00:55"},
        {"Exit after a step over midnight puts the date back too",
         0,
         "2026-01-10 23:50:00",
         {"JumpEnd", "Exit"},
         "2026-01-10 23:55"},
        {"Rewind back over midnight",
         0,
         "2026-01-10 23:50:00",
         {"FastForward", "FastForward", "Rewind"},
         "2026-01-11 00:55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 12-hour flag is the only setting, and now fixes the new timer's first start at now +
        // 5.
        EditRecorder r({}, {{edit::INI_TIME_FORMAT_12, c.twelveHour}}, c.now);
        r.h.key("Red");
        r.toLine(6);
        r.press(c.keys);
        r.h.key("Record");
        EXPECT_EQ(r.only().startTime, Packed(c.saved));
    }
}

// The fourth digit ends a 24-hour entry (Exit then asks whether to leave); a 12-hour entry stays
// in edit mode for Recall (Exit then only ends the edit).
TEST(TimerEdit, LastDigitEndsOnlyA24HourEntry) {
    // A new timer's Exit always asks, so the question shows only when the fourth digit has already
    // ended the entry. Otherwise this Exit only ends the time entry.
    for (int twelveHour : {0, 1}) {
        SCOPED_TRACE(twelveHour);
        EditRecorder r({}, {{edit::INI_TIME_FORMAT_12, twelveHour}}, "2026-01-10 09:00:00");
        r.h.key("Red");
        r.toLine(6);
        r.press({"1", "1", "3", "0", "Exit"});
        EXPECT_EQ(r.questionShown(), twelveHour == 0);
    }
}

// Durations are entered as hours and minutes and kept between 5 and 1439 minutes.
TEST(TimerEdit, DurationLine) {
    struct {
        std::vector<std::string_view> keys;
        int minutes;
    } cases[] = {
        {{"0", "0", "0", "0"}, 5},
        {{"2", "3", "5", "9"}, 1439},
        {{"2", "4", "3", "0", "0"}, 1380}, // 4 after 2 is ignored
        {{"0", "1", "7", "3", "0"}, 90},   // 7 in the tens of minutes is ignored
        {{"2", "3", "0", "0", "FastForward"}, 1439},
        {{"0", "1", "0", "0", "Rewind"}, 5},
        {{"FastForward", "JumpEnd", "Right"}, 76},
        {{"Left"}, 5},
        {{"JumpStart"}, 5},
        {{"1", "2", "Exit"}, 5},
        {{"1", "2", "Down"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        EditRecorder r({}, {}, "2026-01-10 09:00:00");
        r.h.key("Red");
        r.toLine(7);
        r.press(c.keys);
        r.h.key("Record");
        EXPECT_EQ(r.only().duration, c.minutes);
    }
}

// Mode Weekdays or Weekends chosen on line 8 (Up from line 1) of a new timer on Saturday 10
// January 2026, then steps on the Date line.
TEST(TimerEdit, WeekdayAndWeekendModesKeepTheirDays) {
    // 2026-01-10 is a Saturday. Weekdays mode moves the start onto the nearest weekday in the
    // direction of the step, and Weekends onto a weekend day. A step that lands in the past is
    // replaced by the first allowed day from today.
    struct {
        const char* what;
        std::vector<std::string_view> modeKeys;
        std::vector<std::string_view> dateKeys;
        const char* day;
        int mode;
    } cases[] = {
        {"weekdays from Saturday: Monday", {"Left"}, {}, "2026-01-12", RESERVE_WEEKDAY},
        {"onto Saturday lands on Monday",
         {"Left"},
         {"Right", "Right", "Right", "Right", "Right"},
         "2026-01-19",
         RESERVE_WEEKDAY},
        {"back from Monday onto Friday", {"Left"}, {"FastForward", "Left"}, "2026-01-16", RESERVE_WEEKDAY},
        {"back onto a past Friday: the Monday after", {"Left"}, {"Left"}, "2026-01-12", RESERVE_WEEKDAY},
        {"a week back into the past: the next weekday",
         {"Left"},
         {"FastForward", "Rewind", "Rewind"},
         "2026-01-12",
         RESERVE_WEEKDAY},
        {"weekends on to Saturday",
         {"Right", "Right"},
         {"Right", "Right"},
         "2026-01-17",
         RESERVE_EVERY_WEEKEND},
        {"weekends back onto Sunday",
         {"Right", "Right"},
         {"Right", "Right", "Left"},
         "2026-01-11",
         RESERVE_EVERY_WEEKEND},
        {"weekends back onto a past Sunday: the Saturday after",
         {"Right", "Right"},
         {"Left"},
         "2026-01-10",
         RESERVE_EVERY_WEEKEND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At 12:00 the new timer starts at 12:05, and the time part of the expected start shows
        // that.
        EditRecorder r({}, {}, "2026-01-10 12:00:00");
        r.h.key("Red");
        r.h.key("Up");
        r.press(c.modeKeys);
        r.press({"Up", "Up", "Up"});
        r.press(c.dateKeys);
        r.h.key("Record");
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.reservationType, c.mode);
        EXPECT_EQ(timer.startTime, Packed(std::string(c.day) + " 12:05"));
    }
}

// Which line Down or Up reaches shows in what Right does there: on the Name line nothing, on the
// Type line TV becomes Radio, on the Date line the start moves a day, on the Service line the
// service changes.
TEST(TimerEdit, NameAndServiceLinesAreSkippedWhenTheyDoNotApply) {
    struct {
        const char* what;
        long long allowPlayNames;
        std::vector<std::string_view> keys;
        int isRec;
        int svcType;
    } cases[] = {
        {"play timer: Down from line 1 skips Name", 0, {"Left", "Down", "Right"}, 0, 1},
        {"play timer: Up from line 3 skips Name", 0, {"Left", "Down", "Up", "Right"}, 1, 0},
        {"play names allowed: Down reaches Name", 1, {"Left", "Down", "Right"}, 0, 0},
        {"record timer: Down reaches Name", 0, {"Down", "Right"}, 1, 0},
        {"Down from line 8 wraps to line 1", 0, {"Up", "Down", "Right"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditRecorder r({}, {{edit::INI_ALLOW_PLAY_NAMES, c.allowPlayNames}});
        r.h.key("Red");
        r.press(c.keys);
        r.h.key("Record");
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.isRec, c.isRec);
        EXPECT_EQ(timer.svcType, c.svcType);
    }
}

// For an AV-input timer Down from Type goes straight to Date, so Right moves the start a day. Up
// from Date lands on Type, so Right chooses Radio, which replaces the AV tuner with TUNER_ANY.
TEST(TimerEdit, ServiceLineIsSkippedForAnAVInputTimer) {
    HostTimerInfo av = test::makeTimer("2026-01-11 21:00", 60, 0, "Camcorder.rec", TUNER_AV_INPUT);
    {
        SCOPED_TRACE("Down from Type reaches Date");
        EditRecorder r({av});
        r.press({"OK", "Down", "Down", "Down", "Right", "Record"});
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.startTime, Packed("2026-01-12 21:00"));
        EXPECT_EQ(timer.tuner, TUNER_AV_INPUT);
        EXPECT_STREQ(timer.fileName, "Camcorder.rec");
    }
    {
        SCOPED_TRACE("Up from Date reaches Type");
        EditRecorder r({av});
        r.press({"OK", "Down", "Down", "Down", "Up", "Right", "Record"});
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.startTime, Packed("2026-01-11 21:00"));
        EXPECT_EQ(timer.tuner, TUNER_ANY); // Radio chosen on the Type line
        EXPECT_EQ(timer.svcType, 1);
    }
}

// Only a changed value counts as a change, and a new or copied timer always asks. In every case
// the recorder's timers end as they were.
TEST(TimerEdit, ExitClosesAtOnceWithoutAChangeAndAsksAfterOne) {
    struct {
        const char* what;
        std::string_view opener;
        std::vector<std::string_view> change;
        bool asks;
    } cases[] = {
        {"edit, no change", "OK", {}, false},
        {"edit, moving lines is no change", "OK", {"Down", "Down", "Up"}, false},
        {"edit, a changed value", "OK", {"Down", "Down", "Down", "Down", "Right"}, true},
        {"a new timer always asks", "Red", {}, true},
        {"a copied timer always asks", "SlowMotion", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditRecorder r(OneTimer("2026-01-11 20:00"));
        std::vector<HostTimerInfo> before = r.h.timers();
        r.h.key(c.opener);
        r.press(c.change);
        r.h.key("Exit");
        EXPECT_EQ(r.questionShown(), c.asks);
        if (c.asks) {
            // Exit on the question cancels it, and OK answers Yes.
            r.h.key("Exit"); // Cancel: back in the window
            EXPECT_FALSE(r.questionShown());
            EXPECT_TRUE(r.editShown());
            r.press({"Exit", "OK"}); // Yes: leave without saving
        }
        EXPECT_TRUE(r.listShown());
        ASSERT_EQ(r.h.timers().size(), before.size());
        EXPECT_EQ(r.h.timers()[0].startTime, before[0].startTime);
        EXPECT_EQ(r.h.timers()[0].svcNum, before[0].svcNum);
    }
}

// Down moves the list cursor to the second timer before OK opens it.
TEST(TimerEdit, EditingATimerChangesThatTimerAndNoOther) {
    std::vector<HostTimerInfo> timers = {
        test::makeTimer("2026-01-11 18:00", 30, 1, "First.rec"),
        test::makeTimer("2026-01-11 20:00", 60, 2, "Second.rec"),
        test::makeTimer("2026-01-11 22:00", 45, 3, "Third.rec"),
    };
    EditRecorder r(timers);
    r.press({"Down", "OK"});
    r.toLine(7);
    r.press({"JumpEnd", "OK", "Record"});
    std::vector<HostTimerInfo> after = r.h.timers();
    ASSERT_EQ(after.size(), 3u);
    // Only the second timer's expected duration changes, so every other field of all three must
    // match what they held before.
    timers[1].duration = 70;
    for (size_t i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].startTime, timers[i].startTime);
        EXPECT_EQ(after[i].duration, timers[i].duration);
        EXPECT_EQ(after[i].svcNum, timers[i].svcNum);
        EXPECT_STREQ(after[i].fileName, timers[i].fileName);
    }
}

// SlowMotion opens a copy of the cursor row. Moving its date a day keeps it from coinciding with
// the original, which stays first and unchanged.
TEST(TimerEdit, CopyAddsASecondTimerFromTheCursorRow) {
    EditRecorder r(OneTimer("2026-01-11 20:00", 30, 2));
    r.h.key("SlowMotion");
    r.toLine(5);
    r.press({"Right", "Record"});
    std::vector<HostTimerInfo> after = r.h.timers();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].startTime, Packed("2026-01-11 20:00"));
    EXPECT_EQ(after[1].startTime, Packed("2026-01-12 20:00"));
    EXPECT_STREQ(after[1].fileName, "Evening News.rec");
    EXPECT_EQ(after[1].svcNum, 2);
}

// Two timers on both tuners at 20:00-20:30 leave no tuner for a third.
TEST(TimerEdit, RefusedSaveShowsTheMessageAndKeepsTheWindow) {
    // At the default clock a new timer starts at 20:00, in the busy half hour. For OK, the 22:00
    // timer is opened and two Rewinds move it back two hours into 20:00.
    std::vector<HostTimerInfo> busy = {
        test::makeTimer("2026-01-10 20:00", 30, 1, "One.rec"),
        test::makeTimer("2026-01-10 20:00", 30, 2, "Two.rec"),
        test::makeTimer("2026-01-10 22:00", 30, 3, "Three.rec"),
    };
    for (std::string_view opener : {"Red", "OK"}) {
        SCOPED_TRACE(opener);
        EditRecorder r(busy);
        if (opener == "OK") {
            r.press({"Down", "Down"}); // Three, moved into the busy half hour below
        }
        r.h.key(opener);
        if (opener == "OK") {
            r.toLine(6);
            r.press({"Rewind", "Rewind", "OK"});
        }
        r.h.key("Record");
        // The refusal is logged exactly once, so the message does not repeat the save.
        EXPECT_EQ(spine::LogLinesWith(r.h, "Failed to create/modify timer.  Return code = 0001").size(), 1u)
            << r.h.log();
        EXPECT_TRUE(r.messageShown());
        EXPECT_EQ(r.h.timers().size(), 3u);
        r.h.key("OK");
        EXPECT_FALSE(r.messageShown());
        EXPECT_TRUE(r.editShown());
        // The row is as it was: an hour later it saves, with the name it had.
        r.toLine(6);
        // Two Fast Forwards move 20:00 to 22:00, where one tuner is free. The edited timer keeps
        // its count of three, and the new one makes four.
        r.press({"FastForward", "FastForward", "OK", "Record"});
        std::vector<HostTimerInfo> after = r.h.timers();
        ASSERT_EQ(after.size(), opener == "OK" ? 3u : 4u);
        const HostTimerInfo& saved = after.back();
        EXPECT_EQ(saved.startTime, Packed("2026-01-10 22:00"));
        if (opener == "OK") {
            EXPECT_STREQ(saved.fileName, "Three.rec");
        }
    }
}

// The Type line: without AV support Right only cycles TV and Radio (a new type starts at its first
// service); P+ and TV/Radio work on any line.
TEST(TimerEdit, TypeAndServiceKeys) {
    // count is the number of TV services, and (current + step + count) % count wraps a step past
    // either end. For example, with current 0 a step of -1 gives count − 1, with no negative
    // remainder.
    struct {
        const char* what;
        std::vector<std::string_view> keys;
        int svcType;
        bool fromCurrent; // the service is the current one moved by `step`, else service `step`
        int step;
    } cases[] = {
        {"Right on Type: Radio", {"Down", "Down", "Right"}, 1, false, 0},
        {"Right twice on Type: TV again (no AV)", {"Down", "Down", "Right", "Right"}, 0, false, 0},
        {"Left on Type from TV stays TV (no AV)", {"Down", "Down", "Left"}, 0, false, 0},
        {"TV/Radio on the Date line", {"Down", "Down", "Down", "Down", "TvRadio"}, 1, false, 0},
        {"P+ twice", {"ProgramUp", "ProgramUp"}, 0, true, 2},
        {"P-", {"ProgramDown"}, 0, true, -1},
        {"Right on Service", {"Down", "Down", "Down", "Right"}, 0, true, 1},
        {"Left on Service", {"Down", "Down", "Down", "Left"}, 0, true, -1},
        {"OK on Name opens the keyboard; after Exit the window keeps working",
         {"Down", "OK", "Exit", "Down", "Right"},
         1,
         false,
         0},
        {"OK on Service opens the channel list; Right, OK chooses",
         {"Down", "Down", "Down", "OK", "Right", "OK"},
         0,
         true,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditRecorder r;
        const int current = r.h.recorder().channels.currentNum();
        // Only type 0 services are counted, because every case that uses fromCurrent stays on TV.
        const int count = r.h.recorder().channels.count(0);
        r.h.key("Red");
        r.press(c.keys);
        r.h.key("Record");
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.svcType, c.svcType);
        EXPECT_EQ(timer.svcNum, c.fromCurrent ? (current + c.step + count) % count : c.step);
        EXPECT_EQ(timer.tuner, TUNER_ANY);
    }
}

// Without Intelligent Record the Mode line cycles through five modes, with Weekdays just before
// One-time. With it a sixth mode, IR, comes between Weekdays and One-time, so both Left and five
// Rights reach IR.
TEST(TimerEdit, ModeLineCyclesWithAndWithoutIntelligentRecord) {
    struct {
        long long supportIR;
        std::vector<std::string_view> keys;
        int mode;
    } cases[] = {
        {0, {"Right"}, RESERVE_EVERY_DAY},
        {0, {"Left"}, RESERVE_WEEKDAY},
        {0, {"Right", "Right", "Right", "Right", "Right"}, RESERVE_ONE_TIME},
        {1, {"Left"}, RESERVE_IR},
        {1, {"Right", "Right", "Right", "Right", "Right"}, RESERVE_IR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        EditRecorder r({}, {{edit::INI_SUPPORT_IR, c.supportIR}}, "2026-01-12 12:00:00"); // a Monday
        r.h.key("Red");
        r.h.key("Up");
        r.press(c.keys);
        r.h.key("Record");
        EXPECT_EQ(r.only().reservationType, c.mode);
    }
}

TEST(TimerEdit, PlayTimerIsNamedAfterItsServiceUnlessPlayNamesAreAllowed) {
    for (long long allow : {0, 1}) {
        SCOPED_TRACE(allow);
        EditRecorder r(OneTimer("2026-01-11 20:00", 30, 2), {{edit::INI_ALLOW_PLAY_NAMES, allow}});
        r.press({"OK", "Left", "Record"});
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.isRec, 0);
        const sim::Service* service = r.h.recorder().channels.find(0, 2);
        ASSERT_NE(service, nullptr);
        // Unless play names are allowed, the file name is replaced by the name of service 2 with
        // ".mpg".
        EXPECT_EQ(std::string(timer.fileName), allow ? "Evening News.rec" : service->name + ".mpg");
    }
}

// AV-input types need a recorder that has them (model 32026 with its firmware's timer table).
TEST(TimerEdit, TypeLineOffersAVInputsOnlyWithAVSupport) {
    // A systemId of nullopt keeps the recorder's default model.
    struct {
        std::optional<uint32_t> systemId;
        bool av;
    } cases[] = {{std::nullopt, false}, {32026u, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.av);
        EditRecorder r({}, {}, "2026-01-10 19:55:00", c.systemId);
        EXPECT_TRUE(spine::Logged(r.h, c.av ? "AV timer processing enabled for sysID '32026'."
                                            : "AV timer processing disabled for sysID"));
        r.h.key("Red");
        // On the Type line two Rights go from TV to Radio and then to the next type: TV again
        // without AV support, or the AV input with it.
        r.press({"Down", "Down", "Right", "Right", "Record"});
        HostTimerInfo timer = r.only();
        EXPECT_EQ(timer.tuner, c.av ? TUNER_AV_INPUT : TUNER_ANY);
        if (c.av) {
            EXPECT_STREQ(timer.fileName, "Analogue Stream.mpg");
        }
    }
}

// One finished picture per key that changes the screen, none for a key that changes nothing.
TEST(TimerEdit, OneFramePerKeyThatChangesTheScreen) {
    // frames() counts finished pictures, so the difference covers only the key under test.
    struct {
        std::vector<std::string_view> before; // pressed first, not counted
        std::string_view key;
        uint64_t frames;
    } cases[] = {
        {{"Red"}, "Down", 1},
        {{"Red"}, "Fav", 0},
        {{"Red"}, "Right", 1},
        {{"Red"}, "ProgramUp", 1},
        {{"Red", "Down", "Down", "Down", "Down", "Down"}, "1", 1},
        {{"Red"}, "Exit", 1},       // the question
        {{"Red", "Exit"}, "OK", 1}, // left: the list comes back in the same frame
        {{"Red"}, "Record", 1},     // saved: the same
        {{"OK"}, "Exit", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before) + " " + std::string(c.key));
        EditRecorder r(OneTimer("2026-01-11 20:00"));
        r.press(c.before);
        uint64_t start = r.h.recorder().screen.frames();
        r.h.key(c.key);
        EXPECT_EQ(r.h.recorder().screen.frames() - start, c.frames);
    }
}

} // namespace
