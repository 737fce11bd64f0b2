// Date and time formatting, checked against the C library's calendar and strftime.
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>
#include <time.h>

#include <string>

#include "config/config.h"
#include "edit/datetime.h"
#include "host/tap.h"
#include "support/time.h"

namespace {

// The C library's view of a moment given in universal time (the plug-in's packed times carry no zone).
struct tm civil(int year, int month, int day, int hour = 0, int minute = 0) {
    // The zeroed struct leaves the seconds and every unset field at 0, so the moment is exactly
    // the given minute.
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    time_t seconds = timegm(&t);
    // The timegm and gmtime_r round trip fills the weekday and day-of-year fields that strftime
    // needs for %a, and it brings any out-of-range field back into range.
    gmtime_r(&seconds, &t);
    return t;
}

std::string strftimeOf(const char* format, const struct tm& t) {
    char text[64];
    // Every format used here gives text far shorter than the 64-byte buffer.
    strftime(text, sizeof text, format, &t);
    return text;
}

uint16_t mjdOf(const struct tm& t) {
    struct tm copy = t;
    // Adding 40587 turns a Unix day count into a Modified Julian Day, because 1 January 1970 is
    // MJD 40587. For example, 2000-01-01 is Unix day 10957, which gives MJD 51544. The result is
    // then cut to the 16 bits that the packed form holds.
    return (uint16_t)(timegm(&copy) / 86400 + 40587);
}

PackedTime packedOf(const struct tm& t) {
    // Layout: the day number sits in the high 16 bits, the hour in bits 8 to 15 and the minute in
    // the low 8 bits. For example, 2000-01-01 12:30 packs as 51544<<16 | 12<<8 | 30.
    return (uint32_t)mjdOf(t) << 16 | (uint32_t)t.tm_hour << 8 | (uint32_t)t.tm_min;
}

// The strftime form of a date format's menu name: DD, MM, MMM and YY with their separators.
std::string strftimeFormatFor(const char* name) {
    std::string out;
    for (const char* p = name; *p != 0;) {
        // "MMM" is tested before "MM" so that a three-letter month is not read as "MM" followed by
        // a stray "M". For example, "DD-MMM-YY" becomes "%d-%b-%y".
        if (strncmp(p, "MMM", 3) == 0) {
            out += "%b";
            p += 3;
        } else if (strncmp(p, "DD", 2) == 0 || strncmp(p, "MM", 2) == 0 || strncmp(p, "YY", 2) == 0) {
            out += *p == 'D' ? "%d" : *p == 'M' ? "%m" : "%y";
            p += 2;
        } else {
            // Separators and any other characters are copied unchanged.
            out += *p++;
        }
    }
    return out;
}

class DateTimeTest : public ::testing::Test {
  protected:
    // dateFormat is shared state, so it is reset before and after each test so that no test sees
    // another test's format.
    void SetUp() override { tempConfig.dateFormat = 0; }
    void TearDown() override { tempConfig.dateFormat = 0; }
};

TEST_F(DateTimeTest, EveryDateFormatMatchesStrftime) {
    // The dates include a leap day, year ends and single-digit days and months, which exercise
    // zero padding and the month table.
    const struct tm dates[] = {civil(2009, 3, 5),  civil(2010, 12, 31), civil(2024, 2, 29),
                               civil(2000, 1, 1),  civil(2037, 7, 14),  civil(2015, 5, 9),
                               civil(2021, 8, 23), civil(2030, 10, 11), civil(2026, 11, 30)};
    for (int format = 0; format < 14; ++format) {
        const char* name = getDateFormatName(format);
        ASSERT_NE(name, nullptr);
        tempConfig.dateFormat = format;
        std::string pattern = strftimeFormatFor(name);
        for (const struct tm& date : dates) {
            char text[DATE_STRING_SIZE];
            // getDateString takes a 1-based month and the year as an offset from 2000, so 2009 is
            // passed as 9.
            getDateString(text, date.tm_mday, date.tm_mon + 1, date.tm_year + 1900 - 2000);
            EXPECT_EQ(text, strftimeOf(pattern.c_str(), date)) << name;
        }
        // The width probe is the format's widest text: every digit an 8 and the month "May".
        char probe[DATE_STRING_SIZE];
        getDateWidthString(probe);
        // 28 May 2088 gives a two-digit day, month and year. Its digits are all replaced below, so
        // only the month name "May" survives from the date itself.
        struct tm may = civil(2088, 5, 28);
        std::string expected = strftimeOf(pattern.c_str(), may);
        for (char& c : expected)
            c = isdigit((unsigned char)c) ? '8' : c;
        EXPECT_EQ(probe, expected) << name;
    }
}

TEST_F(DateTimeTest, FormatOutsideTheTableLeavesTheBufferAlone) {
    // Valid formats are 0 to 13, so -1, 14 and 99 all lie outside the table.
    for (int format : {-1, 14, 99}) {
        tempConfig.dateFormat = format;
        // The buffer is prefilled so that any write to it would show.
        char text[DATE_STRING_SIZE] = "untouched";
        getDateString(text, 5, 3, 9);
        EXPECT_STREQ(text, "untouched");
        getDateWidthString(text);
        EXPECT_STREQ(text, "untouched");
    }
}

TEST_F(DateTimeTest, BadMonthAndWeekdayShowTheBadText) {
    // Format 13 is the DD-MMM-YY form, as the first expectation shows.
    tempConfig.dateFormat = 13;
    char text[DATE_STRING_SIZE];
    getDateString(text, 5, 3, 9);
    EXPECT_STREQ(text, "05-Mar-09");
    // Months 0 and 13 fall outside 1 to 12 and produce "BAD" instead of a name.
    getDateString(text, 5, 0, 9);
    EXPECT_STREQ(text, "05-BAD-09");
    getDateString(text, 5, 13, 9);
    EXPECT_STREQ(text, "05-BAD-09");
    // Weekdays run 0 to 6 with 0 as Monday, so 7 is out of range.
    getWeekdayString(text, 7);
    EXPECT_STREQ(text, "BAD");
    getWeekdayString(text, 0x100); // only the low byte counts: Monday
    EXPECT_STREQ(text, "Mon");
}

TEST_F(DateTimeTest, TimeOfDayMatchesStrftimeInBothForms) {
    for (int hour = 0; hour < 24; ++hour)
        for (int minute : {0, 5, 30, 59}) {
            struct tm t = civil(2020, 1, 1, hour, minute);
            // strftime's %p gives upper-case AM and PM, but the plug-in writes them in lower case,
            // for example "07:05 pm".
            std::string twelve = strftimeOf("%I:%M %p", t);
            for (char& c : twelve)
                c = (char)tolower((unsigned char)c);
            char text[TIME_OF_DAY_SIZE];
            // The second argument chooses the form: 1 gives 12-hour time, 0 gives 24-hour time.
            getTimeString(text, 1, hour, minute);
            EXPECT_EQ(text, twelve);
            getTimeString(text, 0, hour, minute);
            EXPECT_EQ(text, strftimeOf("%H:%M", t));
            getAMPMString(text, hour);
            // Character 6 onward of "hh:mm am" is the "am" or "pm" alone.
            EXPECT_EQ(text, twelve.substr(6));
        }
}

// Every day the packed form can hold from 1900 on (its 16-bit day number ends on 22 April 2038).
TEST_F(DateTimeTest, PackedDatesAndWeekdaysMatchTheCalendar) {
    struct tm first = civil(1900, 1, 1, 13, 47);
    // The loop runs up to 0xFFFF, the highest day number a 16-bit field can hold. The time is
    // fixed at 13:47 for every day.
    for (uint32_t mjd = mjdOf(first); mjd <= 0xFFFF; ++mjd) {
        time_t seconds = ((time_t)mjd - 40587) * 86400 + 13 * 3600 + 47 * 60;
        struct tm t;
        gmtime_r(&seconds, &t);
        PackedTime packed = mjd << 16 | 13 << 8 | 47;
        char text[TIME_TO_STRING_SIZE];
        // ASSERT stops at the first wrong day instead of reporting thousands of failures.
        ASSERT_EQ(TimeToString(packed, text), strftimeOf("%d/%m/%Y %H:%M", t)) << mjd;
        uint16_t year;
        uint8_t month, day, weekday;
        TAP_ExtractMjd((uint16_t)mjd, &year, &month, &day, &weekday);
        char name[NAME_TEXT_SIZE];
        getWeekdayString(name, weekday);
        ASSERT_EQ(name, strftimeOf("%a", t)) << mjd;
        getMonthString(name, month);
        ASSERT_EQ(name, strftimeOf("%b", t)) << mjd;
        // Building the day number back from its parts must give the same number again.
        ASSERT_EQ(TAP_MakeMjd(year, month, day), mjd);
    }
}

TEST_F(DateTimeTest, EndTimesCrossMidnightMonthAndYearEnds) {
    struct Case {
        struct tm start;
        uint32_t duration;
    };
    const Case cases[] = {
        {civil(2014, 11, 13, 23, 30), 90},   {civil(2013, 12, 31, 23, 59), 1},
        {civil(2012, 2, 28, 22, 15), 180},   {civil(2011, 2, 28, 23, 0), 60},
        {civil(2020, 6, 30, 12, 0), 720},    {civil(2020, 1, 1, 0, 0), 0},
        {civil(2019, 12, 31, 20, 0), 65535}, {civil(2016, 3, 31, 23, 45), 65536 + 30},
    };
    for (const Case& c : cases) {
        struct tm start = c.start;
        // Only the low 16 bits of the duration count. So 65536 + 30 adds 30 minutes: 2016-03-31
        // 23:45 ends at 2016-04-01 00:15. In the same way, 65535 minutes from 2019-12-31 20:00
        // ends at 2020-02-15 08:15.
        time_t endSeconds = timegm(&start) + (time_t)(c.duration & 0xFFFF) * 60;
        struct tm end;
        gmtime_r(&endSeconds, &end);
        PackedTime result = createEndTime(packedOf(c.start), c.duration);
        EXPECT_EQ(result, packedOf(end)) << strftimeOf("%F %R", c.start) << " + " << c.duration;
        // createEndTime also leaves the end's hour and minute in the endHour and endMin globals.
        EXPECT_EQ(endHour, end.tm_hour);
        EXPECT_EQ(endMin, end.tm_min);
    }
}

TEST_F(DateTimeTest, SerialTimeCountsMinutesFromTheLastDayOf2010) {
    struct tm base = civil(2010, 12, 31);
    const struct tm moments[] = {civil(2010, 12, 31, 7, 9),  civil(2011, 1, 1, 0, 0),
                                 civil(2024, 2, 29, 23, 59), civil(2037, 12, 31, 12, 30),
                                 civil(2005, 6, 1, 10, 20),  civil(1999, 1, 1, 0, 1)};
    for (const struct tm& m : moments) {
        struct tm copy = m;
        time_t seconds = timegm(&copy) - timegm(&base);
        // On or after the base of 2010-12-31 00:00 the value is the minutes since the base, so
        // 2011-01-01 00:00 gives 1440. Before the base it is only the minutes of the day, so
        // 1999-01-01 00:01 gives 1.
        uint32_t expected = seconds >= 0 ? (uint32_t)(seconds / 60) : (uint32_t)(m.tm_hour * 60 + m.tm_min);
        EXPECT_EQ(SerialTime(packedOf(m)), expected) << strftimeOf("%F %R", m);
    }
}

// As the cases show, a letter is capitalised at the start and after a single starter character.
// After two starters in a row, such as ". " or " (" or two blanks, the letter stays lower case.
// High bytes change case as well.
TEST(SentenceCase, CapitalisesAfterTheWordStarters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"THE NEWS AT TEN", "The News At Ten"},
        {"WHO(NEW)", "Who(New)"},
        {"FILM/TV", "Film/Tv"},
        {"DOCTOR WHO (NEW)", "Doctor Who (new)"},
        {"N.Y.P.D. BLUE", "N.Y.P.D. blue"},
        {"TWO  SPACES", "Two  spaces"},
        {"\xE4LTERE \xD6STERREICH \xC5\xC4\xD6\xDC", "\xC4ltere \xD6sterreich \xC5\xE4\xF6\xFC"},
        {"a|b~c+d\"e", "A|B~C+D\"E"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char text[64];
        // Every input fits in the 64-byte buffer.
        strcpy(text, c.in);
        SentenceCase(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

} // namespace
