// Other recorders' text timer files read at start: the two formats, services found by name and
// LCN, repeating timers rolled past the current time, the limits and bad input. What was read is
// seen in the unit's cache file and the log.
#include <gtest/gtest.h>

#include "demo.h"
#include "description.h"
#include "remote_units_setup.h"

namespace {

using units::Line;
using units::Packed;
using units::TvLine;
using units::Units;

// The demo recorder with "Tenby Comedy" (LCN 11, TV service 9) renamed "Tenby", so that two TV
// services (7 with LCN 10, then 9) share the name.
test::HarnessOptions TwoTenbys() {
    // The demo description is edited as JSON before it is parsed, so the harness starts with the
    // renamed service already in place.
    nlohmann::json demo = sim::demoDescription();
    for (nlohmann::json& service : demo["services"]) {
        if (service["name"] == "Tenby Comedy") {
            service["name"] = "Tenby";
        }
    }
    // Starts from the standard remote-unit options and replaces only the description.
    test::HarnessOptions o = Units::Options();
    o.description = sim::parseDescription(demo, "two Tenbys");
    return o;
}

std::string TenbyLine(const std::string& lcn) {
    // The columns are, in order: number, mode, tuner, type, LCN, service name, frequency, date
    // (DD/MM/YYYY), time, duration (HH:MM) and file name. Only the LCN differs between tests.
    return Line(1, "Rec", "4", "TV", lcn, "Tenby", "One time", "12/01/2026", "20:00", "01:00", "Tenby.rec");
}

TEST(TextTimerFile, OwnFormatMatchesServicesByNameAndLcn) {
    Units u(TwoTenbys());
    // kOwnHeader makes the file read in its own format, where the LCN column decides between the
    // two Tenbys.
    u.put("unitb.txt", units::kOwnHeader + TenbyLine("10"));
    u.start();
    EXPECT_EQ(u.logged("Timers import file [unitb.txt] recognised as Mervane format."), 1u) << u.h.log();
    // The unit's cache file is read back as records: 12/01/2026 becomes 2026-01-12, and 01:00
    // becomes 60 minutes.
    const std::vector<HostTimerInfo> cache = u.cache();
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].svcNum, 7); // LCN 10, not the later Tenby
    EXPECT_EQ(cache[0].startTime, Packed("2026-01-12 20:00"));
    EXPECT_EQ(cache[0].duration, 60);
    EXPECT_EQ(cache[0].isRec, 1);
    // The tuner column "4" is read as any tuner.
    EXPECT_EQ(cache[0].tuner, TUNER_ANY);
    EXPECT_STREQ(cache[0].fileName, "Tenby.rec");
}

TEST(TextTimerFile, PbkFormatTakesTheMapsLcnOrElseTheLastSameNamedService) {
    struct {
        const char* what;
        const char* map; // null: no map
        int svcNum;
    } cases[] = {
        {"no map: the later of the two", nullptr, 9},
        {"a map naming LCN 10", "10\tTenby\r\n", 7},
        {"a map without the name", "1\tNorthmoor One\r\n", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh harness, so a map written in one case cannot reach the next.
        Units u(TwoTenbys());
        // LCN 99 matches no service, so only the name or the map can decide.
        u.put("unitb.txt", units::kPbkHeader + TenbyLine("99"));
        // The map pairs an LCN with a name. A map with no Tenby line leaves the
        // last-same-named-service rule in force.
        if (c.map) {
            u.put("unitb.map", c.map);
        }
        u.start();
        EXPECT_EQ(u.logged("Timers import file [unitb.txt] recognised as PBK format."), 1u) << u.h.log();
        const std::vector<HostTimerInfo> cache = u.cache();
        ASSERT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache[0].svcNum, c.svcNum);
    }
}

TEST(TextTimerFile, RadioTimersAreFoundAmongRadioServices) {
    Units u;
    // The service is looked up by type and number, and its LCN and name are copied into the line,
    // so the match rests on the recorder's own values.
    const sim::Service* radio = u.h.recorder().channels.find(1, 2);
    ASSERT_NE(radio, nullptr);
    u.put("unitb.txt",
          units::kOwnHeader + Line(1, "Rec", "4", "Radio", std::to_string(radio->lcn), radio->name, "Weekly",
                                   "13/01/2026", "08:00", "02:00", "Wave.rec"));
    u.start();
    const std::vector<HostTimerInfo> cache = u.cache();
    ASSERT_EQ(cache.size(), 1u);
    // The Radio type column gives svcType 1, and the search among radio services gives service 2.
    EXPECT_EQ(cache[0].svcType, 1);
    EXPECT_EQ(cache[0].svcNum, 2);
    EXPECT_EQ(cache[0].reservationType, RESERVE_WEEKLY);
}

