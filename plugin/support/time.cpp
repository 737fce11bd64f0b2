/*
 * Works with packed times (MJD, hour, minute): reads the host clock, converts to and from minute
 * counts, formats them, and shifts them by minutes with carries. For local time it reads the
 * firmware's zone offset and daylight-saving mode from the exported "_timeInfo" bytes, with 60
 * minutes used when that fails. When DSTRule is DST_RULE_FIRMWARE, it follows the firmware's own
 * daylight flag and conversion. Otherwise it gets the transitions of the European or manual rule
 * and adds an hour while they put daylight saving in force. Each conversion calls chooseRule
 * first, so DSTRule is set before it is read.
 */
#include "support/time.h"

#include <stdio.h>

#include "host/tap.h"
#include "support/dst.h"
#include "support/firmware_symbols.h"

namespace {

typedef unsigned int (*TimeToLocalFn)(unsigned int);

// The firmware's conversion, by its C++ name as the firmware exports it, or by its plain name.
// Looked up on each use: the firmware may withhold it.
TimeToLocalFn firmwareTimeToLocal() {
    // The C++-mangled export is tried before the plain one.
    void* address = TryResolve("_Z16Appl_TimeToLocalj");
    if (address == nullptr)
        address = TryResolve("Appl_TimeToLocal");
    return (TimeToLocalFn)address;
}

void chooseRule() {
    if (DSTRule == DST_RULE_UNSET)
        DST_SetDSTRule();
}

// Universal-time transitions of the rule in use around the given universal time.
void transitions(PackedTime utc, int16_t zoneOffset, PackedTime* start, PackedTime* end) {
    if (DSTRule == DST_RULE_EUROPE)
        DST_GetTransitions_Europe(start, end, utc);
    else
        DST_GetTransitions_Manual(start, end, zoneOffset);
}

} // namespace

PackedTime GetTime() {
    uint16_t mjd = 0;
    uint8_t hour = 0, minute = 0, second = 0;
    TAP_GetTime(&mjd, &hour, &minute, &second);
    // The seconds are read but dropped, so the result is exact only to the minute.
    return (uint32_t)mjd << 16 | (uint32_t)hour << 8 | minute;
}

uint32_t convertTimeToMins(PackedTime time) {
    // MJD 2 at 01:30 gives 2 * 1440 + 1 * 60 + 30 = 2970.
    return (time >> 16) * 1440 + ((time >> 8) & 0xFF) * 60 + (time & 0xFF);
}

// The inverse of convertTimeToMins: 2970 gives day 2 and 90 minutes, which is 01:30.
PackedTime convertMinsToTime(uint32_t minutes) {
    uint32_t day = minutes / 1440;
    uint32_t inDay = minutes % 1440;
    return (day << 16) + ((inDay / 60) << 8) + inDay % 60;
}

uint32_t SerialTime(PackedTime time) {
    // The base is cut to 16 bits like the MJD field. Any date up to and including the base day
    // counts as day 0, so those times give minutes within that day only.
    uint32_t base = TAP_MakeMjd(2010, 12, 31) & 0xFFFF;
    uint32_t mjd = time >> 16;
    uint32_t days = mjd > base ? mjd - base : 0;
    return days * 1440 + ((time >> 8) & 0xFF) * 60 + (time & 0xFF);
}

char* TimeToString(PackedTime time, char* buffer) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    TAP_ExtractMjd(time >> 16, &year, &month, &day, &weekday);
    // Values outside their ranges print longer than usual; the result is cut to the buffer's size.
    snprintf(buffer, TIME_TO_STRING_SIZE, "%02d/%02d/%04d %02d:%02d", day, month, year,
             (int)((time >> 8) & 0xFF), (int)(time & 0xFF));
    return buffer;
}

// C++ division truncates toward zero, so a negative count gives negative remainders. The borrows
// below correct for that. For 00:10 minus 30: the minute becomes -20, so 40 and hour -1. minutes /
// 60 adds 0, and hour % 24 stays -1, so the hour becomes 23 and the day goes back by one.
PackedTime AddTime(PackedTime time, int minutes) {
    int day = time >> 16;
    int hour = (time >> 8) & 0xFF;
    int minute = (time & 0xFF) + minutes % 60;
    if (minute < 0) {
        minute += 60;
        --hour;
    } else if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    hour += minutes / 60;
    day += hour / 24;
    hour %= 24;
    // Whole days carry either way; a negative remainder borrows one more day.
    if (hour < 0) {
        hour += 24;
        --day;
    }
    // The day is cut to 16 bits, so a day beyond the MJD range wraps.
    return ((uint32_t)day & 0xFFFF) << 16 | (uint32_t)hour << 8 | (uint32_t)minute;
}

