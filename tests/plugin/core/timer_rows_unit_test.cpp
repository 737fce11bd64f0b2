// Name parts, the date marker, the guide-event tolerance and the bounds of the timer rows.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "core/timer_rows.h"
#include "files/remote_units.h"
#include "plugin/core/spine_setup.h"

namespace {

// The expected split of one name into the fields of timerFileName that DisassembleFileName fills.
struct NameCase {
    const char* name;
    const char* base;
    const char* extension;
    const char* marker;
};

// The marker is found only as " MMDD" with its leading space, right before the extension and after
// a non-empty base; "MMDD.rec", "News 1234.rec" and "News MMDDx.rec" keep it in the base.
const NameCase kNames[] = {
    {"News MMDD.rec", "News", ".rec", " MMDD"},
    {"News 1234.rec", "News 1234", ".rec", ""},
    {"The Big Match MMDD.mpg", "The Big Match", ".mpg", " MMDD"},
    {"MMDD.rec", "MMDD", ".rec", ""},
    {"News MMDDx.rec", "News MMDDx", ".rec", ""},
    {"News.rec", "News", ".rec", ""},
    {".rec", "", ".rec", ""},
    {"ab", "ab", "", ""},
    {"", "", "", ""},
};

TEST(DisassembleFileName, SplitsBaseExtensionAndMarker) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        // The returned pointer marks the end of the base within timerFileName.baseName, so its
        // offset equals the length of the base.
        char* end = DisassembleFileName(c.name);
        EXPECT_STREQ(timerFileName.baseName, c.base);
        EXPECT_STREQ(timerFileName.extension, c.extension);
        EXPECT_STREQ(timerFileName.fullName, c.name);
        EXPECT_EQ(end, timerFileName.baseName + strlen(c.base));
        EXPECT_STREQ(timerFileName.dateMarker, c.marker);
    }
}

// The fields stay bounded when the name has no terminator: the full name is cut to TIMER_NAME_SIZE
// - 1 characters and the base to four fewer.
TEST(DisassembleFileName, UnterminatedNameStaysInsideItsFields) {
    char name[TIMER_NAME_SIZE];
    memset(name, 'x', sizeof name); // no terminator at all
    DisassembleFileName(name);
    EXPECT_EQ(strlen(timerFileName.fullName), TIMER_NAME_SIZE - 1u);
    EXPECT_EQ(strlen(timerFileName.baseName), TIMER_NAME_SIZE - 5u);
}

struct MarkerCase {
    const char* name;
    int added;
    const char* result;
};

// " MMDD" goes in before the extension: digits or "MMDD" without a space do not count as a marker,
// and a name with no extension ("rec") gets nothing.
const MarkerCase kMarkers[] = {
    {"News.rec", 1, "News MMDD.rec"},
    {"News MMDD.rec", 0, "News MMDD.rec"},
    {"MMDD.rec", 0, "MMDD.rec"},
    {"News 0612.rec", 1, "News 0612 MMDD.rec"},
    {"NewsMMDD.rec", 1, "NewsMMDD MMDD.rec"},
    {".rec", 1, " MMDD.rec"},
    {"rec", 0, "rec"},
};

TEST(FilenameAppendDate, AddsTheMarkerOnceBeforeTheExtension) {
    for (const MarkerCase& c : kMarkers) {
        SCOPED_TRACE(c.name);
        char name[TIMER_NAME_SIZE] = {};
        strcpy(name, c.name);
        EXPECT_EQ(FilenameAppendDate(name), c.added);
        EXPECT_STREQ(name, c.result);
        // A second load never adds it again, and the list shows the name without it.
        EXPECT_EQ(FilenameAppendDate(name), 0);
        EXPECT_STREQ(name, c.result);
        if (c.added) {
            DisassembleFileName(name);
            // Every case that gains a marker ends in ".rec", so removing four characters leaves
            // the old base.
            std::string stem(c.name, strlen(c.name) - 4);
            EXPECT_EQ(std::string(timerFileName.baseName), stem);
            EXPECT_STREQ(timerFileName.dateMarker, " MMDD");
        }
    }
}

// Inserting " MMDD" adds 5 characters and needs room for the terminator. At TIMER_NAME_SIZE - 6,
// the sum length + 5 is TIMER_NAME_SIZE - 1, which fits; at TIMER_NAME_SIZE - 5 it reaches
// TIMER_NAME_SIZE and is refused.
TEST(FilenameAppendDate, LeavesANameWithoutRoomAlone) {
    for (size_t length : {TIMER_NAME_SIZE - 6u, TIMER_NAME_SIZE - 5u, TIMER_NAME_SIZE - 1u}) {
        char name[TIMER_NAME_SIZE] = {};
        // length - 4 copies of 'a' followed by ".rec" make strlen(name) equal to length.
        memset(name, 'a', length - 4);
        strcpy(name + length - 4, ".rec");
        std::string before = name;
        int added = FilenameAppendDate(name);
        EXPECT_EQ(added, length + 5 < TIMER_NAME_SIZE ? 1 : 0) << length;
        EXPECT_LT(strlen(name), static_cast<size_t>(TIMER_NAME_SIZE));
        if (!added) {
            EXPECT_EQ(before, name);
        }
    }
}

