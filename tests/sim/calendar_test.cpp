// The recorder's calendar against the C library's, for every day from 1900 to 2100.
#include "calendar.h"
#include "host/tap.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Turns days since 1970-01-01 into a UTC date with gmtime_r; negative counts give dates before
// 1970.
struct tm utcDay(int64_t daysSince1970) {
    const time_t t = time_t(daysSince1970) * 86400;
    struct tm out {};
    gmtime_r(&t, &out);
    return out;
}

// MJD of 1970-01-01: a day count since 1970 plus this is that day's MJD.
constexpr int kMjdOf1970 = 40587;

TEST(Calendar, EveryDayFrom1900To2100MatchesTheCLibrary) {
    struct tm first {};
    first.tm_year = 0;
    first.tm_mday = 1;
    // tm_year 0 with day 1 is 1900-01-01, which timegm puts 25567 days before 1970.
    const int64_t from = int64_t(timegm(&first)) / 86400;
    struct tm last {};
    last.tm_year = 200;
    last.tm_mon = 11;
    last.tm_mday = 31;
    const int64_t to = int64_t(timegm(&last)) / 86400;
    for (int64_t day = from; day <= to; ++day) {
        const struct tm c = utcDay(day);
        const sim::Date date{c.tm_year + 1900, c.tm_mon + 1, c.tm_mday};
        const int mjd = int(day) + kMjdOf1970;
        ASSERT_EQ(sim::mjdFromDate(date), mjd) << date.year << "-" << date.month << "-" << date.day;
        const sim::Date back = sim::dateFromMjd(mjd);
        ASSERT_EQ(back.year, date.year);
        ASSERT_EQ(back.month, date.month);
        ASSERT_EQ(back.day, date.day);
        // The C library numbers Sunday 0, so adding 6 modulo 7 makes Monday 0 and Sunday 6.
        ASSERT_EQ(sim::weekdayFromMjd(mjd), (c.tm_wday + 6) % 7) << "Monday is 0";
        ASSERT_TRUE(sim::isValidDate(date));
    }
}

// The host's 16-bit day number covers 1900-01-01 to 2079-06-06; later dates give 0.
TEST(Calendar, HostDayNumbersMatchTheCLibraryWhereTheir16BitsReach) {
    // Runs from 1900-01-01, MJD -25567 + 40587 = 15020, to day 40000, MJD 80587, which is past the
    // 16-bit limit.
    for (int64_t day = -25567; day <= 40000; day += 1) {
        const struct tm c = utcDay(day);
        const int year = c.tm_year + 1900;
        const uint16_t mjd = TAP_MakeMjd(uint16_t(year), uint8_t(c.tm_mon + 1), uint8_t(c.tm_mday));
        const int64_t wide = day + kMjdOf1970;
        // 15020 + 0xFFFF = 80555 is the last MJD the host number reaches.
        if (wide > 15020 + 0xFFFF) {
            ASSERT_EQ(mjd, 0) << year;
            continue;
        }
        // The host number is the MJD cut to 16 bits: MJD 70000 gives 4464, which is below 15020
        // and so differs from every earlier date in range.
        ASSERT_EQ(mjd, uint16_t(wide)) << year << "-" << c.tm_mon + 1 << "-" << c.tm_mday;
        uint16_t y = 0;
        uint8_t m = 0, d = 0, wd = 0;
        ASSERT_TRUE(TAP_ExtractMjd(mjd, &y, &m, &d, &wd));
        ASSERT_EQ(y, year);
        ASSERT_EQ(m, c.tm_mon + 1);
        ASSERT_EQ(d, c.tm_mday);
        ASSERT_EQ(wd, (c.tm_wday + 6) % 7);
    }
}

// 1900 is not a leap year, being a century not divisible by 400; 2000 is.
TEST(Calendar, ImpossibleDatesHaveNoDayNumber) {
    struct Case {
        int year, month, day;
    };
    for (const Case c :
         {Case{2023, 2, 29}, {1900, 2, 29}, {2026, 13, 1}, {2026, 0, 10}, {2026, 4, 31}, {2026, 1, 0}})
        EXPECT_EQ(TAP_MakeMjd(uint16_t(c.year), uint8_t(c.month), uint8_t(c.day)), 0)
            << c.year << "-" << c.month << "-" << c.day;
    EXPECT_NE(TAP_MakeMjd(2000, 2, 29), 0);
}

// Seconds are optional; years outside 1900 to 2100, hour 24, minute 60, a bare date and trailing
// text are all refused.
TEST(Calendar, TimeTextIsReadStrictly) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-01-10 19:55:00", true}, {"2026-01-10 19:55", true},      {"1900-01-01 00:00:00", true},
        {"2100-12-31 23:59:59", true}, {"1800-01-01 00:00", false},     {"2101-01-01 00:00", false},
        {"2026-02-29 10:00", false},   {"2026-01-10 24:00", false},     {"2026-01-10 10:60", false},
        {"2026-01-10", false},         {"2026-01-10 10:00:00x", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::parseLocalTime(c.text).has_value(), c.valid) << c.text;
}

} // namespace
