// The search over the firmware's event lists and the memory-mapped cache file that holds its
// results. The file lives in the recorder's scratch folder, so that a week of guide with full
// texts never has to sit in the plug-in's small heap.
#include "support/guide_access.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/tap.h"
#include "support/guide_access_events.h"
#include "support/time.h"

// EPGInfo_FindFirst applies this filter only while it builds the cache, so a change takes effect
// at the next search.
EPGFilter EPGInfoFilter;
// Reset to 0 whenever the cache is destroyed, so a failed or empty search reports no records.
int EPGInfoNrEntries;

namespace {

constexpr const char* kCacheFolder = "/mnt/hd/tmp";
constexpr const char* kCacheName = "/mnt/hd/tmp/EPGCache_%x.bin";
constexpr int kLongestList = 100000;

const char* const kCreateFailed = "EPGInfo: failed to create the memory mapped EPG cache";
const char* const kStretchFailed = "EPGInfo: failed to stretch the memory mapped EPG cache";
const char* const kMapFailed = "EPGInfo: failed to memory map the EPG cache file";

uint32_t cacheId;
int cacheFd = -1;
uint8_t* cacheMap;
size_t cacheSize;
char cachePath[64];
int cacheNewestFirst; // a service's list runs from its latest event: hand it out from the end
int currentIndex;
const char* lastFailure;
EPGInfoRecord converted; // one record at a time, off the stack

// Also runs when nothing is open, since each step checks its own handle; the fields end in the
// state that EPGInfo_FindItem treats as no results.
void destroyCache() {
    if (cacheMap != nullptr) {
        munmap(cacheMap, cacheSize);
    }
    if (cacheFd >= 0) {
        close(cacheFd);
        unlink(cachePath);
    }
    cacheMap = nullptr;
    cacheSize = 0;
    cacheFd = -1;
    EPGInfoNrEntries = 0;
}

// Tears down whatever part of the cache exists, so a half-built mapping never stays in place.
int fail(const char* line) {
    lastFailure = line;
    destroyCache();
    return 0;
}

// A file of `count` records, stretched to its size and mapped; 0 with the failure noted.
int createCache(int count) {
    // The result is ignored: a folder that already exists is fine, and any other problem shows up
    // when open fails.
    mkdir(kCacheFolder, 0777);
    snprintf(cachePath, sizeof cachePath, kCacheName, static_cast<unsigned>(cacheId));
    cacheFd = open(cachePath, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (cacheFd < 0) {
        return fail(kCreateFailed);
    }
    // For example, 3 records need 3 × 8768 = 26304 bytes; count is above 0 here, so the seek to
    // cacheSize − 1 is not negative.
    cacheSize = static_cast<size_t>(count) * EPGINFO_RECORD_SIZE;
    const uint8_t last = 0;
    // Writing one byte at the last offset extends the file to its full size, so every mapped page
    // has file backing.
    if (lseek(cacheFd, static_cast<off_t>(cacheSize) - 1, SEEK_SET) < 0 || write(cacheFd, &last, 1) != 1) {
        return fail(kStretchFailed);
    }
    void* map = mmap(nullptr, cacheSize, PROT_READ | PROT_WRITE, MAP_SHARED, cacheFd, 0);
    if (map == MAP_FAILED) {
        return fail(kMapFailed);
    }
    cacheMap = static_cast<uint8_t*>(map);
    return 1;
}

// A bound of 0 means no bound. With minimum 30 and maximum 0, the values 30 and 45 pass and 20
// fails.
int inBounds(int value, int minimum, int maximum) {
    return (minimum == 0 || value >= minimum) && (maximum == 0 || value <= maximum);
}

// The filters that need no texts.
int passesTimes(uint32_t localStart, uint32_t localEnd, int duration) {
    const EPGFilter& f = EPGInfoFilter;
    // The start is checked against timeFrom and the end against timeTo, so an event must lie
    // wholly inside the window.
    if (f.timeFilter &&
        ((f.timeFrom != 0 && localStart < f.timeFrom) || (f.timeTo != 0 && localEnd > f.timeTo))) {
        return 0;
    }
    return !f.durationFilter || inBounds(duration, f.durationMin, f.durationMax);
}

int passesRecord(const EPGInfoRecord* r) {
    const EPGFilter& f = EPGInfoFilter;
    if (f.genreFilter) {
        int found = 0;
        // A genre filter with a null list or a count of 0 finds nothing and rejects every record.
        for (int i = 0; i < f.genreCount && f.genres != nullptr; ++i) {
            found |= f.genres[i] == r->Genre;
        }
        if (!found) {
            return 0;
        }
    }
    // A callback filter that has no callback set lets every record through.
    return !f.callbackFilter || f.callback == nullptr || f.callback(r) != 0;
}

void append(const uint8_t* event) {
    if (!GuideEventHasTexts(event)) {
        return;
    }
    int16_t offset = 0;
    uint32_t start = UTC2LocalTime(GuideEventStartUTC(event), &offset);
    uint32_t end = UTC2LocalTime(GuideEventEndUTC(event), nullptr);
    if (!passesTimes(start, end, TimeDiff(start, end))) {
        return;
    }
    // Cleared first, so any fields GuideEventConvert does not fill, such as the tail fields of
    // short firmware records, stay 0.
    memset(&converted, 0, sizeof converted);
    GuideEventConvert(event, start, end, offset, &converted);
    if (!passesRecord(&converted)) {
        return;
    }
    // Records are packed in list order at the next free slot; no more than count events are
    // appended, so the slot stays inside the mapping.
    EPGInfo_Encode(&converted, cacheMap + static_cast<size_t>(EPGInfoNrEntries) * EPGINFO_RECORD_SIZE);
    EPGInfoNrEntries++;
}

// The service's event running now, by universal time.
const uint8_t* runningNow(const uint8_t* head) {
    // Now gives local time, so it is converted to universal time to match the firmware's event
    // times.
    uint32_t now = LocalTime2UTC(Now(nullptr), nullptr);
    for (int n = 0; head != nullptr && n < kLongestList; head = GuideListNext(head, 1), ++n) {
        if (GuideEventStartUTC(head) <= now && GuideEventEndUTC(head) > now &&
            GuideEventRunningStatus(head) != 0) {
            return head;
        }
    }
    return nullptr;
}

} // namespace

// This sets only the channel keys and flags, leaving the other filters as they are; the search
// itself happens in EPGInfo_FindFirst.
int EPGInfo_FilterChannelByIndex(int svcType, int svcNum, int sameTime) {
    HostChannelInfo info;
    memset(&info, 0, sizeof info);
    if (!TAP_Channel_GetInfo(svcType, svcNum, &info)) {
        return 0;
    }
    EPGInfoFilter.channelFilter = 1;
    EPGInfoFilter.satIndex = info.satIdx;
    EPGInfoFilter.orgNetId = info.orgNetId;
    EPGInfoFilter.tsId = info.tsId;
    EPGInfoFilter.svcId = info.svcId;
    EPGInfoFilter.sameTimeOnly = sameTime != 0;
    return 1;
}

int EPGInfo_FindFirst(EPGInfoRecord* record) {
    lastFailure = nullptr;
    destroyCache();
    const EPGFilter& f = EPGInfoFilter;
    const int channel = f.channelFilter;
    const uint8_t* head = GuideListHead(channel, f.orgNetId, f.tsId, f.svcId);
    if (channel && f.sameTimeOnly) {
        head = runningNow(head);
    }
    // With sameTimeOnly the count is 0 or 1. Otherwise the list is walked once to size the file
    // and again to fill it. Because append can reject events, EPGInfoNrEntries may end below
    // count.
    const int count =
        channel && f.sameTimeOnly ? (head != nullptr) : GuideListCount(head, channel, kLongestList);
    cacheNewestFirst = channel;
    if (count > 0 && createCache(count)) {
        for (int n = 0; head != nullptr && n < count; head = GuideListNext(head, channel), ++n) {
            append(head);
        }
    }
    EPGInfo_FindItem(record, 0, 1);
    return EPGInfoNrEntries;
}

int EPGInfo_FindItem(EPGInfoRecord* record, int index, int makeCurrent) {
    if (record == nullptr) {
        return 0;
    }
    if (index < 0 || index >= EPGInfoNrEntries || cacheMap == nullptr) {
        memset(record, 0, sizeof *record);
        return 0;
    }
    // With 5 entries served newest first, index 0 reads slot 4 and index 4 reads slot 0.
    int slot = cacheNewestFirst ? EPGInfoNrEntries - 1 - index : index;
    EPGInfo_Decode(cacheMap + static_cast<size_t>(slot) * EPGINFO_RECORD_SIZE, record);
    if (makeCurrent) {
        currentIndex = index;
    }
    return 1;
}

void EPGInfo_Free() {
    destroyCache();
    if (EPGInfoFilter.genres != nullptr) {
        TAP_MemFree(EPGInfoFilter.genres);
    }
    // Zeroing also clears the channel, time, duration and callback filters, so the next search
    // covers the whole guide.
    memset(&EPGInfoFilter, 0, sizeof EPGInfoFilter);
    currentIndex = 0;
}

const char* EPGInfo_LastFailure() {
    return lastFailure;
}

// This must be set before a search, because the cache file name is formed from it each time the
// cache is created.
void EPGInfo_SetCacheId(uint32_t id) {
    cacheId = id;
}