// pcSafeChanged and sbsChanged are the expected return values of makePCSafe and makeSBSFix for
// this nameFix and reservation type.
struct RepairCase {
    int nameFix;
    uint8_t reservationType;
    const char* name;
    int pcSafeChanged;
    int sbsChanged;
    const char* result;
};

// With nameFix 1 only the SBS fix acts; with 2 the PC-safe repair also acts, and it removes the
// control byte first. Reservation type 5 and nameFix 0 leave every name untouched.
const RepairCase kRepairs[] = {
    {1, 0, "\x05News.rec", 0, 1, "News.rec"},
    {1, 0, "\xc4rger.rec", 0, 1, "rger.rec"},
    {2, 0, "\xc4rger.rec", 0, 1, "rger.rec"},
    {2, 0, "\x05News.rec", 1, 0, "News.rec"}, // the control byte is not PC-safe either
    {2, 0, "Who: Why?.rec", 1, 0, "Who Why.rec"},
    {1, 0, "Who: Why?.rec", 0, 0, "Who: Why?.rec"},
    {2, 0, "Plain name.rec", 0, 0, "Plain name.rec"},
    {2, 5, "\x05Who: Why?.rec", 0, 0, "\x05Who: Why?.rec"},
    {1, 5, "\xc4rger.rec", 0, 0, "\xc4rger.rec"},
    {0, 0, "\x05Who?.rec", 0, 0, "\x05Who?.rec"},
};

TEST(NameRepairs, RemoveOnlyTheBadBytes) {
    // config is global, so its settings are saved here and restored after the loop for the other
    // tests.
    ConfigSettings saved = config;
    for (const RepairCase& c : kRepairs) {
        SCOPED_TRACE(c.name);
        config.nameFix = c.nameFix;
        HostTimerInfo info = {};
        info.reservationType = c.reservationType;
        strcpy(info.fileName, c.name);
        // The calls run in this order because the row with nameFix 2 and "\x05News.rec" expects
        // the PC-safe pass to have removed the byte before the SBS fix looks for it.
        EXPECT_EQ(makePCSafe(&info), c.pcSafeChanged);
        EXPECT_EQ(makeSBSFix(&info), c.sbsChanged);
        EXPECT_STREQ(info.fileName, c.result);
    }
    config = saved;
}

// Serial minutes of a 60- and a 180-minute timer starting at minute 10000, seen long before.
struct ToleranceCase {
    uint32_t duration;
    int startOffset; // event start relative to the timer's start
    int endOffset;   // event end relative to the timer's end
    int matches;
};

// Each pair puts an offset on the last accepted value and then one beyond it; for example, a
// 60-minute timer accepts an event starting 20 minutes early but not 21.
const ToleranceCase kTolerance[] = {
    {60, -20, 0, 1},   {60, -21, 0, 0},   {60, 0, 30, 1},   {60, 0, 31, 0},  {60, 10, -40, 1},
    {60, 10, -41, 0},  {180, -30, 0, 1},  {180, -31, 0, 0}, {180, 0, 40, 1}, {180, 0, 41, 0},
    {180, 0, -150, 1}, {180, 0, -151, 0}, {2, 0, 10, 1},    {2, 0, 11, 0},
};

TEST(GuideDescription, EventToleranceIsAThirdOfTheDurationAtMostThirtyMinutes) {
    const uint32_t start = 10000;
    for (const ToleranceCase& c : kTolerance) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.startOffset << " " << c.endOffset);
        uint32_t s = start + c.startOffset;
        uint32_t e = start + c.duration + c.endOffset;
        // The third argument is 0, earlier than any event start, so only the tolerance decides the
        // match.
        EXPECT_EQ(eventMatchesTimer(s, e, 0, start, c.duration), c.matches);
    }
}

TEST(GuideDescription, EventsThatAlreadyStartedAreNotOffered) {
    // An event that starts at 10000 is refused once the third argument is 10001, but accepted at
    // 10000.
    EXPECT_EQ(eventMatchesTimer(10000, 10060, 10001, 10000, 60), 0);
    EXPECT_EQ(eventMatchesTimer(10000, 10060, 10000, 10000, 60), 1);
}

TEST(CursorCorrection, MovesToTheLastRowWhenTheTableShrinks) {
    struct {
        int count, line, page, linesPerPage, wantLine, wantPage;
    } cases[] = {
        {12, 15, 1, 10, 12, 1}, {9, 15, 1, 10, 9, 0},   {0, 3, 0, 10, 0, 0},
        {20, 15, 1, 10, 15, 1}, {21, 25, 1, 20, 21, 1},
    };
    for (const auto& c : cases) {
        resShowNumberOfResults = c.count;
        resShowChosenLine = c.line;
        resShowPage = c.page;
        resCorrectCursor(c.linesPerPage);
        EXPECT_EQ(resShowChosenLine, c.wantLine);
        EXPECT_EQ(resShowPage, c.wantPage);
    }
    // The cursor globals are shared, so they are reset for later tests.
    resShowNumberOfResults = resShowChosenLine = resShowPage = 0;
}

} // namespace

