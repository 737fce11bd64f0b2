// The background pass in the simulated recorder: timers follow their programme when the guide
// moves it, end times are repaired and each timer is linked to its guide event in the firmware's
// own timer record; the firmware's check value decides whether that record may be touched.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "firmware/bytes.h"
#include "firmware/packed_timers.h"
#include "host/firmware_layout.h"
#include "spine_setup.h"

namespace {

namespace fw = fwlayout;
using nlohmann::json;

// Line numbers of the settings this file sets, used as keys in the settings map passed to
// spine::StartWithSettings.
enum Ini {
    INI_NAME_FIX = 7,
    INI_GAP = 44,
    INI_AUTO_ADJUST = 45,
    INI_PROCESS_EVENTS = 61,
    INI_FIX_END_TIME = 68,
};

// A guide event on TV service 0 or 1; start is a clock time on the single day that Events()
// prefixes, and name defaults to "Film".
struct Event {
    int id;
    const char* start; // "HH:MM" on 2026-01-10
    int minutes;
    const char* name = "Film";
};

// Builds the JSON event array of the recorder description, turning each start into a full
// date-time string so the events share the timers' day.
json Events(const std::vector<Event>& events) {
    json list = json::array();
    for (const Event& e : events)
        list.push_back({{"id", e.id},
                        {"start", std::string("2026-01-10 ") + e.start},
                        {"duration", e.minutes},
                        {"name", e.name}});
    return list;
}

// Recorder description for GuideRecorder; firmware and systemId choose which timer record layout
// the simulated firmware uses, and guideChanges lists guide edits that take effect later in
// simulated time.
struct Box {
    const char* firmware = "tmst";
    uint32_t systemId = 32026;
    std::vector<Event> one;      // TV service 0
    std::vector<Event> two = {}; // TV service 1
    json guideChanges = json::array();
};

// A recorder with two TV services and a radio service, started at 19:00 with the plug-in set to
// adjust one-time timers, link guide events and log verbosely; the first pass comes at 19:02:30.
class GuideRecorder {
  public:
    // Timers are added before the plug-in starts, so they are already in the firmware table at its
    // first pass; each addTimer must return 0.
    GuideRecorder(const Box& box, const std::vector<HostTimerInfo>& timers,
                  const std::map<int, long long>& settings = {})
        : h(options(box)) {
        for (const HostTimerInfo& t : timers)
            EXPECT_EQ(h.addTimer(t), 0) << t.fileName;
        // Defaults for every test; a caller's settings replace them by line number, so
        // {INI_AUTO_ADJUST, 2} turns 1 into 2 and keeps the rest.
        std::map<int, long long> all = {{spine::INI_BACKGROUND_MINUTES, 10},
                                        {INI_AUTO_ADJUST, 1},
                                        {INI_GAP, 5},
                                        {INI_PROCESS_EVENTS, 1},
                                        {spine::INI_VERBOSE, 1}};
        for (const auto& [line, value] : settings)
            all[line] = value;
        spine::StartWithSettings(h, all);
    }

    // Serialises the Box to JSON and parses it as a simulator description, so every test goes
    // through the same parser as a description file.
    static test::HarnessOptions options(const Box& box) {
        // The radio service "Wave" reuses service One's events, so the same event ids also exist
        // on a radio service.
        json description = {{"systemId", box.systemId},
                            {"firmware", box.firmware},
                            {"start", "2026-01-10 19:00:00"},
                            {"services",
                             {{{"name", "One"}, {"lcn", 101}, {"events", Events(box.one)}},
                              {{"name", "Two"}, {"lcn", 102}, {"events", Events(box.two)}},
                              {{"name", "Wave"}, {"type", "radio"}, {"events", Events(box.one)}}}},
                            {"guideChanges", box.guideChanges}};
        test::HarnessOptions o = spine::Unloaded();
        o.description = sim::parseDescription(description.dump(), "guide test");
        o.timers = false;
        o.time = "2026-01-10 19:00:00";
        return o;
    }

    // Reads the host's view of timer i; at() throws if the table has fewer timers.
    HostTimerInfo timer(size_t i) const { return h.timers().at(i); }
    std::string start(size_t i) const { return Clock(timer(i).startTime); }
    // Raw firmware record of timer i; tests const_cast it to plant values before the pass and read
    // the result after it.
    const uint8_t* record(int i) { return h.recorder().firmware.timers().record(i); }
    // Both event identifiers are 32-bit fields at layout offsets and are read separately, because
    // linking must set both.
    uint32_t eventId1(int i) { return sim::bytes::get32(record(i) + fw::kTimerEventId1); }
    uint32_t eventId2(int i) { return sim::bytes::get32(record(i) + fw::kTimerEventId2); }
    // Counts log lines containing the text, so a message repeated by two passes counts twice.
    size_t count(const std::string& text) const { return spine::LogLinesWith(h, text).size(); }