int TimeDiff(PackedTime a, PackedTime b) {
    // Minutes from a to b, positive when b is later. The unsigned difference is converted back to
    // int, so earlier b gives a negative result.
    return (int)(convertTimeToMins(b) - convertTimeToMins(a));
}

PackedTime Now(uint8_t* seconds) {
    uint16_t mjd = 0;
    uint8_t hour = 0, minute = 0, second = 0;
    TAP_GetTime(&mjd, &hour, &minute, &second);
    if (seconds != nullptr)
        *seconds = second;
    return (uint32_t)mjd << 16 | (uint32_t)hour << 8 | minute;
}

// Eight bytes: a little-endian signed offset in bytes 0-1, four carried bytes, then a
// little-endian mode word in bytes 6-7 whose low two bits are the daylight-saving mode.
int FlashTimeDecode(const uint8_t* packed, FirmwareTimeInfo* info) {
    if (packed == nullptr || info == nullptr)
        return 0;
    info->utcOffset = (int16_t)(packed[0] | packed[1] << 8);
    for (int i = 0; i < 4; ++i)
        info->carried[i] = packed[2 + i];
    info->modeWord = (uint16_t)(packed[6] | packed[7] << 8);
    info->dstMode = info->modeWord & 3;
    return 1;
}

// The settings have the same layout in every firmware family that exports them.
int FlashTimeGetInfo(FirmwareTimeInfo* info) {
    // When the symbol cannot be resolved, the null pointer makes FlashTimeDecode return 0.
    return FlashTimeDecode((const uint8_t*)TryResolve("_timeInfo"), info);
}

int GetCurrentTimeZone(int16_t* offset, int* daylight) {
    FirmwareTimeInfo info;
    if (!FlashTimeGetInfo(&info))
        return 0;
    // utcOffset includes daylight saving while it is in force, so the hour is taken back off:
    // offset 120 in mode 3 gives zone 60 and daylight 1.
    int on = info.dstMode == DST_MODE_ON;
    if (offset != nullptr)
        *offset = (int16_t)(info.utcOffset - (on ? 60 : 0));
    if (daylight != nullptr)
        *daylight = on;
    return 1;
}

int16_t ZoneOffset() {
    int16_t offset;
    return GetCurrentTimeZone(&offset, nullptr) ? offset : 60;
}

PackedTime UTC2LocalTime(PackedTime utc, int16_t* offset) {
    chooseRule();
    int16_t zone = 60;
    int daylight = 0;
    int known = GetCurrentTimeZone(&zone, &daylight);
    if (!known)
        zone = 60;
    // The firmware rule uses its daylight flag as it stands. When the firmware's own conversion is
    // exported it is used; otherwise zone + 60 or zone is added.
    if (DSTRule == DST_RULE_FIRMWARE) {
        int16_t total = (int16_t)(zone + (daylight ? 60 : 0));
        if (offset != nullptr)
            *offset = total;
        TimeToLocalFn toLocal = firmwareTimeToLocal();
        return toLocal != nullptr ? toLocal(utc) : AddTime(utc, total);
    }
    PackedTime start, end;
    transitions(utc, zone, &start, &end);
    // Zone 60 with daylight saving in force at that universal time adds 120 minutes.
    int16_t total = (int16_t)(zone + (DST_InForce(utc, start, end) ? 60 : 0));
    if (offset != nullptr)
        *offset = total;
    return AddTime(utc, total);
}

PackedTime LocalTime2UTC(PackedTime local, int16_t* offset) {
    chooseRule();
    int16_t zone = 60;
    int daylight = 0;
    if (!GetCurrentTimeZone(&zone, &daylight))
        zone = 60;
    if (DSTRule == DST_RULE_FIRMWARE) {
        int16_t total = (int16_t)(zone + (daylight ? 60 : 0));
        if (offset != nullptr)
            *offset = total;
        return AddTime(local, -total);
    }
    // The daylight test runs on the standard-time guess. Local 14:00, zone 60, in summer: the
    // guess is 13:00, saving is in force, so the result is 12:00 UTC with offset 120.
    PackedTime utc = AddTime(local, -zone);
    PackedTime start, end;
    transitions(utc, zone, &start, &end);
    int16_t total = zone;
    if (DST_InForce(utc, start, end)) {
        total += 60;
        utc = AddTime(utc, -60);
    }
    if (offset != nullptr)
        *offset = total;
    return utc;
}
