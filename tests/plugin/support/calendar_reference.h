// Packed times (MJD << 16 | hour << 8 | minute) to and from the C library's calendar, so that the
// time tests compare the plug-in's arithmetic with gmtime and timegm instead of worked numbers.
#pragma once

#include <stdint.h>
#include <time.h>

#include <string>

#include "support/time.h"

namespace calendar_reference {

constexpr time_t kUnixEpochMjd = 40587;

inline time_t secondsOf(PackedTime t) {
    return ((time_t)(t >> 16) - kUnixEpochMjd) * 86400 + (time_t)((t >> 8) & 0xFF) * 3600 +
           (time_t)(t & 0xFF) * 60;
}

inline PackedTime packedOf(time_t seconds) {
    struct tm t;
    gmtime_r(&seconds, &t);
    return (uint32_t)(seconds / 86400 + kUnixEpochMjd) << 16 | (uint32_t)t.tm_hour << 8 | (uint32_t)t.tm_min;
}

inline time_t utcSeconds(int year, int month, int day, int hour = 0, int minute = 0) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

// "YYYY-MM-DD HH:MM", for failure messages.
inline std::string show(PackedTime t) {
    const time_t s = secondsOf(t);
    struct tm tm;
    gmtime_r(&s, &tm);
    char text[32];
    strftime(text, sizeof text, "%F %R", &tm);
    return text;
}

} // namespace calendar_reference