namespace {

TEST(ResultTable, HoldsNinetyEightResults) {
    // A row index is available only below RESULT_ROWS_MAX.
    EXPECT_EQ(resultRowAvailable(0), 1);
    EXPECT_EQ(resultRowAvailable(RESULT_ROWS_MAX - 1), 1);
    EXPECT_EQ(resultRowAvailable(RESULT_ROWS_MAX), 0);
    EXPECT_EQ(resultRowAvailable(RESULT_ROWS_MAX + 5), 0);
}

} // namespace

namespace {

// The row table open on a recorder with a few timers, as the list holds it, with logging on.
class RowTable : public testing::Test {
  protected:
    // Logging is on so that the "Timer list full" line reaches the log; the three timers get the
    // names Timer 1.rec to Timer 3.rec.
    RowTable() : h(Options()) {
        saved = config;
        config.loggingOn = 1;
        config.backgroundProcessMinutes = 2;
        for (const char* start : {"2026-01-12 20:00", "2026-01-13 20:00", "2026-01-14 20:00"}) {
            names.push_back("Timer " + std::to_string(names.size() + 1) + ".rec");
            EXPECT_EQ(h.addTimer(test::makeTimer(start, 60, 1, names.back())), 0);
        }
        rows.assign(RESULT_ROW_COUNT, TimerResultRow{});
        // The global table points into this fixture's vector, so the destructor clears the pointer
        // before the vector is destroyed.
        resShowResults = rows.data();
    }
    ~RowTable() override {
        resShowResults = nullptr;
        resShowNumberOfResults = resShowChosenLine = resShowPage = 0;
        remVisible = 0;
        config = saved;
    }

    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        // No plug-in is loaded; the row functions are called directly against the harness
        // recorder.
        options.plugin.clear();
        options.timers = false;
        return options;
    }

    std::vector<std::string> loadedNames() const {
        std::vector<std::string> out;
        // Results occupy rows 1 to resShowNumberOfResults.
        for (int row = 1; row <= resShowNumberOfResults; row++) {
            out.emplace_back(resShowResults[row].timerInfo.fileName);
        }
        return out;
    }

    test::PluginHarness h;
    ConfigSettings saved;
    std::vector<std::string> names;
    std::vector<TimerResultRow> rows;
};

// The recorder holds at most 70 timers; remote units add theirs after them, so rows beyond the
// recorder's are filled directly here.
TEST_F(RowTable, StopsAtNinetyEightRowsAndSaysSoOncePerLoad) {
    const std::string full = "Timer list full: only 98 timers are shown.";
    // A marker value that has to survive every load, to show that the edit slot is never written
    // as a result.
    rows[EDIT_SLOT_ROW].timerIndex = 12345;
    resLoadTimers();
    ASSERT_EQ(resShowNumberOfResults, 3);
    for (int result = resShowNumberOfResults; result < RESULT_ROW_COUNT; result++) {
        // The call for result r fills row r + 1, so only calls with r below RESULT_ROWS_MAX
        // succeed.
        EXPECT_EQ(loadTimerToResults(1, result), result < RESULT_ROWS_MAX ? 1 : 0) << result;
    }
    // The last successful call, with r = RESULT_ROWS_MAX - 1, wrote timer index 1, which is the
    // second timer, into row RESULT_ROWS_MAX.
    EXPECT_STREQ(rows[RESULT_ROWS_MAX].timerInfo.fileName, "Timer 2.rec");
    EXPECT_EQ(rows[EDIT_SLOT_ROW].timerIndex, 12345); // the edit slot is never a result
    EXPECT_EQ(spine::LogLinesWith(h, full).size(), 1u) << h.log();

    resLoadTimers(); // a new load may say it again
    // resLoadTimers lets the full message be logged again, so one refused row logs it a second
    // time.
    EXPECT_EQ(loadTimerToResults(0, RESULT_ROWS_MAX), 0);
    EXPECT_EQ(spine::LogLinesWith(h, full).size(), 2u) << h.log();
}

TEST_F(RowTable, OneRemoteUnitsViewLeavesThisRecordersTimersOut) {
    struct {
        int showRemoteUnits;
        int view;
        bool local;
    } cases[] = {
        {1, 0, true}, {1, 1, true}, {1, 2, false}, {1, 3, false}, {1, 4, false},
        {0, 0, true}, {0, 2, true}, {0, 4, true}, // a view left from before remote units were switched off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "remote units " << c.showRemoteUnits << " view " << c.view);
        config.showRemoteUnits = c.showRemoteUnits;
        remVisible = c.view;
        resLoadTimers();
        EXPECT_EQ(loadedNames(), c.local ? names : std::vector<std::string>{});
    }
}

} // namespace
