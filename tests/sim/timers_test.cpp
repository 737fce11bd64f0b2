// The timer list's rules: two tuners, "any free tuner", one AV input, repeating occurrences, and
// the host's result codes.
#include "support/plugin_harness.h"
#include "timers.h"

#include <cstring>
#include <gtest/gtest.h>

namespace test {
namespace {

// Conflict results carry this flag ORed with the index of an existing timer in the table, so
// kConflict | 1 names the second stored timer.
constexpr int kConflict = sim::kTimerConflictFlag;

// A table of services and a fixed "now" is all the rules need.
sim::TimerTable makeTable() {
    // Type 0 has 30 services and every other type 8, so service 30 is out of range. "Now" is a
    // fixed minute, so a timer that ends before it counts as already over.
    return sim::TimerTable({[](int type) { return type == 0 ? 30 : 8; },
                            [] { return sim::parseLocalTime("2026-01-10 12:00")->totalSeconds() / 60; }});
}

// One case: the existing timers are added first, and each must be accepted, then the candidate is
// added and its code checked.
struct ConflictCase {
    const char* name;
    std::vector<HostTimerInfo> existing;
    HostTimerInfo candidate;
    int expected; // result code; for conflicts kConflict | index
};

// A playback timer, marked by isRec 0, which the cases show needs no tuner.
HostTimerInfo playTimer(const std::string& start, int minutes) {
    HostTimerInfo t = makeTimer(start, minutes, 3, "Watch.rec");
    t.isRec = 0;
    return t;
}

TEST(Timers, ConflictsFollowTheTunersOfTheBox) {
    // Codes: 0 accepted, kConflict | index for a clash, 1 for a bad service, duration, past time,
    // reservation type or full table, and 2 for a tuner value that is not a tuner. A timer
    // starting at 21:00 does not overlap one that ends at 21:00. A repeating timer clashes through
    // a later occurrence, e.g. a daily 07:30 run meets the pair three days on.
    const ConflictCase cases[] = {
        {"two overlapping recordings fit",
         {makeTimer("2026-01-10 20:00", 60, 1)},
         makeTimer("2026-01-10 20:30", 60, 2),
         0},
        {"a third overlapping recording clashes with the first",
         {makeTimer("2026-01-10 20:00", 60, 1), makeTimer("2026-01-10 20:30", 60, 2)},
         makeTimer("2026-01-10 20:45", 30, 3),
         kConflict | 0},
        {"back to back is no overlap",
         {makeTimer("2026-01-10 20:00", 60, 1), makeTimer("2026-01-10 20:00", 60, 2)},
         makeTimer("2026-01-10 21:00", 30, 3),
         0},
        {"the clash is named where the tuners run out",
         {makeTimer("2026-01-11 08:00", 30, 5), makeTimer("2026-01-10 20:00", 60, 1),
          makeTimer("2026-01-10 20:30", 60, 2)},
         makeTimer("2026-01-10 20:40", 10, 3),
         kConflict | 1},
        {"one fixed tuner cannot record twice",
         {makeTimer("2026-01-10 20:00", 60, 1, "A.rec", TUNER_1)},
         makeTimer("2026-01-10 20:30", 60, 2, "B.rec", TUNER_1),
         kConflict | 0},
        {"fixed tuners 1 and 2 side by side",
         {makeTimer("2026-01-10 20:00", 60, 1, "A.rec", TUNER_1)},
         makeTimer("2026-01-10 20:30", 60, 2, "B.rec", TUNER_2),
         0},
        {"a weekly timer's later occurrence clashes",
         {makeTimer("2026-01-17 20:00", 60, 1), makeTimer("2026-01-17 20:10", 60, 2)},
         makeTimer("2026-01-10 20:15", 30, 3, "Weekly.rec", TUNER_ANY, RESERVE_WEEKLY),
         kConflict | 0},
        {"a daily timer meets a one-time pair three days on",
         {makeTimer("2026-01-13 07:00", 60, 1), makeTimer("2026-01-13 07:00", 60, 2)},
         makeTimer("2026-01-10 07:30", 15, 3, "Daily.rec", TUNER_ANY, RESERVE_EVERY_DAY),
         kConflict | 0},
        {"a weekday timer skips the weekend",
         {makeTimer("2026-01-11 07:00", 60, 1), makeTimer("2026-01-11 07:00", 60, 2)},
         makeTimer("2026-01-12 07:30", 15, 3, "Weekday.rec", TUNER_ANY, RESERVE_WEEKDAY),
         0},
        {"a repeating existing timer clashes with a new one-time timer",
         {makeTimer("2026-01-10 18:00", 60, 1, "Daily.rec", TUNER_ANY, RESERVE_EVERY_DAY),
          makeTimer("2026-01-15 18:00", 60, 2)},
         makeTimer("2026-01-15 18:30", 60, 3),
         kConflict | 0},
        {"the AV input takes no tuner",
         {makeTimer("2026-01-10 20:00", 60, 1), makeTimer("2026-01-10 20:00", 60, 2)},
         makeTimer("2026-01-10 20:00", 60, 0, "AV.rec", TUNER_AV_INPUT),
         0},
        {"one AV recording at a time",
         {makeTimer("2026-01-10 20:00", 60, 0, "AV.rec", TUNER_AV_INPUT)},
         makeTimer("2026-01-10 20:30", 60, 0, "AV2.rec", TUNER_AV_INPUT),
         kConflict | 0},
        {"play timers need no tuner",
         {makeTimer("2026-01-10 20:00", 60, 1), makeTimer("2026-01-10 20:00", 60, 2)},
         playTimer("2026-01-10 20:10", 30),
         0},
        {"tuner 2 is not a tuner", {}, makeTimer("2026-01-10 20:00", 60, 1, "A.rec", 2), 2},
        {"tuner 7 is not a tuner", {}, makeTimer("2026-01-10 20:00", 60, 1, "A.rec", 7), 2},
        {"no such service", {}, makeTimer("2026-01-10 20:00", 60, 30), 1},
        {"no duration", {}, makeTimer("2026-01-10 20:00", 0, 1), 1},
        {"already over", {}, makeTimer("2026-01-10 10:00", 60, 1), 1},
        {"no such reservation type", {}, makeTimer("2026-01-10 20:00", 60, 1, "A.rec", TUNER_ANY, 6), 1},
    };
    // Each case gets a new table, so no timers carry over from the cases before it.
    for (const ConflictCase& c : cases) {
        sim::TimerTable table = makeTable();
        for (const HostTimerInfo& t : c.existing)
            ASSERT_EQ(table.add(t), 0) << c.name;
        EXPECT_EQ(table.add(c.candidate), c.expected) << c.name;
        // The count grows by one only when the candidate was accepted; a rejected timer adds
        // nothing.
        EXPECT_EQ(table.count(), int(c.existing.size()) + (c.expected == 0)) << c.name;
    }
}

TEST(Timers, SeventyAtMost) {
    sim::TimerTable table = makeTable();
    // Each start gets day 11 + i / 20 and hour i % 20, e.g. i = 45 gives day 13 at 5:00; the
    // 30-minute timers never overlap, so only the table's size limit can reject one.
    for (int i = 0; i < TIMER_MAX; ++i) {
        const std::string start =
            "2026-01-" + std::to_string(11 + i / 20) + " " + std::to_string(i % 20) + ":00";
        ASSERT_EQ(table.add(makeTimer(start, 30, 1)), 0) << start;
    }
    // This timer overlaps none, so it is rejected only because the table is full, and the count
    // stays at TIMER_MAX.
    EXPECT_EQ(table.add(makeTimer("2026-01-20 12:00", 30, 1)), 1);
    EXPECT_EQ(table.count(), TIMER_MAX);
}

TEST(Timers, ModifyIgnoresTheTimerItselfAndDeleteMovesLaterOnesDown) {
    sim::TimerTable table = makeTable();
    ASSERT_EQ(table.add(makeTimer("2026-01-10 20:00", 60, 1, "A.rec")), 0);
    ASSERT_EQ(table.add(makeTimer("2026-01-10 20:00", 60, 2, "B.rec")), 0);
    ASSERT_EQ(table.add(makeTimer("2026-01-10 22:00", 60, 3, "C.rec")), 0);
    // B moves to 20:30 and overlaps only A, so its own old 20:00 slot is not counted against it.
    EXPECT_EQ(table.modify(1, makeTimer("2026-01-10 20:30", 60, 2, "B.rec")), 0);
    // C at 20:30 would need a third tuner alongside A and B, and the clash names index 0.
    EXPECT_EQ(table.modify(2, makeTimer("2026-01-10 20:30", 60, 3, "C.rec")), kConflict | 0);
    EXPECT_EQ(table.modify(5, makeTimer("2026-01-10 23:30", 60, 3, "C.rec")), 1);
    EXPECT_TRUE(table.remove(0));
    // After A was removed only indices 0 and 1 are left, so index 2 does not exist.
    EXPECT_FALSE(table.remove(2));
    ASSERT_EQ(table.count(), 2);
    EXPECT_STREQ(table.at(0)->info.fileName, "B.rec");
    EXPECT_STREQ(table.at(1)->info.fileName, "C.rec");
}

// Uses a harness with no plug-in and no timers from the description, and checks that the host
// calls return the same codes as the table.
TEST(Timers, HostCallsGiveTheSameCodes) {
    HarnessOptions o;
    o.plugin.clear();
    o.timers = false;
    PluginHarness h(o);
    HostTimerInfo a = makeTimer("2026-01-10 21:00", 60, 1, "A.rec");
    HostTimerInfo b = makeTimer("2026-01-10 21:00", 60, 2, "B.rec");
    HostTimerInfo c = makeTimer("2026-01-10 21:30", 60, 3, "C.rec");
    EXPECT_EQ(TAP_Timer_Add(&a), 0);
    EXPECT_EQ(TAP_Timer_Add(&b), 0);
    // c at 21:30 overlaps a and b, which both run from 21:00 to 22:00.
    EXPECT_EQ(TAP_Timer_Add(&c), kConflict | 0);
    EXPECT_EQ(TAP_Timer_GetTotalNum(), 2);
    HostTimerInfo read{};
    ASSERT_TRUE(TAP_Timer_GetInfo(1, &read));
    EXPECT_EQ(std::memcmp(&read, &b, sizeof read), 0);
    EXPECT_FALSE(TAP_Timer_GetInfo(2, &read));
    EXPECT_TRUE(TAP_Timer_Delete(0));
    // With a deleted, only b overlaps c, so one tuner is free.
    EXPECT_EQ(TAP_Timer_Add(&c), 0);
    EXPECT_EQ(TAP_Timer_Add(nullptr), 1);
}

} // namespace
} // namespace test
