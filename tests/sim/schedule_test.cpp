// Timers as time passes: recordings start and end, one-time timers go, repeating ones move on, play
// timers switch the service.
#include "calendar.h"
#include "support/plugin_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace test {
namespace {

// A recorder with no plug-in and no preset timers, its clock two minutes before the 20:00 timers
// these tests add.
HarnessOptions emptyRecorder() {
    HarnessOptions o;
    o.plugin.clear();
    o.timers = false;
    o.time = "2026-01-09 19:58:00"; // a Friday
    return o;
}

// A timer's packed start as text in the "YYYY-MM-DD HH:MM" form makeTimer takes, so expected
// starts can be compared as strings.
std::string startOf(const HostTimerInfo& t) {
    return sim::formatPackedMinute(t.startTime);
}

TEST(Schedule, AOneTimeTimerRecordsAndThenGoes) {
    PluginHarness h(emptyRecorder());
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 30, 2, "Quiz Night.rec")), 0);
    // 1m59s leaves the clock one second before 20:00, so recording must not have started yet. The
    // next second starts it.
    h.wait("1m59s");
    HostRecInfo rec{};
    ASSERT_TRUE(TAP_Hdd_GetRecInfo(0, &rec));
    EXPECT_EQ(rec.recType, RECTYPE_NONE);
    h.wait("1s");
    ASSERT_TRUE(TAP_Hdd_GetRecInfo(0, &rec));
    EXPECT_EQ(rec.recType, RECTYPE_TIMER);
    EXPECT_EQ(rec.svcNum, 2);
    EXPECT_EQ(rec.duration, 30);
    EXPECT_STREQ(rec.fileName, "Quiz Night.rec");
    EXPECT_TRUE(h.fileExists("/DataFiles/Quiz Night.rec"));
    // At 20:29 the timer is still listed. At 20:30 it has ended: the one-time timer is removed and
    // slot 0 is free again, while its file stays on disk.
    h.wait("29m");
    EXPECT_EQ(h.timers().size(), 1u);
    h.wait("1m");
    EXPECT_TRUE(h.timers().empty());
    ASSERT_TRUE(TAP_Hdd_GetRecInfo(0, &rec));
    EXPECT_EQ(rec.recType, RECTYPE_NONE);
    EXPECT_TRUE(h.fileExists("/DataFiles/Quiz Night.rec"));
}

TEST(Schedule, RepeatingTimersMoveToTheirNextOccurrence) {
    const struct {
        uint8_t type;
        const char* next; // after the Friday 20:00 occurrence
    } cases[] = {
        {RESERVE_EVERY_DAY, "2026-01-10 20:00"},
        {RESERVE_WEEKLY, "2026-01-16 20:00"},
        {RESERVE_WEEKDAY, "2026-01-12 20:00"},       // over the weekend to Monday
        {RESERVE_EVERY_WEEKEND, "2026-01-10 20:00"}, // Saturday
    };
    // Each repeat type starts from a 15-minute showing on the Friday at 20:00. After 20 minutes
    // that showing is over, and the one timer must have moved to its next start with its duration
    // kept.
    for (const auto& c : cases) {
        PluginHarness h(emptyRecorder());
        ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 15, 1, "Repeat.rec", TUNER_ANY, c.type)), 0);
        h.wait("20m");
        ASSERT_EQ(h.timers().size(), 1u) << int(c.type);
        EXPECT_EQ(startOf(h.timers()[0]), c.next) << int(c.type);
        EXPECT_EQ(h.timers()[0].duration, 15);
    }
}

// The packed date ends with 2038-04-22: a timer never gets a date past it (which would wrap into
// 1858), and one whose next showing would fall after it has run its course and goes, once.
TEST(Schedule, NoTimerOutlivesTheRecordersLastDay) {
    const struct {
        uint8_t type;
        const char* start;
    } cases[] = {
        {RESERVE_EVERY_DAY, "2038-04-22 20:00"},
        {RESERVE_WEEKLY, "2038-04-15 20:00"},
        {RESERVE_WEEKDAY, "2038-04-22 20:00"}, // a Thursday: Friday would be next
        {RESERVE_EVERY_WEEKEND, "2038-04-18 20:00"},
    };
    // The clock starts at 19:00 on the last day and 4 hours pass, beyond every case's 20:00 to
    // 21:00 showing. Each timer must then be gone with its console note, and the recorder may save
    // its state at most three times meanwhile.
    for (const auto& c : cases) {
        HarnessOptions o = emptyRecorder();
        o.time = "2038-04-22 19:00:00";
        PluginHarness h(o);
        ASSERT_EQ(h.addTimer(makeTimer(c.start, 60, 1, "Repeat.rec", TUNER_ANY, c.type)), 0) << c.start;
        const uint64_t saves = h.recorder().stateSaves();
        h.wait("4h");
        EXPECT_TRUE(h.timers().empty()) << c.start;
        EXPECT_THAT(h.console(),
                    HasSubstr("timer Repeat.rec: no further showing before the recorder's last day"))
            << c.start;
        EXPECT_LE(h.recorder().stateSaves() - saves, 3u) << c.start;
    }
    // 23:30 plus 30 minutes ends exactly at the last day's end and is accepted. A start one minute
    // later would end past it and gives kTimerInvalid.
    PluginHarness h(emptyRecorder());
    EXPECT_EQ(h.addTimer(makeTimer("2038-04-22 23:30", 30, 1)), 0);
    EXPECT_EQ(h.addTimer(makeTimer("2038-04-22 23:31", 30, 2)), sim::kTimerInvalid);
}

