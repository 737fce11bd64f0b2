// Splitting text timer files, reading their date columns, and rolling starts forward, the last
// compared with the C library's calendar.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "files/text_timer.h"
#include "files/text_timer_lines.h"
#include "plugin/core/spine_setup.h"

namespace {

// The split is given this copy's writable buffer, and the lines it finds are copied into strings
// before the copy goes out of scope.
std::vector<std::string> LinesOf(std::string text) {
    TextLines lines;
    splitTextLines(text.data(), &lines);
    return {lines.line, lines.line + lines.count};
}

TEST(TextTimerLines, SplitsAtEveryLineEndAndSkipsEmptyLines) {
    using V = std::vector<std::string>;
    EXPECT_EQ(LinesOf("a\r\nb\r\n"), (V{"a", "b"}));
    // CR, LF and CR LF each end a line. Empty lines between them are dropped, and a last line with
    // no line end is kept.
    EXPECT_EQ(LinesOf("a\rb\nc\r\n\r\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(LinesOf("\n\n\r"), V{});
    // The explicit length of 6 keeps the zero byte, which ends the text, so "c" is never reached.
    EXPECT_EQ(LinesOf(std::string("a\nb\0c\n", 6)), (V{"a", "b"})); // the text ends at a zero byte
}

TEST(TextTimerLines, KeepsFiftyLinesOfAtMost1023Characters) {
    std::string text;
    for (int i = 0; i < 60; i++) {
        text += std::string(i == 3 ? 2000 : 5, char('A' + i % 26)) + "\r\n";
    }
    TextLines lines;
    splitTextLines(text.data(), &lines);
    EXPECT_EQ(lines.count, 50);
    // count is the number of lines kept and total the number seen: 60 seen, 50 kept.
    EXPECT_EQ(lines.total, 60);
    // The long line is cut to 1023 characters and marked in cut[3]. The next line starts cleanly
    // after the cut.
    EXPECT_EQ(std::string(lines.line[3]), std::string(1023, 'D'));
    EXPECT_EQ(lines.cut[3], 1);
    EXPECT_EQ(std::string(lines.line[4]), "EEEEE");
    EXPECT_EQ(lines.cut[4], 0);
}

TEST(TextTimerLines, RunsOfTabsSeparateOneColumn) {
    // A leading tab, and each run of tabs, makes a single boundary. The 300-character column is
    // cut to 255 and counted in cut.
    std::string line = "\t1\t\tRec\t\t\t" + std::string(300, 'x') + "\tz";
    for (int i = 0; i < 30; i++) {
        line += "\tc";
    }
    TextColumns columns;
    splitTextColumns(line.data(), &columns);
    // Only 20 columns are kept: 1, Rec, the x's, z and 16 of the 30 c's.
    EXPECT_EQ(columns.count, 20);
    EXPECT_STREQ(textColumn(columns, 1), "1");
    EXPECT_STREQ(textColumn(columns, 2), "Rec");
    EXPECT_EQ(std::string(textColumn(columns, 3)), std::string(255, 'x'));
    EXPECT_EQ(columns.cut, 1);
    EXPECT_STREQ(textColumn(columns, 4), "z");
    // Columns are numbered from 1. Asking for one past the last gives an empty string.
    EXPECT_STREQ(textColumn(columns, 21), "");
}

// Each text goes to the readers chosen per field: 1 expects success, -1 expects failure, and 0
// skips that reader. Dates are checked by position, so "12-01-2026x" passes but "1/1/2026" fails.
// 24:00 is not a time of day but is 1440 minutes as a duration, and 99:59 gives 99 × 60 + 59 =
// 5999.
TEST(TextTimerLines, DatesTimesAndDurationsByPosition) {
    struct {
        const char* text;
        int date; // 1 when a date, -1 when not
        int time;
        int duration; // minutes, -1 when not
    } cases[] = {
        {"12/01/2026", 1, 0, 0},  {"12-01-2026x", 1, 0, 0}, {"1/1/2026", -1, 0, 0}, {"32/01/2026", -1, 0, 0},
        {"12/13/2026", -1, 0, 0}, {"ab/01/2026", -1, 0, 0}, {"20:05", 0, 1, 1205},  {"23:59", 0, 1, 1439},
        {"24:00", 0, -1, 1440},   {"12:60", 0, -1, -1},     {"1:30", 0, -1, -1},    {"99:59", 0, -1, 5999},
        {"0x:30", 0, -1, -1},     {"", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t year;
        uint8_t month, day, hour, minute;
        uint16_t minutes = 0;
        if (c.date != 0) {
            EXPECT_EQ(readTextDate(c.text, &year, &month, &day), c.date == 1);
        }
        if (c.time != 0) {
            EXPECT_EQ(readTextTime(c.text, &hour, &minute), c.time == 1);
        }
        // The duration reader runs on the time cases and on the empty text, which every reader
        // refuses.
        if (c.date == 0 || *c.text == '\0') {
            EXPECT_EQ(readTextDuration(c.text, &minutes), c.duration >= 0);
            if (c.duration >= 0) {
                EXPECT_EQ(minutes, c.duration);
            }
        }
    }
}

TEST(TextTimerFrequency, WordsGiveReservationTypes) {
    EXPECT_EQ(returnPBKfreq("One time"), RESERVE_ONE_TIME);
    EXPECT_EQ(returnPBKfreq("Onetime"), RESERVE_ONE_TIME);
    EXPECT_EQ(returnPBKfreq("Everyday"), RESERVE_EVERY_DAY);
    EXPECT_EQ(returnPBKfreq("Every Weekend"), RESERVE_EVERY_WEEKEND);
    EXPECT_EQ(returnPBKfreq("Weekly"), RESERVE_WEEKLY);
    EXPECT_EQ(returnPBKfreq("Weekday"), RESERVE_WEEKDAY);
    EXPECT_EQ(returnPBKfreq("Intelligent Record"), RESERVE_IR);
    // Matching is exact, so a word in another case, or an empty word, falls back to one time.
    EXPECT_EQ(returnPBKfreq("weekly"), RESERVE_ONE_TIME);
    EXPECT_EQ(returnPBKfreq(""), RESERVE_ONE_TIME);
}

// Packed time of a UTC calendar time from the C library: MJD of the Unix epoch is 40587.
uint32_t PackedOf(time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The day number goes in the top 16 bits and the hour and minute in the low bytes, so time 0
    // gives 40587 << 16.
    return uint32_t(t / 86400 + 40587) << 16 | uint32_t(tm.tm_hour) << 8 | uint32_t(tm.tm_min);
}

// The next showing by the C library's calendar (tm_wday: 0 Sunday .. 5 Friday).
uint32_t ExpectedRoll(int type, time_t start, time_t now) {
    while (start < now) {
        std::tm tm{};
        gmtime_r(&start, &tm);
        // Every Weekend goes from Sunday to Saturday (6 days) and from Saturday to Sunday (1).
        // Weekday goes from Friday to Monday (3) and otherwise one day. Any other type gives 0, so
        // a past start returns 0.
        int days = type == RESERVE_EVERY_DAY       ? 1
                   : type == RESERVE_WEEKLY        ? 7
                   : type == RESERVE_EVERY_WEEKEND ? (tm.tm_wday == 0 ? 6 : 1)
                   : type == RESERVE_WEEKDAY       ? (tm.tm_wday == 5 ? 3 : 1)
                                                   : 0;
        if (days == 0) {
            return 0;
        }
        start += days * 86400;
    }
    return PackedOf(start);
}

TEST(TextTimerRoll, MatchesTheCLibraryCalendar) {
    test::HarnessOptions options;
    options.time = "2026-03-01 19:55:00";
    test::PluginHarness h(spine::Unloaded(options));
    std::tm nowTm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean 2026 and March.
    nowTm.tm_year = 126;
    nowTm.tm_mon = 2;
    nowTm.tm_mday = 1;
    nowTm.tm_hour = 19;
    nowTm.tm_min = 55;
    const time_t now = timegm(&nowTm);
    // The harness clock must agree with timegm before any roll is compared.
    ASSERT_EQ(nnow(), PackedOf(now));
    for (int type = RESERVE_ONE_TIME; type <= RESERVE_WEEKDAY; type++) {
        // Starts run from 400 days before now to 3 days after, in steps of 46200 seconds (12 h 50
        // min). The time of day therefore drifts, so starts before, at and after 19:55 are all
        // tried.
        for (time_t start = now - 400 * 86400L; start < now + 3 * 86400L; start += 86400 / 2 + 3000) {
            // Packed time holds whole minutes, so the start is cut to the minute to match.
            time_t minuteStart = start - start % 60;
            SCOPED_TRACE(testing::Message() << "type " << type << " start " << minuteStart);
            uint32_t changed = 0;
            uint32_t rolled = rollToFuture(uint8_t(type), PackedOf(minuteStart), &changed);
            EXPECT_EQ(rolled, ExpectedRoll(type, minuteStart, now));
            // changed is 1 exactly when the start was before now, so a start equal to 19:55 is
            // left alone.
            EXPECT_EQ(changed, minuteStart < now ? 1u : 0u);
        }
    }
    uint32_t changed = 0;
    const uint32_t pastIr = PackedOf(now - 86400);
    EXPECT_EQ(rollToFuture(RESERVE_IR, pastIr, &changed), pastIr); // never rolled
    EXPECT_EQ(changed, 0u);
    // Unlike rollToFuture, rollPBKdate returns 0 for a past Intelligent Record timer.
    EXPECT_EQ(rollPBKdate(RESERVE_IR, pastIr, &changed), 0u); // expired when rolled once
}

} // namespace