    // Only the low 16 bits are read, hour in the high byte and minutes in the low byte, so the day
    // is dropped: 0x140A prints as "20:10".
    static std::string Clock(uint32_t packed) {
        char text[8];
        std::snprintf(text, sizeof text, "%02u:%02u", (packed >> 8) & 0xFF, packed & 0xFF);
        return text;
    }

    // Declared after nothing else, so it is built from options(box) before the constructor body
    // adds timers.
    test::PluginHarness h;
};

// The defaults give a one-hour one-time timer at 20:00 on service 0, the slot most tests put event
// 0x101 in.
HostTimerInfo Timer(const char* start = "20:00", int minutes = 60, int svcNum = 0,
                    const char* name = "Film.rec", uint8_t tuner = TUNER_ANY,
                    uint8_t type = RESERVE_ONE_TIME) {
    return test::makeTimer(std::string("2026-01-10 ") + start, minutes, svcNum, name, tuner, type);
}

// Overrides the recording flag and service type of a timer; the Radio case uses 1,1 and the Play
// case 0,0.
HostTimerInfo Kind(HostTimerInfo t, uint8_t isRec, uint8_t svcType) {
    t.isRec = isRec;
    t.svcType = svcType;
    return t;
}

// Prefix of the line logged for each timer that the pass moves or resizes.
constexpr const char* kOutOfSync = "Timer out of sync with EPG ";

struct MoveCase {
    const char* what;
    std::vector<Event> one;
    HostTimerInfo timer;
    std::map<int, long long> settings;
    const char* start; // after the pass
    int minutes;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.what;
}

class TimerFollowsItsProgramme : public testing::TestWithParam<MoveCase> {};

// Waiting three minutes from 19:00 covers the first pass at 19:02:30 and no second one, checked by
// exactly one "finished" line.
TEST_P(TimerFollowsItsProgramme, AfterOnePass) {
    const MoveCase& c = GetParam();
    GuideRecorder r({.one = c.one}, {c.timer}, c.settings);
    r.h.wait("3m");
    EXPECT_EQ(r.start(0), c.start) << r.h.log();
    EXPECT_EQ(r.timer(0).duration, c.minutes);
    // A case counts as moved when its expected start or length differs from the timer's own;
    // MovedLater goes from 20:00 to 20:10, so one out-of-sync line, while TooEarly stays at 20:00
    // and logs none.
    const bool moved =
        std::string(c.start) != GuideRecorder::Clock(c.timer.startTime) || c.minutes != c.timer.duration;
    EXPECT_EQ(r.count(kOutOfSync), moved ? 1u : 0u) << r.h.log();
    EXPECT_EQ(r.count("Background processing Timers finished"), 1u);
}

// Setting 2 also lets the pass adjust weekly timers, as WeeklyWithOneTimeOnly and WeeklyWithAll
// differ only in this.
const std::map<int, long long> kAdjustAll = {{INI_AUTO_ADJUST, 2}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFollowsItsProgramme,
    testing::Values(
        MoveCase{"MovedLater", {{0x101, "20:10", 60}}, Timer(), {}, "20:10", 60},
        MoveCase{"MovedEarlierWithinAThird", {{0x101, "19:45", 60}}, Timer(), {}, "19:45", 60},
        MoveCase{"TooEarly", {{0x101, "19:30", 60}}, Timer(), {}, "20:00", 60},
        MoveCase{"LengthChanged", {{0x101, "20:00", 75}}, Timer(), {}, "20:00", 75},
        MoveCase{"EndsTooLate", {{0x101, "20:05", 90}}, Timer(), {}, "20:00", 60},
        MoveCase{"AlreadyInStep", {{0x101, "20:00", 60}}, Timer(), {}, "20:00", 60},
        MoveCase{
            "FirstQualifyingEvent", {{0x101, "20:05", 55}, {0x102, "20:10", 60}}, Timer(), {}, "20:05", 55},
        MoveCase{"StartsWithinTheGap", {{0x101, "20:10", 60}}, Timer(), {{INI_GAP, 61}}, "20:00", 60},
        MoveCase{"EventWithinTheGap", {{0x101, "19:50", 60}}, Timer(), {{INI_GAP, 50}}, "20:00", 60},
        MoveCase{"WeeklyWithOneTimeOnly",
                 {{0x101, "20:10", 60}},
                 Timer("20:00", 60, 0, "W.rec", TUNER_ANY, RESERVE_WEEKLY),
                 {},
                 "20:00",
                 60},
        MoveCase{"WeeklyWithAll",
                 {{0x101, "20:10", 60}},
                 Timer("20:00", 60, 0, "W.rec", TUNER_ANY, RESERVE_WEEKLY),
                 kAdjustAll,
                 "20:10",
                 60},
        MoveCase{"AdjustOff", {{0x101, "20:10", 60}}, Timer(), {{INI_AUTO_ADJUST, 0}}, "20:00", 60},
        MoveCase{"Radio", {{0x101, "20:10", 60}}, Kind(Timer(), 1, 1), kAdjustAll, "20:00", 60},
        MoveCase{"Play", {{0x101, "20:10", 60}}, Kind(Timer(), 0, 0), kAdjustAll, "20:00", 60},
        MoveCase{"AVInput",
                 {{0x101, "20:10", 60}},
                 Timer("20:00", 60, 0, "AV.rec", TUNER_AV_INPUT),
                 kAdjustAll,
                 "20:00",
                 60},
        MoveCase{"IntelligentRecord",
                 {{0x101, "20:10", 60}},
                 Timer("20:00", 60, 0, "Film.rec", TUNER_ANY, RESERVE_IR),
                 kAdjustAll,
                 "20:00",
                 60},
        MoveCase{"NoGuideForTheService", {{0x101, "20:10", 60}}, Timer("20:00", 60, 1), {}, "20:00", 60}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.what); });