TEST(Schedule, AWeekendTimerGoesFromSundayToSaturday) {
    HarnessOptions o = emptyRecorder();
    o.time = "2026-01-11 08:59:00"; // Sunday
    PluginHarness h(o);
    ASSERT_EQ(
        h.addTimer(makeTimer("2026-01-11 09:00", 30, 1, "Brunch.rec", TUNER_ANY, RESERVE_EVERY_WEEKEND)), 0);
    // From Sunday 09:00, 32 minutes on, the next weekend showing is the following Saturday, six
    // days later.
    h.wait("32m");
    EXPECT_EQ(startOf(h.timers()[0]), "2026-01-17 09:00");
}

TEST(Schedule, RecordingsOfTheSameNameGetTheirOwnFiles) {
    PluginHarness h(emptyRecorder());
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 10, 1, "News.rec", TUNER_ANY, RESERVE_EVERY_DAY)), 0);
    // The daily News.rec records once at 20:00. The clock is then set to 19:59 the next day, and
    // the second showing must write News-1.rec beside the first file instead of over it.
    h.wait("13m");
    h.setTime("2026-01-10 19:59:00");
    h.wait("2m");
    EXPECT_TRUE(h.fileExists("/DataFiles/News.rec"));
    EXPECT_TRUE(h.fileExists("/DataFiles/News-1.rec"));
}

TEST(Schedule, APlayTimerSwitchesTheService) {
    PluginHarness h(emptyRecorder());
    HostTimerInfo play = makeTimer("2026-01-09 20:00", 5, 6, "Watch.rec");
    // isRec 0 makes this a play timer. At 20:00 the current service must become number 6 of type 0
    // with no recording slot busy, and after its 5 minutes the timer is gone.
    play.isRec = 0;
    ASSERT_EQ(h.addTimer(play), 0);
    h.wait("2m");
    int type = -1, num = -1;
    TAP_Channel_GetCurrent(&type, &num);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(num, 6);
    HostRecInfo rec{};
    TAP_Hdd_GetRecInfo(0, &rec);
    EXPECT_EQ(rec.recType, RECTYPE_NONE) << "a play timer records nothing";
    h.wait("5m");
    EXPECT_TRUE(h.timers().empty());
}

TEST(Schedule, TwoTunersAndTheAvInputRecordTogether) {
    PluginHarness h(emptyRecorder());
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 30, 1, "One.rec")), 0);
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 30, 2, "Two.rec")), 0);
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 30, 0, "Camera.rec", TUNER_AV_INPUT)), 0);
    h.wait("3m");
    std::vector<int> tuners;
    // Scans the four recording slots and collects the tuner of each busy one: 0 and 1 for the
    // tuner timers, 4 for the AV input. Asking for slot 4 must fail.
    for (uint8_t slot = 0; slot < 4; ++slot) {
        HostRecInfo rec{};
        ASSERT_TRUE(TAP_Hdd_GetRecInfo(slot, &rec));
        if (rec.recType != RECTYPE_NONE)
            tuners.push_back(rec.tuner);
    }
    EXPECT_THAT(tuners, testing::UnorderedElementsAre(0, 1, 4));
    HostRecInfo none{};
    EXPECT_FALSE(TAP_Hdd_GetRecInfo(4, &none));
}

TEST(Schedule, DeletingARunningTimerStopsItsRecording) {
    PluginHarness h(emptyRecorder());
    ASSERT_EQ(h.addTimer(makeTimer("2026-01-09 20:00", 30, 1, "Gone.rec")), 0);
    h.wait("3m");
    // Deleting timer 0 while it records must free its recording slot at once.
    ASSERT_TRUE(TAP_Timer_Delete(0));
    HostRecInfo rec{};
    TAP_Hdd_GetRecInfo(0, &rec);
    EXPECT_EQ(rec.recType, RECTYPE_NONE);
}

TEST(Schedule, IntelligentRecordFollowsTheProgrammeInTheGuide) {
    // Unlike emptyRecorder, the clock is left at its default, so the guide's events relate to the
    // start used here.
    HarnessOptions o;
    o.plugin.clear();
    o.timers = false;
    PluginHarness h(o);
    // The demo guide's first programme on TV service 0 after the start, and its next showing.
    int count = 0;
    HostEvent* events = TAP_GetEvent(0, 0, &count);
    ASSERT_GT(count, 2);
    const HostEvent first = events[1];
    int64_t nextStart = -1;
    // Searches the later events for the same name. That start, in minutes, is where the
    // intelligent-record timer must move.
    for (int i = 2; i < count && nextStart < 0; ++i)
        if (std::string(events[i].eventName) == first.eventName)
            nextStart = sim::packedToMinutes(events[i].startTime);
    // The array is released once first has been copied out and nextStart computed.
    TAP_MemFree(events);
    ASSERT_GE(nextStart, 0) << "the demo guide repeats its programmes";
    // The guide packs duration as hours in the high byte and minutes in the low byte, so 0x0130
    // gives 1*60+48 = 108 minutes.
    HostTimerInfo ir = makeTimer(sim::formatPackedMinute(first.startTime),
                                 (first.duration >> 8) * 60 + (first.duration & 0xFF), 0,
                                 std::string(first.eventName) + ".rec", TUNER_ANY, RESERVE_IR);
    ASSERT_EQ(h.addTimer(ir), 0);
    // Jumping the clock to the programme's end finishes this showing. The timer must then start at
    // the guide's next showing of the same name.
    h.setTime(sim::formatPackedMinute(first.endTime) + ":00");
    ASSERT_EQ(h.timers().size(), 1u);
    EXPECT_EQ(sim::packedToMinutes(h.timers()[0].startTime), nextStart);
}

} // namespace
} // namespace test
