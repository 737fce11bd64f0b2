// Time-zone settings from the firmware and the daylight-saving rule chosen by "DST.ini", on a
// simulated recorder, checked against the system's time-zone database.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "config/config.h"
#include "core/log.h"
#include "demo.h"
#include "description.h"
#include "plugin/support/calendar_reference.h"
#include "support/dst.h"
#include "support/encodings/utf8.h"
#include "support/plugin_harness.h"
#include "support/report.h"
#include "support/time.h"

namespace fs = std::filesystem;

namespace {

using namespace calendar_reference;

// Local clock time of a universal time in a zone of the system's database.
PackedTime zoneLocal(const char* zone, time_t utc) {
    // Keeps the caller's TZ so it can be restored after the lookup. An unset TZ is kept as an
    // empty string, and an empty value is put back as unset rather than set to an empty string.
    std::string old = getenv("TZ") != nullptr ? getenv("TZ") : "";
    setenv("TZ", zone, 1);
    // tzset must follow setenv, or localtime_r may still use the zone that was loaded before.
    tzset();
    struct tm t;
    // localtime_r fills tm_gmtoff with the zone's whole offset in seconds, summer time included.
    localtime_r(&utc, &t);
    if (old.empty())
        unsetenv("TZ");
    else
        setenv("TZ", old.c_str(), 1);
    // Reloads the restored zone, so later local-time calls in the test process are not left on the
    // looked-up zone.
    tzset();
    // Packs universal seconds plus the offset, which gives the wall clock time. For example,
    // Berlin in summer adds 7200, so 18:00 UTC comes out as 20:00.
    return packedOf(utc + t.tm_gmtoff);
}

// Each start() builds a new simulated recorder, so one test can run several cases in turn.
class TimeZoneTest : public ::testing::Test {
  protected:
    // zoneMinutes goes into the recorder's description and time sets its clock. A non-null dstIni
    // is written as DST.ini, and firmware replaces the description's firmware name. With
    // firmwareLoaded false the firmware is never loaded, so its time settings cannot be read.
    void start(int zoneMinutes, const std::string& time, const char* dstIni, const char* firmware = nullptr,
               bool firmwareLoaded = true) {
        sim::RecorderDescription description = sim::parseDescription(sim::demoDescription(), "demo");
        description.timeZoneMinutes = zoneMinutes;
        if (firmware != nullptr)
            description.firmware = firmware;
        test::HarnessOptions options;
        options.plugin = "";
        options.timers = false;
        options.time = time;
        options.description = description;
        // The previous harness has its firmware unloaded before the new one replaces it.
        stop();
        harness_ = std::make_unique<test::PluginHarness>(options);
        std::string error;
        if (firmwareLoaded) {
            ASSERT_TRUE(harness_->recorder().firmware.load(error)) << error; // as when a plug-in starts
        }
        if (dstIni != nullptr)
            std::ofstream(harness_->diskDir() / "ProgramFiles/Settings/DST.ini", std::ios::binary) << dstIni;
        // Logging is on and sent to the log file, so tests can search harness_->log() for the
        // plug-in's messages.
        config.loggingOn = 1;
        ReportTo(WriteLog);
        CreateSettingsFolder(); // the log's folder, as at start-up
        // Clears the remembered daylight-saving state after DST.ini is in place. The tests then
        // convert a time before they read DSTRule.
        DST_Reset();
    }
    void TearDown() override {
        // Resets the remembered rule and drops the recorder, so neither carries into the next
        // test.
        DST_Reset();
        stop();
    }
    void stop() {
        if (harness_ != nullptr)
            harness_->recorder().firmware.unload();
        harness_.reset();
    }
    std::unique_ptr<test::PluginHarness> harness_;
};

TEST_F(TimeZoneTest, FirmwareSettingsGiveTheZone) {
    start(60, "2026-01-10 19:55:00", nullptr);
    int16_t offset = 0;
    int daylight = -1;
    // 1 means the firmware's time settings were read. daylight starts at -1 so the test can see
    // that the call wrote 0.
    ASSERT_EQ(GetCurrentTimeZone(&offset, &daylight), 1);
    EXPECT_EQ(offset, 60);
    EXPECT_EQ(daylight, 0);
    PackedTime utc = packedOf(utcSeconds(2026, 1, 10, 18));
    int16_t total = 0;
    // With no DST.ini the firmware rule applies. Zone 60 without daylight turns 18:00 UTC into
    // 19:00, with a total offset of 60.
    EXPECT_EQ(show(UTC2LocalTime(utc, &total)), "2026-01-10 19:00");
    EXPECT_EQ(DSTRule, DST_RULE_FIRMWARE);
    EXPECT_EQ(total, 60);
    EXPECT_EQ(show(LocalTime2UTC(packedOf(utcSeconds(2026, 1, 10, 19)), nullptr)), "2026-01-10 18:00");
}

// Summer settings of the firmware: the zone without daylight saving, the daylight flag, and local
// times from the firmware's own conversion, across midnight and the month or year end.
TEST_F(TimeZoneTest, FirmwareConversionWithDaylightSaving) {
    const struct {
        const char* zone;
        int zoneMinutes;
        // Each start is placed so that the next 12 hours cross a local midnight at a month or year
        // end. For example, Sydney at 06:00 UTC on 31 December is 17:00 local, and the year turns
        // at 13:00 UTC.
        time_t from; // universal time, within the zone's summer
    } cases[] = {
        {"Europe/Berlin", 60, utcSeconds(2026, 6, 30, 18)},
        {"Europe/Helsinki", 120, utcSeconds(2027, 8, 31, 19)},
        {"Australia/Sydney", 600, utcSeconds(2026, 12, 31, 6)},
    };
    for (const auto& c : cases) {
        start(c.zoneMinutes, "2026-01-10 19:55:00", nullptr);
        // Sets the daylight flag. The reported zone stays at the bare offset, and the conversions
        // below add 60 minutes on top of it.
        harness_->recorder().firmware.setTimeZone(c.zoneMinutes, true);
        int16_t zone = 0;
        int daylight = 0;
        ASSERT_EQ(GetCurrentTimeZone(&zone, &daylight), 1);
        EXPECT_EQ(zone, c.zoneMinutes) << c.zone;
        EXPECT_EQ(daylight, 1) << c.zone;
        // Checks every 900 seconds for 12 hours, which is 48 steps per zone.
        for (time_t utc = c.from; utc < c.from + 12 * 3600; utc += 900) {
            int16_t total = 0;
            PackedTime local = UTC2LocalTime(packedOf(utc), &total);
            ASSERT_EQ(show(local), show(zoneLocal(c.zone, utc)))
                << c.zone << " " << show(packedOf(utc)) << " UTC";
            // In summer the total is the zone plus 60, for example 660 for Sydney.
            ASSERT_EQ(total, c.zoneMinutes + 60);
            ASSERT_EQ(show(LocalTime2UTC(local, &total)), show(packedOf(utc))) << c.zone;
            ASSERT_EQ(total, c.zoneMinutes + 60);
        }
        EXPECT_EQ(DSTRule, DST_RULE_FIRMWARE);
    }
}

// A firmware without its time settings: the zone is taken as 60 minutes without daylight saving,
// in both directions, also where Berlin would be on summer time.
TEST_F(TimeZoneTest, UnreadableSettingsMeanSixtyMinutes) {
    // The description says 600, but the firmware is not loaded, so the code must fall back.
    start(600, "2026-07-10 19:55:00", nullptr, nullptr, false);
    int16_t zone = 0;
    int daylight = 0;
    EXPECT_EQ(GetCurrentTimeZone(&zone, &daylight), 0);
    EXPECT_EQ(ZoneOffset(), 60);
    for (time_t utc :
         {utcSeconds(2026, 1, 10, 23, 30), utcSeconds(2026, 7, 10, 12), utcSeconds(2026, 12, 31, 23)}) {
        int16_t total = 0;
        PackedTime local = UTC2LocalTime(packedOf(utc), &total);
        // Etc/GMT-1 is UTC+1 all year; the database inverts the sign in these names. The three
        // times cross a midnight, fall in the middle of July, and cross the year end.
        EXPECT_EQ(show(local), show(zoneLocal("Etc/GMT-1", utc)));
        EXPECT_EQ(total, 60);
        EXPECT_EQ(show(LocalTime2UTC(local, &total)), show(packedOf(utc)));
        EXPECT_EQ(total, 60);
    }
    EXPECT_EQ(DSTRule, DST_RULE_FIRMWARE);
}

// The key is matched with any letter case, with or without a [DST] section. An unknown value or an
// empty file leaves the firmware rule in place.
TEST_F(TimeZoneTest, RuleChoiceFromTheFile) {
    const struct {
        const char* ini;
        int rule;
    } cases[] = {
        {"DefaultRule=Europe\r\n", DST_RULE_EUROPE},
        {"[DST]\r\ndefaultrule=MANUAL\r\n", DST_RULE_MANUAL},
        {"DefaultRule=martian\r\n", DST_RULE_FIRMWARE},
        {"", DST_RULE_FIRMWARE},
    };
    for (const auto& c : cases) {
        start(60, "2026-01-10 19:55:00", c.ini);
        UTC2LocalTime(packedOf(utcSeconds(2026, 1, 10, 12)), nullptr);
        EXPECT_EQ(DSTRule, c.rule) << c.ini;
    }
    // No DST.ini at all also gives the firmware rule.
    start(60, "2026-01-10 19:55:00", nullptr);
    UTC2LocalTime(packedOf(utcSeconds(2026, 1, 10, 12)), nullptr);
    EXPECT_EQ(DSTRule, DST_RULE_FIRMWARE);
}

// The southern rule as a Sydney user writes it, for every quarter hour around both changes of
// several years; the clock is set some days before each change.
TEST_F(TimeZoneTest, SydneyManualRuleFromTheFile) {
    const char* ini = "DefaultRule=manual\r\nDSTStartRule=1,6,10,02:00\r\nDSTEndRule=1,6,4,03:00\r\n";
    for (int year : {2016, 2021, 2026, 2030})
        for (int month : {4, 10}) {
            // Starts three days before the 1st in universal time, so the 12-day window covers the
            // start of April or October.
            time_t from = utcSeconds(year, month, 1) - 3 * 86400;
            // The clock is set to Sydney's local time at that moment, with ":00" added for the
            // seconds.
            std::string now = show(zoneLocal("Australia/Sydney", from)) + ":00";
            start(600, now, ini);
            for (time_t utc = from; utc < from + 12 * 86400; utc += 900) {
                int16_t offset = 0;
                PackedTime local = UTC2LocalTime(packedOf(utc), &offset);
                ASSERT_EQ(show(local), show(zoneLocal("Australia/Sydney", utc)))
                    << show(packedOf(utc)) << " UTC";
                // At the April change a local hour occurs twice. When the same local time also
                // occurs an hour later in UTC, the later (standard-time) moment is expected. For
                // example, 02:30 on 5 April 2026 occurs at 15:30 and 16:30 UTC, and 16:30 is
                // expected.
                ASSERT_EQ(
                    show(LocalTime2UTC(local, nullptr)),
                    show(packedOf(zoneLocal("Australia/Sydney", utc + 3600) == local ? utc + 3600 : utc)));
            }
            EXPECT_EQ(DSTRule, DST_RULE_MANUAL);
        }
}

// The first conversion stores the transitions. After DST.ini is deleted, 1 December 00:00 UTC
// still converts with +11 hours to 11:00, and DSTStartUTCsaved stays set.
TEST_F(TimeZoneTest, RememberedTransitionsOutliveTheFile) {
    start(600, "2026-09-20 12:00:00",
          "DefaultRule=manual\r\nDSTStartRule=1,6,10,02:00\r\nDSTEndRule=1,6,4,03:00\r\n");
    PackedTime summer = packedOf(utcSeconds(2026, 12, 1, 0));
    EXPECT_EQ(show(UTC2LocalTime(summer, nullptr)), "2026-12-01 11:00");
    fs::remove(harness_->diskDir() / "ProgramFiles/Settings/DST.ini");
    EXPECT_EQ(show(UTC2LocalTime(summer, nullptr)), "2026-12-01 11:00");
    EXPECT_NE(DSTStartUTCsaved, 0u);
}

TEST_F(TimeZoneTest, GarbageRulesAreLoggedAndIgnored) {
    start(600, "2026-09-20 12:00:00",
          "DefaultRule=manual\r\nDSTStartRule=banana\r\nDSTEndRule=1,6,4,03:00\r\n");
    // With an unreadable start rule no summer time is applied, so only the 600-minute zone is
    // added: 10:00.
    EXPECT_EQ(show(UTC2LocalTime(packedOf(utcSeconds(2026, 12, 1, 0)), nullptr)), "2026-12-01 10:00");
    EXPECT_NE(harness_->log().find("DST.ini: start rule 'banana' is not understood"), std::string::npos);
    start(600, "2026-09-20 12:00:00",
          "DefaultRule=manual\r\nDSTStartRule=9,99,99,99:99\r\nDSTEndRule=1,6,4,03:00\r\n");
    // Clamped to the last Sunday of December at 23:59: summer time from then on.
    EXPECT_EQ(show(UTC2LocalTime(packedOf(utcSeconds(2026, 12, 1, 0)), nullptr)), "2026-12-01 10:00");
    // On 2 January 2027 the clamped start has passed, so the offset is 660 minutes: 11:00.
    EXPECT_EQ(show(UTC2LocalTime(packedOf(utcSeconds(2027, 1, 2, 0)), nullptr)), "2027-01-02 11:00");
}

TEST_F(TimeZoneTest, EncodingLogLines) {
    start(60, "2026-01-10 19:55:00", nullptr);
    char out[64];
    // The literal is split so that "\xC6a" is not read as one longer hex escape. The log shows
    // that the C6 byte and the following "a" are dropped together.
    StrToUTF8("x\xC6"
              "ay",
              out, sizeof out, 0);
    EXPECT_STREQ(out, "xy");
    EXPECT_NE(harness_->log().find("StrToUTF8: ISO6937 diacritical char c6 61 has been ignored"),
              std::string::npos);
    // The UTF-8 bytes form U+20AC, which has no ISO form, so the character is dropped and logged
    // as 0x20ac.
    StrToISO("Euro \xE2\x82\xAC", out);
    EXPECT_STREQ(out, "Euro ");
    EXPECT_NE(harness_->log().find("StrToISO: character 0x20ac ignored"), std::string::npos);
}

TEST_F(TimeZoneTest, UTF8FileNamesFollowTheFirmware) {
    // Only the firmware name differs between the two starts; "+utf8" makes isUTFToppy() return 1.
    start(60, "2026-01-10 19:55:00", nullptr, "tmss");
    EXPECT_EQ(isUTFToppy(), 0);
    start(60, "2026-01-10 19:55:00", nullptr, "tmss+utf8");
    EXPECT_EQ(isUTFToppy(), 1);
}

} // namespace