// The expected line keeps the log's exact padding after the event name, so a change in column
// width fails here.
TEST(GuidePass, TheAdjustmentIsLoggedOnce) {
    GuideRecorder r({.one = {{0x101, "20:10", 60, "Evening Film"}}}, {Timer()});
    r.h.wait("3m");
    const auto lines = spine::LogLinesWith(r.h, kOutOfSync);
    ASSERT_EQ(lines.size(), 1u) << r.h.log();
    EXPECT_NE(lines[0].find("Timer out of sync with EPG  101 Evening Film                             "
                            "10/01/2026 20:00  60min --> 10/01/2026 20:10  60min"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(r.count("TimerModify(): Timer modified Film.rec return code 0."), 1u);
    // The moved timer is linked to its event again.
    EXPECT_EQ(r.eventId1(0), 0x101u);
}

// A recording under way is never pulled earlier, but may still be extended.
TEST(GuidePass, ARecordedServiceIsNotPulledEarlier) {
    // The first case's event starts 15 minutes earlier and is refused once; the second only
    // lengthens the programme to 90 minutes and is taken without a refusal.
    const struct {
        Event event;
        const char* start;
        int minutes;
        size_t refusals;
    } cases[] = {{{0x101, "19:45", 60}, "20:00", 60, 1}, {{0x101, "20:00", 90}, "20:00", 90, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.start);
        // Now.rec runs 19:00 to 19:30 on service 0, so at the 19:02:30 pass that service is being
        // recorded, which the slots check confirms.
        GuideRecorder r({.one = {c.event}}, {Timer("19:00", 30, 0, "Now.rec"), Timer()});
        r.h.wait("3m");
        const auto& slots = r.h.recorder().recordings.slots();
        ASSERT_TRUE(std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.active; }));
        EXPECT_EQ(r.start(1), c.start);
        EXPECT_EQ(r.timer(1).duration, c.minutes);
        EXPECT_EQ(r.count("Timer out of sync, but not changed since service is currently being recorded and "
                          "event start time is earlier than cuurent timer start time."),
                  c.refusals)
            << r.h.log();
    }
}

// The recording here is on service 1, so the service 0 timer moves 15 minutes earlier to 19:45, as
// in the MovedEarlierWithinAThird case.
TEST(GuidePass, AnEventOfAnotherServiceBeingRecordedDoesNotMatter) {
    GuideRecorder r({.one = {{0x101, "19:45", 60}}}, {Timer("19:00", 30, 1, "Now.rec"), Timer()});
    r.h.wait("3m");
    EXPECT_EQ(r.start(1), "19:45");
}