// The expected values put the clock on 2026-01-10, between 19:00 and 20:00, because a 20:00 start
// that day is still ahead and a 19:00 one has begun. Weekly from 13/12/2025 adds four weeks to
// reach the 10th. 09/01/2026 is a Friday, so Weekday jumps to Monday the 12th. 04/01/2026 is a
// Sunday, so Every Weekend steps to Saturday the 10th, or on to Sunday the 11th once 19:00 has
// passed.
TEST(TextTimerFile, PastStartsRollToTheirNextShowingOrExpire) {
    struct {
        const char* frequency;
        const char* date;
        const char* time;
        const char* expected; // empty: expired
    } cases[] = {
        {"Weekly", "13/12/2025", "20:00", "2026-01-10 20:00"},        // four whole weeks, today still ahead
        {"Weekly", "13/12/2025", "19:00", "2026-01-17 19:00"},        // today's has begun: next week
        {"One time", "09/01/2026", "20:00", ""},                      // expired
        {"Onetime", "12/01/2026", "20:00", "2026-01-12 20:00"},       // ahead: untouched
        {"Weekday", "09/01/2026", "20:00", "2026-01-12 20:00"},       // Friday to Monday
        {"Every Weekend", "04/01/2026", "20:00", "2026-01-10 20:00"}, // Sunday to Saturday
        {"Every Weekend", "04/01/2026", "19:00", "2026-01-11 19:00"}, // ... and on to Sunday
        {"Everyday", "01/01/2026", "19:00", "2026-01-11 19:00"},
        {"Intelligent Record", "09/01/2026", "20:00", "2026-01-09 20:00"}, // never rolled at load
    };
    // All nine timers go into one file, numbered from 1 in table order, so the expired One time
    // case is timer 3.
    std::string text = units::kOwnHeader;
    int n = 1;
    for (const auto& c : cases) {
        // The file name carries the frequency, date and time, so each case has a distinct name
        // that keys the results map.
        text += TvLine(n++, c.frequency, c.date, c.time,
                       std::string(c.frequency) + " " + c.date + " " + c.time + ".rec");
    }
    Units u;
    u.put("unitb.txt", text);
    u.start();
    std::map<std::string, uint32_t> starts;
    // Start times are keyed by file name, so each result is found without relying on the order of
    // the cache.
    for (const HostTimerInfo& timer : u.cache()) {
        starts[timer.fileName] = timer.startTime;
    }
    for (const auto& c : cases) {
        const std::string name = std::string(c.frequency) + " " + c.date + " " + c.time + ".rec";
        SCOPED_TRACE(name);
        // An empty expected string marks a timer that must be absent from the cache.
        if (*c.expected == '\0') {
            EXPECT_EQ(starts.count(name), 0u);
        } else {
            EXPECT_EQ(starts[name], Packed(c.expected));
        }
    }
    EXPECT_EQ(u.logged("Skipping expired timer 3."), 1u) << u.h.log();
}

TEST(TextTimerFile, TheFortyFirstTimerIsSkipped) {
    std::string text = units::kOwnHeader;
    for (int n = 1; n <= 41; n++) {
        text += TvLine(n, "One time", "12/01/2026", "20:00", "Timer " + std::to_string(n) + ".rec");
    }
    Units u;
    u.put("unitb.txt", text);
    u.start();
    EXPECT_EQ(u.logged("Skipping timer 41, too many timers."), 1u) << u.h.log();
    EXPECT_EQ(u.logged("Loading line 40 into index 39 for remote unit '0'."), 1u);
    // The 42 lines read are the header plus 41 timer lines, even though only 40 are imported.
    EXPECT_EQ(u.logged("Read 42 lines and imported 40 timers from text file [unitb.txt]."), 1u);
    EXPECT_EQ(u.cache().size(), 40u);
}

TEST(TextTimerFile, AnAvCompositeTimerIsCachedWithTunerByte42) {
    Units u;
    // Tuner AV, with CV or RGB in the LCN column and AV as the service name, describes an AV-input
    // timer rather than a broadcast service.
    u.put("unitb.txt", units::kOwnHeader +
                           Line(1, "Rec", "AV", "TV", "CV", "AV", "One time", "12/01/2026", "18:30", "01:30",
                                "Tapes.rec") +
                           Line(2, "Rec", "AV", "TV", "RGB", "AV", "One time", "13/01/2026", "18:30", "01:30",
                                "Console.rec"));
    u.start();
    const std::string bytes = u.file("unitb.cache");
    // 288 bytes is two 144-byte records. Byte 1 of each record holds the compared value: 42 for CV
    // and 44 for RGB.
    ASSERT_EQ(bytes.size(), 288u);
    EXPECT_EQ(uint8_t(bytes[1]), 42);
    EXPECT_EQ(uint8_t(bytes[144 + 1]), 44);
    EXPECT_EQ(units::Records(bytes)[0].svcNum, 0);
}

