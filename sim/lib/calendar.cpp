/*
 * Converts between calendar dates, Modified Julian Day numbers (days counted from 1858-11-17 as
 * MJD 0) and packed minute stamps, and parses and formats local times. Dates go through a day
 * count from 0000-03-01, split into 400-year eras of 146097 days; an MJD is that count less
 * kMjdEpoch. A packed stamp keeps the MJD in its top 16 bits, the hour in the next 8 and the
 * minute in the low 8.
 */
#include "calendar.h"

#include <cstdio>

namespace sim {

namespace {

// Days from 0000-03-01 (proleptic Gregorian) to the given date; the year starts in March so that
// the leap day comes last.
int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as months 11 and 12 of the previous year.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

Date civilFromDays(int64_t days) {
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

// This works out to 678881, so 2000-03-01, which is day 730485, is MJD 51604.
const int64_t kMjdEpoch = daysFromCivil(1858, 11, 17);

} // namespace

LocalTime LocalTime::fromTotalSeconds(int64_t seconds) {
    // The seconds count from midnight of MJD 0. Negative input rounds down to the earlier day: -1
    // second gives MJD -1 at 23:59:59.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    return {int(days), int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
}

uint32_t LocalTime::packed() const {
    return packTime(mjd, hour, minute);
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && isLeapYear(year));
}

bool isValidDate(const Date& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

int mjdFromDate(const Date& date) {
    return int(daysFromCivil(date.year, date.month, date.day) - kMjdEpoch);
}

Date dateFromMjd(int mjd) {
    return civilFromDays(int64_t(mjd) + kMjdEpoch);
}

int weekdayFromMjd(int mjd) {
    // MJD 0 was a Wednesday.
    const int weekday = (mjd + 2) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

uint32_t packTime(int mjd, int hour, int minute) {
    // Only the low 16 bits of the MJD and the low 8 bits of hour and minute are kept. Example: MJD
    // 51544 at 14:30 packs to 0xC9580E1E.
    return (uint32_t(mjd & 0xFFFF) << 16) | (uint32_t(hour & 0xFF) << 8) | uint32_t(minute & 0xFF);
}

int64_t packedToMinutes(uint32_t packed) {
    return int64_t(packed >> 16) * 1440 + ((packed >> 8) & 0xFF) * 60 + (packed & 0xFF);
}

uint32_t minutesToPacked(int64_t minutes) {
    // Reverses packedToMinutes for minute counts of 0 or more.
    return packTime(int(minutes / 1440), int(minutes % 1440 / 60), int(minutes % 60));
}

bool isValidPacked(uint32_t packed) {
    // A stamp with MJD 0 counts as invalid.
    return (packed >> 16) != 0 && ((packed >> 8) & 0xFF) < 24 && (packed & 0xFF) < 60;
}

std::optional<LocalTime> parseLocalTime(std::string_view text) {
    const std::string s(text);
    Date date;
    int hour = 0, minute = 0, second = 0, used = 0;
    // The date, hour and minute must all be read. Seconds are optional, given as ':SS' that must
    // end the text; anything else after the minutes fails.
    const int fields = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d%n", &date.year, &date.month, &date.day,
                                   &hour, &minute, &used);
    if (fields != 5)
        return std::nullopt;
    if (s.size() > size_t(used)) {
        int more = 0;
        if (std::sscanf(s.c_str() + used, ":%2d%n", &second, &more) != 1 || size_t(used + more) != s.size())
            return std::nullopt;
    }
    // Example: '2000-03-01 12:05' gives MJD 51604 at 12:05:00.
    if (date.year < kMinYear || date.year > kMaxYear || !isValidDate(date) || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return LocalTime{mjdFromDate(date), hour, minute, second};
}

std::string formatLocalTime(const LocalTime& time) {
    const Date d = dateFromMjd(time.mjd);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, time.hour,
                  time.minute, time.second);
    return buf;
}

std::string formatPackedMinute(uint32_t packed) {
    const Date d = dateFromMjd(int(packed >> 16));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day,
                  int((packed >> 8) & 0xFF), int(packed & 0xFF));
    return buf;
}

} // namespace sim