// Each name starts with one extra byte that the name fix drops; name + 1 is the repaired name. The
// 58-minute event differs from the 60-minute timer yet the timer keeps its length and start, with
// no out-of-sync line.
TEST(GuidePass, ABracketNameIsRepairedAndLinkedButNotMoved) {
    for (const char* name : {"\x05[Film.rec", "\x05"
                                              "Film[.rec"}) {
        SCOPED_TRACE(name + 1);
        GuideRecorder r({.one = {{0x101, "20:00", 58}}}, {Timer("20:00", 60, 0, name)}, {{INI_NAME_FIX, 1}});
        r.h.wait("3m");
        EXPECT_EQ(std::string(r.timer(0).fileName), name + 1);
        EXPECT_EQ(r.timer(0).duration, 60);
        EXPECT_EQ(r.eventId1(0), 0x101u);
        EXPECT_EQ(r.count(kOutOfSync), 0u);
    }
}

// While a firmware screen is open no pass runs even after four minutes; one minute after Exit the
// pass catches up and moves the timer.
TEST(GuidePass, NoPassWhileTheFirmwareShowsAScreen) {
    for (const char* screen : {"Menu", "Guide"}) {
        SCOPED_TRACE(screen);
        GuideRecorder r({.one = {{0x101, "20:10", 60}}}, {Timer()});
        r.h.key(screen);
        ASSERT_NE(r.h.state(), uint32_t(STATE_NORMAL));
        r.h.wait("4m");
        EXPECT_EQ(r.start(0), "20:00");
        EXPECT_EQ(r.count("Background processing Timers"), 0u);
        r.h.key("Exit");
        r.h.wait("1m");
        EXPECT_EQ(r.start(0), "20:10") << r.h.log();
    }
}

TEST(GuidePass, ARefusedMoveLeavesTheTimer) {
    // On the first tuner a timer ends at 19:50, so the recorder refuses a move to 19:45.
    GuideRecorder r({.one = {{0x101, "19:45", 60}}}, {Timer("19:30", 20, 1, "Blocker.rec", TUNER_1),
                                                      Timer("20:00", 60, 0, "Film.rec", TUNER_1)});
    // The refusal comes back from the modify call; the timer stays at 20:00 and the failure is
    // logged once.
    r.h.wait("3m");
    EXPECT_EQ(r.start(1), "20:00");
    EXPECT_EQ(r.count("TimerModify(): Timer modification failed on Film.rec error code"), 1u) << r.h.log();
}

// With no timers the pass is logged as started but only the cache file part reports finishing.
TEST(GuidePass, APassWithoutTimersIsNotReportedFinished) {
    GuideRecorder r({.one = {{0x101, "20:10", 60}}}, {});
    r.h.wait("3m");
    EXPECT_EQ(r.count("Background processing Timers"), 1u) << r.h.log();
    EXPECT_EQ(r.count("Background processing Timers finished"), 0u);
    EXPECT_EQ(r.count("Background processing cache files finished"), 1u);
}

// Background minutes 0 turns off the periodic pass; opening the list with Recall then runs the
// same adjustment once.
TEST(GuidePass, WithoutBackgroundProcessingTheListLoadAdjusts) {
    GuideRecorder r({.one = {{0x101, "20:10", 60}}}, {Timer()}, {{spine::INI_BACKGROUND_MINUTES, 0}});
    r.h.wait("3m");
    EXPECT_EQ(r.start(0), "20:00");
    r.h.key("Recall");
    EXPECT_EQ(r.start(0), "20:10");
    EXPECT_EQ(r.count(kOutOfSync), 1u);
}

// ---- The broadcaster moves the programme -----------------------------------------------------------

TEST(GuidePass, FollowsAnEventMovedByAScript) {
    // The first pass links the timer to 0x101 before the script moves that event to 20:15 for 50
    // minutes.
    GuideRecorder r({.one = {{0x101, "20:00", 60}}}, {Timer()});
    r.h.wait("3m");
    EXPECT_EQ(r.eventId1(0), 0x101u);
    const test::ScriptRun run = r.h.script("move-event One 0x101 '2026-01-10 20:15' 50\n");
    ASSERT_TRUE(run.ok) << run.message;
    // Ten minutes is the configured pass interval, so at least one more pass sees the moved event;
    // the link to 0x101 survives the move.
    r.h.wait("10m");
    EXPECT_EQ(r.start(0), "20:15");
    EXPECT_EQ(r.timer(0).duration, 50);
    EXPECT_EQ(r.eventId1(0), 0x101u);
}