// Bad input: each file is loaded where it makes sense and logged where it does not.
TEST(TextTimerFile, BadInputIsBoundedAndLogged) {
    const std::string good = TvLine(1, "One time", "12/01/2026", "20:00", "Good.rec");
    // In the first two cases the header is cut to five columns and ended by CR or LF, and the good
    // line's CR LF is replaced to match; this still counts as the own format. The garbage bytes
    // are given an explicit length of 22, so the zero byte and "junk" after it are kept, and that
    // file reads as the other format. A 204-character name loads cut to 127. A 304-character name
    // is first cut to 255 as a column. Inserting 1100 x's before the line end pushes the line past
    // 1023.
    struct {
        const char* what;
        std::string text;
        size_t timers;
        std::string logLine; // empty: none expected
    } cases[] = {
        {"CR only, then mixed",
         "Timer\tMode\tTuner\tType\tLCN\r" + std::string(good).replace(good.size() - 2, 2, "\r") +
             TvLine(2, "Weekly", "13/01/2026", "20:00", "Second.rec"),
         2, "recognised as Mervane format"},
        {"LF only", "Timer\tMode\tTuner\tType\tLCN\n" + std::string(good).replace(good.size() - 2, 2, "\n"),
         1, "recognised as Mervane format"},
        {"empty lines and runs of tabs",
         std::string(units::kOwnHeader) + "\r\n\r\n\n" +
             "1\t\tRec\t4\t\t\tTV\t1\tNorthmoor One\tOne time\t12/01/2026\t20:00\t"
             "01:00\tTabs.rec\r\n",
         1, "Loading line 1 into index 0"},
        {"letters in the date", units::kOwnHeader + TvLine(1, "One time", "1x/01/2026", "20:00", "Bad.rec"),
         0, "Skipping timer 1, bad date or time [1x/01/2026 20:00]."},
        {"a day that does not exist",
         units::kOwnHeader + TvLine(1, "One time", "31/02/2026", "20:00", "Bad.rec"), 0,
         "Skipping timer 1, bad date or time [31/02/2026 20:00]."},
        {"hour 25", units::kOwnHeader + TvLine(1, "One time", "12/01/2026", "25:00", "Bad.rec"), 0,
         "bad date or time"},
        {"letters in the duration",
         units::kOwnHeader + Line(1, "Rec", "4", "TV", "1", "Northmoor One", "One time", "12/01/2026",
                                  "20:00", "1h:30", "Bad.rec"),
         0, "Skipping timer 1, bad duration [1h:30]."},
        {"a line without columns", units::kOwnHeader + std::string("just text\r\n") + good, 1,
         "Skipping timer 1, bad date or time"},
        {"binary garbage",
         std::string("\x01\x02\xff\xfe\t\x80\x81\r\n\x7f\t\t\t\t\t\xc3\x28\x00junk", 22) + good, 0,
         "recognised as PBK format"},
        {"a file name longer than the record's",
         units::kOwnHeader + TvLine(1, "One time", "12/01/2026", "20:00", std::string(200, 'n') + ".rec"), 1,
         "Timer 1: file name cut to 127 characters."},
        {"a column over 255 characters",
         units::kOwnHeader + TvLine(1, "One time", "12/01/2026", "20:00", std::string(300, 'n') + ".rec"), 1,
         "Line 1 of [unitb.txt]: 1 column(s) longer than 255 characters cut."},
        {"a line over 1023 characters",
         units::kOwnHeader + std::string(good).insert(good.size() - 2, 1100, 'x'), 1,
         "Line 1 of [unitb.txt] is longer than 1023 characters: the rest is ignored."},
    };
    // Each case runs in a fresh harness. It checks the timer count, that the one log line appears
    // exactly once, and that the harness is still running after start.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Units u;
        u.put("unitb.txt", c.text);
        u.start();
        EXPECT_EQ(u.cache().size(), c.timers) << u.h.log();
        EXPECT_EQ(u.logged(c.logLine), 1u) << u.h.log();
        EXPECT_TRUE(u.h.running());
    }
}

TEST(TextTimerFile, OnlyFiftyLinesAndEightKilobytesAreRead) {
    // 60 timer lines plus the header make 61 lines. Only 50 are read, 49 of them timers, and the
    // 40-timer limit then leaves 40.
    std::string lines = units::kOwnHeader;
    for (int n = 1; n <= 60; n++) {
        lines += TvLine(n, "One time", "12/01/2026", "20:00", "T.rec");
    }
    // 9000 empty lines push the second timer past byte 8192, so only First.rec loads.
    std::string big = units::kOwnHeader + TvLine(1, "One time", "12/01/2026", "20:00", "First.rec") +
                      std::string(9000, '\n') + TvLine(2, "One time", "12/01/2026", "21:00", "Beyond.rec");
    struct {
        const char* what;
        std::string text;
        const char* logLine;
        size_t timers;
    } cases[] = {
        {"61 lines", lines, "Text timer file [unitb.txt] holds 61 lines: only the first 50 are read.", 40},
        {"over 8192 bytes", big, "only the first 8192 are read.", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Units u;
        u.put("unitb.txt", c.text);
        u.start();
        EXPECT_EQ(u.logged(c.logLine), 1u) << u.h.log();
        EXPECT_EQ(u.cache().size(), c.timers);
    }
}

} // namespace
