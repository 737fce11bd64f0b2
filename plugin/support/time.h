// Arithmetic on packed times and the conversion between the guide's universal time and local time.
#pragma once

#include <stdint.h>

// MJD in bits 16-31, hour in bits 8-15, minute in bits 0-7; compares correctly as an unsigned number.
typedef uint32_t PackedTime;

enum { TIME_TO_STRING_SIZE = 17 }; // "dd/mm/yyyy hh:mm"

// The host's clock, to the minute.
PackedTime GetTime();
// Minutes counted from MJD 0, and back.
uint32_t convertTimeToMins(PackedTime time);
PackedTime convertMinsToTime(uint32_t minutes);
// Minutes since 00:00 on 31 December 2010; earlier dates count as that day.
uint32_t SerialTime(PackedTime time);
// "dd/mm/yyyy hh:mm" into a buffer of at least TIME_TO_STRING_SIZE, as the log shows times.
char* TimeToString(PackedTime time, char* buffer);

// The firmware's time settings: offset from universal time in minutes (daylight saving included
// while it is in force) and the daylight-saving mode (3 = in force). The other bytes are carried.
struct FirmwareTimeInfo {
    int16_t utcOffset;
    uint8_t carried[4];
    uint16_t modeWord;
    uint8_t dstMode;
};
enum { FIRMWARE_TIME_INFO_SIZE = 8, DST_MODE_ON = 3 };

PackedTime AddTime(PackedTime time, int minutes);
int TimeDiff(PackedTime a, PackedTime b);
PackedTime Now(uint8_t* seconds);

int FlashTimeGetInfo(FirmwareTimeInfo* info);
int FlashTimeDecode(const uint8_t* packed, FirmwareTimeInfo* info);
int GetCurrentTimeZone(int16_t* offset, int* daylight);
// The zone offset without daylight saving, 60 minutes when the firmware cannot tell.
int16_t ZoneOffset();

PackedTime UTC2LocalTime(PackedTime utc, int16_t* offset);
PackedTime LocalTime2UTC(PackedTime local, int16_t* offset);
