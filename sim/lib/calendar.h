// Dates as the recorder counts them: Modified Julian Days, packed local times and the text forms
// that scripts and descriptions use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct Date {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

// A local date and time to the second.
struct LocalTime {
    int mjd = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since MJD 0, handy for arithmetic.
    int64_t totalSeconds() const { return int64_t(mjd) * 86400 + hour * 3600 + minute * 60 + second; }
    static LocalTime fromTotalSeconds(int64_t seconds);
    uint32_t packed() const;
    bool operator==(const LocalTime&) const = default;
};

inline constexpr int kMinYear = 1900;
inline constexpr int kMaxYear = 2100;

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(const Date& date);
// Valid for the proleptic Gregorian calendar; negative before 1858-11-17.
int mjdFromDate(const Date& date);
Date dateFromMjd(int mjd);
// 0 = Monday .. 6 = Sunday.
int weekdayFromMjd(int mjd);

// The last day the box's 16-bit day number can hold (2038-04-22), and the minute after it ends:
// no timer may start or end past it, nor the clock run beyond it.
inline constexpr int kLastMjd = 0xFFFF;
inline constexpr int64_t kEndOfLastDayMinute = (int64_t(kLastMjd) + 1) * 1440;

// Packed time: MJD << 16 | hour << 8 | minute.
uint32_t packTime(int mjd, int hour, int minute);
// Minutes since MJD 0 of a packed time.
int64_t packedToMinutes(uint32_t packed);
uint32_t minutesToPacked(int64_t minutes);
bool isValidPacked(uint32_t packed);

// "YYYY-MM-DD HH:MM:SS" (seconds optional) within 1900..2100; nullopt when malformed.
std::optional<LocalTime> parseLocalTime(std::string_view text);
std::string formatLocalTime(const LocalTime& time); // "YYYY-MM-DD HH:MM:SS"
std::string formatPackedMinute(uint32_t packed);    // "YYYY-MM-DD HH:MM"

} // namespace sim
