// Guide events read straight from the firmware's event lists, past the host's own guide call:
// every event of one service (or of the whole guide) with its full texts, converted to one
// fixed-size record in local time and kept in a memory-mapped cache file on the recorder's disk.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
    EPGINFO_NAME_SIZE = 256,
    EPGINFO_SHORT_SIZE = 256,
    EPGINFO_EXTENDED_SIZE = 8192,
    EPGINFO_RECORD_SIZE = 8768, // bytes of one record in the cache file
};

// One event, times local. Fields the firmware's records are too small to hold stay 0.
struct EPGInfoRecord {
    uint16_t EventID;
    uint8_t RunningStatus; // 2 bits
    uint32_t EventFlags;   // 3 bits
    uint32_t StartTime;    // PackedTime, local
    uint32_t EndTime;
    uint16_t TimeOffset; // total offset from universal time, minutes
    uint16_t DurationMin;
    uint16_t SatIndex;
    uint16_t NetworkID;
    uint16_t TSID;
    uint16_t ServiceID;
    uint32_t ServiceType;
    uint32_t ServiceNum;
    char Lang[4];
    uint8_t Parental;
    uint8_t NameLength;
    uint8_t ShortDescLength;
    uint16_t ExtTextLength;                    // bytes up to the first zero separator
    char EventName[EPGINFO_NAME_SIZE];         // UTF-8
    char ShortDescription[EPGINFO_SHORT_SIZE]; // UTF-8
    char ExtendedText[EPGINFO_EXTENDED_SIZE];  // UTF-8 items separated by zero bytes
    uint32_t FirmwareWord;
    uint8_t Genre;
    uint8_t Genre2;
    uint16_t FirmwareWord1;
    uint16_t FirmwareWord2;
    uint8_t FirmwareBytes[6];
};

typedef int (*EPGInfoCallback)(const EPGInfoRecord* record);

// The one filter of a search; cleared by EPGInfo_Free.
struct EPGFilter {
    int timeFilter;
    uint32_t timeFrom, timeTo; // local PackedTime, 0 = no bound
    int channelFilter;
    uint16_t satIndex, orgNetId, tsId, svcId;
    int sameTimeOnly;
    int durationFilter;
    int durationMin, durationMax; // minutes, 0 = no bound
    int genreFilter;
    uint8_t* genres; // released by EPGInfo_Free
    int genreCount;
    int callbackFilter;
    EPGInfoCallback callback;
};

extern EPGFilter EPGInfoFilter;
extern int EPGInfoNrEntries; // records valid in the cache

// Restricts the search to one service (its keys from the host's channel information); with
// sameTime only its event running now. 0 when the service is unknown.
int EPGInfo_FilterChannelByIndex(int svcType, int svcNum, int sameTime);
// Builds the cache; the number of records, the first of them copied out (zero-filled when none).
int EPGInfo_FindFirst(EPGInfoRecord* record);
// Record index (0-based) copied out: 1, or 0 with a zero-filled record outside the results.
int EPGInfo_FindItem(EPGInfoRecord* record, int index, int makeCurrent);
// Destroys the cache and clears the filter.
void EPGInfo_Free();

// The failure of the last search, as its log line, or null; cleared by the next search.
const char* EPGInfo_LastFailure();
// The plug-in's id, which names the cache file.
void EPGInfo_SetCacheId(uint32_t id);
// Bytes of one firmware event record as measured in the pool, 0 while not measured.
int EPGInfo_FirmwareRecordSize();

// The cache file's form of a record: little-endian, EPGINFO_RECORD_SIZE bytes.
void EPGInfo_Encode(const EPGInfoRecord* record, uint8_t* bytes);
void EPGInfo_Decode(const uint8_t* bytes, EPGInfoRecord* record);
