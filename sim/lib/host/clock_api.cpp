// Host calls on the clock and calendar. The day number is 16 bits wide: it counts from 1900-01-01
// (MJD 15020) and wraps once after 2038-04-22, so values below 15020 are days from 2038-04-23 on;
// dates past 2079-06-06 cannot be given.
#include "calendar.h"
#include "host/tap.h"
#include "recorder.h"

using sim::activeRecorder;

namespace {

constexpr int kFirstMjd = 15020; // 1900-01-01

int widen(uint16_t mjd) {
    return mjd < kFirstMjd ? mjd + 0x10000 : mjd;
}

} // namespace

int TAP_GetTime(uint16_t* mjd, uint8_t* hour, uint8_t* minute, uint8_t* second) {
    const sim::LocalTime now = activeRecorder().clock.now();
    if (mjd)
        *mjd = uint16_t(now.mjd);
    if (hour)
        *hour = uint8_t(now.hour);
    if (minute)
        *minute = uint8_t(now.minute);
    if (second)
        *second = uint8_t(now.second);
    return 1;
}

uint16_t TAP_MakeMjd(uint16_t year, uint8_t month, uint8_t day) {
    const sim::Date date{year, month, day};
    if (!sim::isValidDate(date))
        return 0;
    const int mjd = sim::mjdFromDate(date);
    if (mjd < kFirstMjd || mjd >= kFirstMjd + 0x10000)
        return 0;
    return uint16_t(mjd);
}

int TAP_ExtractMjd(uint16_t mjd, uint16_t* year, uint8_t* month, uint8_t* day, uint8_t* weekDay) {
    const int wide = widen(mjd);
    const sim::Date date = sim::dateFromMjd(wide);
    if (year)
        *year = uint16_t(date.year);
    if (month)
        *month = uint8_t(date.month);
    if (day)
        *day = uint8_t(date.day);
    if (weekDay)
        *weekDay = uint8_t(sim::weekdayFromMjd(wide));
    return 1;
}
