// Packed-time arithmetic and the daylight-saving rules, checked against the C library's calendar
// and the system's time-zone database.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <string>

#include "plugin/support/calendar_reference.h"
#include "support/dst.h"
#include "support/time.h"

namespace {

using namespace calendar_reference;

// The time-zone database's local time for a universal time, by zone name.
class Zone {
  public:
    explicit Zone(const char* name) {
        const char* old = getenv("TZ");
        saved_ = old != nullptr ? old : "";
        hadTZ_ = old != nullptr;
        setenv("TZ", name, 1);
        tzset();
    }
    ~Zone() {
        if (hadTZ_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Local clock time of a universal time, as a packed time.
    PackedTime local(time_t utc) const {
        struct tm t;
        localtime_r(&utc, &t);
        return packedOf(utc + t.tm_gmtoff);
    }

  private:
    std::string saved_;
    bool hadTZ_;
};

TEST(AddTime, MovesByAnyNumberOfMinutes) {
    const time_t bases[] = {utcSeconds(2014, 11, 13, 23, 30), utcSeconds(2013, 12, 31, 23, 59),
                            utcSeconds(2012, 3, 1, 0, 10),    utcSeconds(2024, 1, 1, 0, 0),
                            utcSeconds(2011, 2, 28, 12, 45),  utcSeconds(2030, 10, 31, 0, 0)};
    const int deltas[] = {0,     1,    -1,    30,    -30,   45,     59,     -59,
                          60,    -60,  61,    -61,   1439,  -1439,  1440,   -1440,
                          -1441, 2881, -3000, -4321, 10000, -10000, 525600, -527040};
    for (time_t base : bases)
        for (int delta : deltas)
            EXPECT_EQ(show(AddTime(packedOf(base), delta)), show(packedOf(base + delta * 60)))
                << show(packedOf(base)) << " " << delta;
}

TEST(TimeDiff, IsTheSignedDistanceInMinutes) {
    const time_t moments[] = {utcSeconds(2014, 11, 13, 23, 30), utcSeconds(2014, 11, 14, 0, 15),
                              utcSeconds(2013, 12, 31, 23, 59), utcSeconds(2014, 1, 1, 0, 0),
                              utcSeconds(2012, 2, 29, 6, 0),    utcSeconds(2012, 3, 1, 5, 59)};
    for (time_t a : moments)
        for (time_t b : moments)
            EXPECT_EQ(TimeDiff(packedOf(a), packedOf(b)), (b - a) / 60)
                << show(packedOf(a)) << " " << show(packedOf(b));
}

// The nth (5 = last) weekday of a month, found by walking the month's days in the C library.
PackedTime nthWeekdayByCalendar(int year, int month, int ordinal, int weekday, int hour, int minute) {
    time_t found = 0;
    int seen = 0;
    for (int day = 1; day <= 31; ++day) {
        time_t s = utcSeconds(year, month, day, hour, minute);
        struct tm t;
        gmtime_r(&s, &t);
        if (t.tm_mon != month - 1)
            break;
        if ((t.tm_wday + 6) % 7 == weekday && seen < ordinal) {
            found = s;
            ++seen;
        }
    }
    return packedOf(found);
}

TEST(DaylightSaving, NthWeekdayOfEveryMonth) {
    for (int year = 1990; year <= 2037; year += 3)
        for (uint8_t month = 1; month <= 12; ++month)
            for (uint8_t ordinal = 1; ordinal <= 5; ++ordinal)
                for (uint8_t weekday = 0; weekday <= 6; ++weekday) {
                    DSTRuleSpec rule = {ordinal, weekday, month, 2, 30};
                    ASSERT_EQ(show(DST_GetNextTransition(year, &rule)),
                              show(nthWeekdayByCalendar(year, month, ordinal, weekday, 2, 30)))
                        << year << "-" << (int)month << " #" << (int)ordinal << " day " << (int)weekday;
                }
}

TEST(DaylightSaving, RuleTextsAreReadAndClamped) {
    const struct {
        const char* text;
        int ok;
        DSTRuleSpec rule;
    } cases[] = {
        {"5,6,3,02:00", 1, {5, 6, 3, 2, 0}},
        {"1,6,10,02:00", 1, {1, 6, 10, 2, 0}},
        {"9,9,99,02:30", 1, {5, 6, 12, 2, 30}},
        {"0,0,0,99:99", 1, {1, 0, 1, 23, 59}},
        {"garbage", 0, {}},
        {"1,2,3", 0, {}},
        {"", 0, {}},
        {"1,6,10,02:00 and more", 0, {}},
        {"1,6,10,02:00,1,6,10,02:00,1,6,10", 0, {}},
    };
    for (const auto& c : cases) {
        DSTRuleSpec rule = {};
        ASSERT_EQ(DST_ProcessRule(c.text, &rule), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(rule.ordinal, c.rule.ordinal) << c.text;
        EXPECT_EQ(rule.weekday, c.rule.weekday) << c.text;
        EXPECT_EQ(rule.month, c.rule.month) << c.text;
        EXPECT_EQ(rule.hour, c.rule.hour) << c.text;
        EXPECT_EQ(rule.minute, c.rule.minute) << c.text;
    }
}

// Every quarter hour from two days before to two days after each change.
template <typename Check>
void aroundTransitions(int firstYear, int lastYear, int month1, int month2, Check check) {
    for (int year = firstYear; year <= lastYear; ++year)
        for (int month : {month1, month2})
            for (int day = 1; day <= 31; ++day) {
                time_t first = utcSeconds(year, month, day);
                struct tm t;
                gmtime_r(&first, &t);
                if (t.tm_mon != month - 1)
                    break;
                for (int minute = 0; minute < 1440; minute += 15)
                    check(first + minute * 60);
            }
}

// The European rule against the zones that follow it, for the zone offsets the firmware reports.
TEST(DaylightSaving, EuropeanRuleMatchesTheZoneDatabase) {
    const struct {
        const char* zone;
        int16_t offset;
    } zones[] = {{"Europe/Berlin", 60}, {"Europe/London", 0}, {"Europe/Helsinki", 120}};
    for (const auto& z : zones) {
        Zone zone(z.zone);
        aroundTransitions(2001, 2037, 3, 10, [&](time_t utc) {
            PackedTime u = packedOf(utc);
            PackedTime start, end;
            DST_GetTransitions_Europe(&start, &end, u);
            PackedTime local = AddTime(u, z.offset + (DST_InForce(u, start, end) ? 60 : 0));
            ASSERT_EQ(show(local), show(zone.local(utc))) << z.zone << " at " << show(u) << " UTC";
        });
    }
}

// Whole conversions in both directions with the European rule and the zone offset the plug-in
// uses when the firmware's settings cannot be read (60 minutes).
TEST(DaylightSaving, BerlinConversionsBothWays) {
    Zone zone("Europe/Berlin");
    DST_Reset();
    DSTRule = DST_RULE_EUROPE;
    aroundTransitions(2008, 2030, 3, 10, [&](time_t utc) {
        PackedTime u = packedOf(utc);
        int16_t offset = 0;
        PackedTime local = UTC2LocalTime(u, &offset);
        ASSERT_EQ(show(local), show(zone.local(utc))) << show(u);
        ASSERT_EQ(offset, (secondsOf(local) - utc) / 60);
        // Of two equal clock times in the autumn hour, the later is taken.
        time_t expected = zone.local(utc + 3600) == local ? utc + 3600 : utc;
        ASSERT_EQ(show(LocalTime2UTC(local, nullptr)), show(packedOf(expected))) << show(local);
    });
    DST_Reset();
}

// A southern manual rule, as a user would write it for Sydney: summer time from the first Sunday
// of October at 02:00 to the first Sunday of April at 03:00. The transitions are the next ones
// after now; now is set some days before each change.
TEST(DaylightSaving, SydneyManualRuleMatchesTheZoneDatabase) {
    Zone zone("Australia/Sydney");
    for (int year = 2009; year <= 2036; ++year)
        for (int month : {4, 10}) {
            time_t now = utcSeconds(year, month, 1) - 5 * 86400;
            PackedTime start, end;
            DST_ManualTransitions("1,6,10,02:00", "1,6,4,03:00", 600, zone.local(now), &start, &end);
            for (time_t utc = now; utc < now + 20 * 86400; utc += 900) {
                PackedTime u = packedOf(utc);
                PackedTime local = AddTime(u, 600 + (DST_InForce(u, start, end) ? 60 : 0));
                ASSERT_EQ(show(local), show(zone.local(utc)))
                    << show(u) << " UTC, now " << show(packedOf(now));
            }
        }
}

TEST(DaylightSaving, SouthernSummerIsDaylightSaving) {
    DSTRuleSpec start = {1, 6, 10, 2, 0}, end = {1, 6, 4, 3, 0};
    PackedTime january = packedOf(utcSeconds(2015, 1, 15, 12));
    PackedTime s = DST_CalcTransition(&start, january), e = DST_CalcTransition(&end, january);
    EXPECT_TRUE(DST_InForce(january, s, e));
    PackedTime july = packedOf(utcSeconds(2015, 7, 15, 12));
    EXPECT_FALSE(DST_InForce(july, DST_CalcTransition(&start, july), DST_CalcTransition(&end, july)));
}

TEST(FirmwareTimeSettings, DecodesOffsetAndMode) {
    const uint8_t summer[8] = {0x78, 0x00, 1, 2, 3, 4, 0x07, 0x80};
    FirmwareTimeInfo info;
    ASSERT_EQ(FlashTimeDecode(summer, &info), 1);
    EXPECT_EQ(info.utcOffset, 120);
    EXPECT_EQ(info.dstMode, 3);
    EXPECT_EQ(info.modeWord, 0x8007);
    EXPECT_EQ(info.carried[3], 4);
    const uint8_t west[8] = {0xD4, 0xFE, 0, 0, 0, 0, 0x00, 0x00}; // -300: five hours behind
    ASSERT_EQ(FlashTimeDecode(west, &info), 1);
    EXPECT_EQ(info.utcOffset, -300);
    EXPECT_EQ(info.dstMode, 0);
    EXPECT_EQ(FlashTimeDecode(nullptr, &info), 0);
}

} // namespace