TEST(GuidePass, FollowsAGuideChangeOfTheDescription) {
    Box box{.one = {{0x101, "20:00", 60}}};
    // The change applies at 19:05, after the first pass at 19:02:30, so the three-minute wait
    // still shows 20:00 and only a later pass moves the timer.
    box.guideChanges = json::array(
        {{{"at", "2026-01-10 19:05"}, {"service", "One"}, {"event", 0x101}, {"start", "2026-01-10 20:10"}}});
    GuideRecorder r(box, {Timer()});
    r.h.wait("3m");
    EXPECT_EQ(r.start(0), "20:00");
    r.h.wait("10m");
    EXPECT_EQ(r.start(0), "20:10") << r.h.log();
    EXPECT_EQ(r.timer(0).duration, 60);
}

// ---- The firmware's own timer records ----------------------------------------------------------------

struct FirmwareCase {
    // Firmware name and system id given to the simulator; checkLine is the expected start-up check
    // message, empty when it must be built from the table's check values.
    const char* firmware;
    uint32_t systemId;
    const char* checkLine;
    // Expected text after "Flash setting of timers is  ", with the two spaces as logged.
    const char* flashSetting;
    // System type the plug-in must log; 0 means the pass does not link timers to events.
    int systemType;
};

void PrintTo(const FirmwareCase& c, std::ostream* os) {
    *os << c.firmware;
}

class SystemTypeAtStartUp : public testing::TestWithParam<FirmwareCase> {};

TEST_P(SystemTypeAtStartUp, FromTheTimerTablesCheckValue) {
    const FirmwareCase& c = GetParam();
    GuideRecorder r({c.firmware, c.systemId, {{0x101, "20:00", 60}}}, {Timer()});
    std::string checkLine = c.checkLine;
    // The failure line prints CRC-16/ARC over the table start at two lengths, 14560 and 14000
    // bytes, next to the stored value, in four hex digits each.
    if (checkLine.empty()) {
        // Neither record size gives the stored check value.
        const sim::PackedTimerTable& table = r.h.recorder().firmware.timers();
        char text[160];
        std::snprintf(text, sizeof text,
                      "Flash Timer type CRC check: check has failed (CRCOld=%4.4x, CRCNew=%4.4x, "
                      "expected=%4.4x) - type = 0 and events disabled.",
                      sim::crc16Arc(table.base(), 70 * 208), sim::crc16Arc(table.base(), 70 * 200),
                      table.storedCheck());
        checkLine = text;
    }
    EXPECT_EQ(r.count(checkLine), 1u) << r.h.log();
    EXPECT_EQ(r.count(std::string("Flash setting of timers is  ") + c.flashSetting), 1u) << r.h.log();
    EXPECT_EQ(r.count("System Type: " + std::to_string(c.systemType)), 1u);
    r.h.wait("3m");
    // Linking follows the detected system type: types 5 and 6 link the timer to 0x101, type 0
    // leaves it 0 and logs the abandoned load.
    const bool linked = c.systemType != 0;
    // A firmware with record size 0 has no record to read, so the event id check is skipped for
    // it.
    if (r.h.recorder().firmware.timers().recordSize() > 0) {
        EXPECT_EQ(r.eventId1(0), linked ? 0x101u : 0u);
    }
    EXPECT_EQ(r.count("Load Event 0 abandoned - set flash timers not supported. Flash type: "),
              linked ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Firmwares, SystemTypeAtStartUp,
    testing::Values(
        FirmwareCase{"tmss", 22010, "Flash Timer type CRC check: seems to be a new version - type = 5",
                     "TRUE", 5},
        FirmwareCase{"tmst", 32026, "Flash Timer type CRC check: seems to be an old version - type = 6",
                     "TRUE", 6},
        FirmwareCase{"tmst200", 32030, "Flash Timer type CRC check: seems to be a new version - type = 5",
                     "TRUE", 5},
        FirmwareCase{"tmsc", 33021, "", "FALSE", 0},
        FirmwareCase{"unknown", 40001, "Checking Flash Type: Failed to resolve the _timer var", "FALSE", 0}),
    [](const testing::TestParamInfo<FirmwareCase>& info) { return std::string(info.param.firmware); });

// Each timer gets its guide event in both identifiers and its name flag, at the record size of
// the firmware it runs on.
TEST(FirmwareRecords, LoadEventLinksEveryTimer) {
    const struct {
        const char* firmware;
        uint32_t systemId;
    } cases[] = {{"tmss", 22010}, {"tmst", 32026}, {"tmst200", 32030}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        // Timer 0 matches 0x111 on service 0, timer 1 matches 0x222 on service 1, and timer 2 at
        // 22:00 on service 1 has no event.
        Box box{c.firmware, c.systemId, {{0x111, "20:00", 60}}, {{0x222, "21:00", 30}}};
        GuideRecorder r(box, {Timer(), Timer("21:00", 30, 1, "Late.rec"), Timer("22:00", 30, 1, "None.rec")});
        // The carried byte that chooses the name flag, set for the second timer.
        const_cast<uint8_t*>(r.record(1))[150] = 1;
        r.h.wait("3m");
        const struct {
            uint32_t event;
            uint8_t nameSet;
        } expected[] = {{0x111, 1}, {0x222, 2}, {0, 1}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.eventId1(i), expected[i].event);
            EXPECT_EQ(r.eventId2(i), expected[i].event);
            EXPECT_EQ(r.record(i)[fw::kTimerNameSet], expected[i].nameSet);
            EXPECT_EQ(r.record(i)[fw::kTimerEpgMarker], 0);
        }
        // Ids are logged in decimal: 0x111 is 273 and 0x222 is 546.
        EXPECT_EQ(r.count("Event ID from EPG is 273 Film - setting timer eventID to 273."), 1u) << r.h.log();
        EXPECT_EQ(r.count("Event ID for timer 1 Late.rec reset to 546 from Event Film"), 1u);
        EXPECT_EQ(r.count("No EPG match found for timer number 2 None.rec."), 1u);
        EXPECT_EQ(r.count("Timer 2 None.rec eventID not reset - no eventid found"), 1u);
        EXPECT_EQ(r.count("EPG icon for timer 0 Film.rec reset to 0"), 1u);
        // One name flag reset and one flash write per timer, three each.
        EXPECT_EQ(r.count("NameSet variable reset"), 3u);
        EXPECT_EQ(r.count("Flashing Timer"), 3u);
    }
}

