// The mini-EPG view in the simulated recorder: opened with Info on the list's timer, it shows the
// guide events around the timer, lets the timer be moved, resized, snapped and named after them,
// and saves it with the event ids in the firmware's own record.
#include "mini_epg_setup.h"

#include <gmock/gmock.h>

#include "plugin/files/remote_units_setup.h"

namespace epgtest {
namespace {

using ::testing::HasSubstr;

// The ids appear in the log in hexadecimal, so 101 is logged as 0x0065.
const std::vector<Event> kEvening = {
    {101, "19:30", 35, "Quiz"},      // 19:30-20:05: ends inside a timer from 20:00
    {102, "20:05", 45, "Film"},      // 20:05-20:50: wholly inside
    {103, "20:50", 40, "Late News"}, // 20:50-21:30: starts inside, ends after a timer to 21:00
    {104, "21:30", 30, "Weather"},   // after: not listed
};

// The timer is on service 1 (Two), which has no guide. It runs 20:10 + 55 = 21:05, and the logged
// window widens that to whole half hours, 20:00 to 21:30.
TEST(MiniEpg, NoGuideGivesTheHalfHourWindowAndOnlyExitAndInfoAct) {
    EpgRecorder r({}, {Timer("20:10", 55, "News.rec", 1)});
    r.h.key("Info");
    EXPECT_EQ(r.count("EPG View Window Before Alignment: 20:10 - 21:05"), 1u) << r.h.log();
    EXPECT_EQ(r.count("EPG View Window After Alignment: 20:00 - 21:30"), 1u);
    EXPECT_EQ(r.count("First EventID found: 0x0000, Last EventID found: 0x0000."), 1u);
    const HostTimerInfo before = r.timer();
    // Each editing key is pressed in turn and the timer is compared byte for byte with its state
    // before. None of them may raise the leave question or return to the list.
    for (const char* key : {"7", "9", "JumpStart", "JumpEnd", "Rewind", "FastForward", "ProgramUp",
                            "ProgramDown", "ListCut", "SlowMotion", "Red", "Green", "Yellow", "Record"}) {
        SCOPED_TRACE(key);
        r.h.key(key);
        const HostTimerInfo now = r.timer();
        EXPECT_EQ(std::memcmp(&now, &before, sizeof before), 0);
        EXPECT_FALSE(r.questionShown());
        EXPECT_FALSE(r.listShown());
    }
    // Nothing was changed, so Exit goes straight back to the list without asking.
    r.h.key("Exit");
    EXPECT_FALSE(r.questionShown());
    EXPECT_TRUE(r.listShown());
}

// A row of another recorder (unit B) is shown only: Info opens the view over its programmes, and
// every key that would change the timer does nothing; Exit leaves without asking.
TEST(MiniEpg, ATimerOfAnotherUnitIsShownOnly) {
    // Unit B's row: service 101 (One) at 20:00 for 01:00, named Remote.rec. The recorder itself
    // gets no timers, so this file gives the list its only row.
    const std::string unitB =
        std::string(units::kOwnHeader) + units::Line(1, "Rec", "4", "TV", "101", "One", "One time",
                                                     "10/01/2026", "20:00", "01:00", "Remote.rec");
    EpgRecorder r(kEvening, {}, {{list::INI_USE_CUSTOM_LAYOUTS, 1}, {list::INI_SHOW_REMOTE_UNITS, 1}},
                  {{std::string(units::kFolder) + "unitb.txt", unitB}});
    ASSERT_TRUE(r.h.timers().empty());
    r.h.key("Info");
    ASSERT_TRUE(r.epgShown()) << r.h.log();
    // The whole OSD is kept so that each key below can be checked to leave every pixel as it was.
    const std::vector<uint32_t> view = r.h.recorder().screen.osd().pixels();
    for (const char* key : {"Rewind", "FastForward", "ProgramUp", "ProgramDown", "ListCut", "Red", "Green",
                            "Yellow", "Record"}) {
        SCOPED_TRACE(key);
        r.h.key(key);
        EXPECT_TRUE(r.h.recorder().screen.osd().pixels() == view); // nothing moved or changed
        EXPECT_TRUE(r.h.timers().empty());
        EXPECT_FALSE(r.questionShown());
        EXPECT_FALSE(r.listShown());
    }
    r.h.key("Exit");
    EXPECT_FALSE(r.questionShown());
    EXPECT_TRUE(r.listShown());
    EXPECT_TRUE(r.h.timers().empty());
}

TEST(MiniEpg, MoreThanTwentyEventsStoreNoneAndDisableEditing) {
    std::vector<Event> many;
    // Twenty-five two-minute events start every two minutes from 20:00, all within the hour-long
    // timer.
    for (int i = 0; i < 25; i++) {
        char start[8];
        std::snprintf(start, sizeof start, "20:%02d", 2 * i);
        many.push_back({200 + i, start, 2, "Short " + std::to_string(i)});
    }
    EpgRecorder r(many, {Timer("20:00", 60)});
    r.h.key("Info");
    // Only 20 events are logged: ids 200 (0x00c8) to 219 (0x00db).
    EXPECT_EQ(r.count("Found Event: ID: 0x"), 20u) << r.h.log();
    EXPECT_EQ(r.count("First EventID found: 0x00c8, Last EventID found: 0x00db."), 1u);
    // The duration is still 60 after FastForward and Record, so editing had no effect, and the
    // sequence ends back on the list.
    r.press({"FastForward", "Record", "Info"});
    EXPECT_EQ(r.timer().duration, 60);
    EXPECT_TRUE(r.listShown());
}

TEST(MiniEpg, OverlapClassesAndTheSelectedEventAreLogged) {
    EpgRecorder r(kEvening, {Timer("20:00", 60)});
    r.h.key("Info");
    EXPECT_EQ(r.count("Found Event: ID: 0x0065 19:30 - 20:05 Quiz (35 min)"), 1u) << r.h.log();
    EXPECT_EQ(r.count("Found Event: ID: 0x0066 20:05 - 20:50 Film (45 min)"), 1u);
    EXPECT_EQ(r.count("Found Event: ID: 0x0067 20:50 - 21:30 Late News (40 min)"), 1u);
    // Weather starts at 21:30, after the timer, so only three events are found.
    EXPECT_EQ(r.count("Found Event"), 3u);
    // The window runs from Quiz's start to Late News's end. Both ids are Film's, the only event
    // wholly inside 20:00-21:00.
    EXPECT_EQ(r.count("EPG View Window After Alignment: 19:30 - 21:30"), 1u);
    EXPECT_EQ(r.count("First EventID found: 0x0066, Last EventID found: 0x0066."), 1u);
}

TEST(MiniEpg, RecallRestoresTheTimerAndExitLeavesWithoutAsking) {
    EpgRecorder r(kEvening, {Timer("20:00", 60)});
    r.h.key("Info");
    r.press({"FastForward", "FastForward", "FastForward"});
    // The window is logged once on opening and once per FastForward. It stays at 19:30-21:30 while
    // the timer grows one minute a press to 63 minutes, ending at 21:03.
    EXPECT_EQ(r.count("EPG View Window Before Alignment: 19:30 - 21:30"), 4u);
    // Recall undoes the three changes, so Exit finds nothing to ask about.
    r.h.key("Recall");
    r.h.key("Exit");
    EXPECT_FALSE(r.questionShown());
    EXPECT_TRUE(r.listShown());
    EXPECT_EQ(r.timer().duration, 60);
}

TEST(MiniEpg, LeavingAChangedTimerAsksFirst) {
    EpgRecorder r(kEvening, {Timer("20:00", 60)});
    r.press({"Info", "FastForward", "Exit"});
    EXPECT_TRUE(r.questionShown());
    r.h.key("OK"); // Cancel is chosen first
    EXPECT_FALSE(r.listShown());
    // Left moves the choice off Cancel, and OK on that answer returns to the list without saving,
    // so the duration is still 60.
    r.press({"Exit", "Left", "OK"});
    EXPECT_TRUE(r.listShown());
    EXPECT_EQ(r.timer().duration, 60);
}

struct KeyCase {
    std::vector<std::string> keys;
    std::string start;
    int duration;
    std::string name;
};

TEST(MiniEpg, KeysChangeTheTimerAndRecordSavesIt) {
    // Worked from a 20:00 timer of 60 minutes: 9 moves the start 15 later; 7 moves it 15 earlier,
    // then JumpStart one earlier (19:44); JumpEnd one later. FastForward and Rewind change the
    // length by one minute, and P+ and P- change it by 15. SlowMotion on Film (20:05, 45) gives
    // 20:05 - 5 = 20:00 and 45 + 20 = 65, and on Late News (20:50, 40) it gives 20:45 and 60. Red
    // names the timer after the current event; Green appends " & " and the event name.
    const KeyCase cases[] = {
        {{"9"}, "20:15", 60, "News.rec"},
        {{"7", "JumpStart"}, "19:44", 60, "News.rec"},
        {{"JumpEnd"}, "20:01", 60, "News.rec"},
        {{"FastForward", "Rewind", "Rewind"}, "20:00", 59, "News.rec"},
        {{"ProgramUp"}, "20:00", 75, "News.rec"},
        {{"ProgramDown"}, "20:00", 45, "News.rec"},
        {{"ListCut"}, "20:05", 45, "News.rec"},             // set current: Film
        {{"SlowMotion"}, "20:00", 65, "News.rec"},          // pad current: 5 before, 20 more
        {{"Left", "ListCut"}, "19:30", 35, "News.rec"},     // Quiz
        {{"Right", "SlowMotion"}, "20:45", 60, "News.rec"}, // Late News
        {{"Red"}, "20:00", 60, "Film.rec"},                 // set name
        {{"Green"}, "20:00", 60, "News & Film.rec"},        // add name
        {{"Right", "Red", "Green"}, "20:00", 60, "Late News & Late News.rec"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        // Each case gets a fresh recorder and timer, so changes from one case never carry into the
        // next.
        EpgRecorder r(kEvening, {Timer("20:00", 60)});
        r.h.key("Info");
        r.press(c.keys);
        r.h.key("Record");
        EXPECT_TRUE(r.listShown()) << r.h.log();
        // Clock reads the hour and minute from the two low bytes of the packed start.
        EXPECT_EQ(Clock(r.timer().startTime), c.start);
        EXPECT_EQ(r.timer().duration, c.duration);
        EXPECT_STREQ(r.timer().fileName, c.name.c_str());
    }
}

// A duration is unsigned: Rewind and P- stop at one minute instead of wrapping round to weeks.
TEST(MiniEpg, ShorterAndProgramDownStopAtOneMinute) {
    for (const char* key : {"Rewind", "ProgramDown"}) {
        SCOPED_TRACE(key);
        EpgRecorder r(kEvening, {Timer("20:10", 10)});
        r.h.key("Info");
        // From 10 minutes, Rewind reaches 1 after nine presses, and P- would pass zero on its
        // first press. The remaining presses must leave it at 1.
        for (int i = 0; i < 12; i++)
            r.h.key(key);
        r.h.key("Record");
        EXPECT_EQ(r.timer().duration, 1);
    }
}

TEST(MiniEpg, RecordWritesTheEventIdsAndMarkerIntoTheFirmwareRecord) {
    EpgRecorder r(kEvening, {Timer("20:00", 60), test::makeTimer("2026-01-10 22:00", 30, 0, "Play.rec",
                                                                 TUNER_ANY, RESERVE_ONE_TIME)});
    // JumpStart moves the start to 19:59 while Film stays wholly inside, so Film's id, 102, is
    // written to both id fields.
    r.press({"Info", "JumpStart", "Record"});
    EXPECT_EQ(Clock(r.timer(0).startTime), "19:59");
    EXPECT_EQ(sim::bytes::get32(r.record(0) + fw::kTimerEventId1), 102u);
    EXPECT_EQ(sim::bytes::get32(r.record(0) + fw::kTimerEventId2), 102u);
    EXPECT_EQ(r.record(0)[fw::kTimerEpgMarker], 2);
    EXPECT_EQ(r.count("Timer flash update return code: 1."), 1u) << r.h.log();
    // The second timer at 22:00 is not edited, so its record keeps no event id.
    EXPECT_EQ(sim::bytes::get32(r.record(1) + fw::kTimerEventId1), 0u);
}

TEST(MiniEpg, ARefusedModifyShowsTheMessageAndStays) {
    std::vector<Event> events = kEvening;
    events.push_back({100, "18:00", 90, "Early"});
    EpgRecorder r(events, {Timer("19:10", 10)});
    // Early runs 18:00-19:30, so the view reaches back that far. Two presses of 7 take the 19:10
    // start back 30 minutes to 18:40. The clock is at 19:00, so the firmware refuses the change
    // and returns code 1.
    r.press({"Info", "7", "7", "Record"}); // 18:40 to 18:50 has ended
    EXPECT_EQ(r.count("Mini-EPG, failed to modify timer.  Return code = 00000001."), 1u) << r.h.log();
    EXPECT_TRUE(r.messageShown());
    // OK only closes the message: the view stays open and the timer keeps its old start.
    r.h.key("OK");
    EXPECT_FALSE(r.messageShown());
    EXPECT_FALSE(r.listShown());
    EXPECT_EQ(Clock(r.timer().startTime), "19:10");
}

TEST(MiniEpg, YellowCyclesTheRepeatModes) {
    for (int ir : {0, 1}) {
        EpgRecorder r(kEvening, {Timer("20:00", 60)}, {{INI_SUPPORT_IR, ir}});
        r.h.key("Info");
        for (int i = 0; i < 5; i++)
            r.h.key("Yellow");
        r.h.key("Record");
        // After five Yellow presses the saved repeat mode is 5 with INI_SUPPORT_IR set and 0
        // without it.
        EXPECT_EQ(r.timer().reservationType, ir ? 5 : 0);
    }
}

// A cache file that cannot be made or mapped: the view opens as over a service without guide,
// says why in the log, and leaves no file behind.
TEST(MiniEpg, ACacheFileThatCannotBeCreatedOrMappedGivesTheNoGuideView) {
    // The reference picture comes from a separate recorder in its own scope, so its harness is
    // gone before the cases below build theirs.
    std::vector<uint32_t> noGuideView;
    {
        EpgRecorder noGuide({}, {Timer("20:00", 60)});
        noGuide.h.key("Info");
        noGuideView = noGuide.h.recorder().screen.osd().pixels();
    }
    // Each case pairs the log line that must appear with the set-up that makes it happen; the
    // second makes the host's map call fail.
    const struct {
        const char* line;
        void (*arrange)(EpgRecorder&);
    } cases[] = {
        {"EPGInfo: failed to create the memory mapped EPG cache",
         // A file where the cache folder should be.
         [](EpgRecorder& r) { ASSERT_TRUE(r.h.recorder().disk.writeFile("/tmp", "in the way")); }},
        {"EPGInfo: failed to memory map the EPG cache file",
         [](EpgRecorder& r) { r.h.failCall(sim::HostCall::Map, 0, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EpgRecorder r(kEvening, {Timer("20:00", 60)});
        c.arrange(r);
        r.h.key("Info");
        EXPECT_EQ(r.count(c.line), 1u) << r.h.log();
        EXPECT_EQ(r.count("Found Event"), 0u);
        EXPECT_EQ(r.count("First EventID found: 0x0000, Last EventID found: 0x0000."), 1u);
        EXPECT_TRUE(r.epgShown());
        EXPECT_TRUE(r.h.recorder().screen.osd().pixels() == noGuideView);
        EXPECT_FALSE(r.h.fileExists("/tmp/EPGCache_800448ee.bin"));
        const HostTimerInfo before = r.timer();
        // Keys that would change the timer leave it byte-identical, and Record saves nothing, as
        // over a service without guide.
        r.press({"9", "Rewind", "Record"});
        const HostTimerInfo after = r.timer();
        EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
        r.h.key("Exit");
        EXPECT_TRUE(r.listShown());
        // The failure must not stop the plug-in.
        EXPECT_TRUE(r.h.running());
    }
}

TEST(MiniEpg, TheCacheFileLivesOnTheRecordersDiskWhileTheViewIsOpen) {
    EpgRecorder r(kEvening, {Timer("20:00", 60)});
    r.h.key("Info");
    // The cache file is made when the view opens and removed on Exit.
    EXPECT_TRUE(r.h.fileExists("/tmp/EPGCache_800448ee.bin"));
    r.h.key("Exit");
    EXPECT_FALSE(r.h.fileExists("/tmp/EPGCache_800448ee.bin"));
}

} // namespace
} // namespace epgtest