TEST(FirmwareRecords, EventProcessingOffLeavesTheRecords) {
    // With event processing off the record keeps id 0 and the abandoned load is logged once.
    GuideRecorder r({.one = {{0x111, "20:00", 60}}}, {Timer()}, {{INI_PROCESS_EVENTS, 0}});
    r.h.wait("3m");
    EXPECT_EQ(r.eventId1(0), 0u);
    EXPECT_EQ(r.count("Load Event 0 abandoned - Event processing disabled. Flash type: "), 1u) << r.h.log();
}

TEST(FirmwareRecords, AModelUnknownToTheDataFileIsNeverTouched) {
    // The tmst firmware with system id 40001 is not in the data file, so neither linking nor the
    // end time repair touches its record.
    GuideRecorder r({"tmst", 40001, {{0x111, "20:00", 60}}}, {Timer()}, {{INI_FIX_END_TIME, 1}});
    uint8_t* record = const_cast<uint8_t*>(r.record(0));
    sim::bytes::put32(record + fw::kTimerEnd, 0);
    r.h.wait("3m");
    EXPECT_EQ(r.eventId1(0), 0u);
    EXPECT_EQ(sim::bytes::get32(record + fw::kTimerEnd), 0u);
    EXPECT_EQ(r.count("Fixing end time"), 0u);
}

TEST(FirmwareRecords, AnEndTimeIsRepaired) {
    // Timer 0 runs 23:30 to 00:30, over midnight; timer 1 on service 1 is the one left as it was.
    GuideRecorder r({.one = {}}, {Timer("23:30", 60), Timer("20:00", 30, 1)}, {{INI_FIX_END_TIME, 1}});
    uint8_t* record = const_cast<uint8_t*>(r.record(0));
    const uint32_t right = sim::bytes::get32(record + fw::kTimerEnd);
    ASSERT_EQ(GuideRecorder::Clock(right), "00:30");
    // Moving the stored end five back gives 00:25, a wrong value the pass must restore exactly.
    sim::bytes::put32(record + fw::kTimerEnd, right - 5);
    r.h.wait("3m");
    EXPECT_EQ(sim::bytes::get32(record + fw::kTimerEnd), right);
    // The message carries its own line end, so an empty line follows it.
    EXPECT_NE(r.h.log().find("Fixing end time for timer 0.\r\n\r\n"), std::string::npos) << r.h.log();
    EXPECT_EQ(r.count("Fixing end time for timer 1."), 0u);
    EXPECT_EQ(r.count("Processing end time for timer 1."), 1u);
}

} // namespace
