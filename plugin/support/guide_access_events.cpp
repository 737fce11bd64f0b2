// The firmware's event records, read byte by byte (the target traps on unaligned loads), and their
// conversion into the guide record: local times, UTF-8 texts, the name split from the short text.
#include <string.h>

#include "host/firmware_layout.h"
#include "support/encodings/utf8.h"
#include "support/firmware_symbols.h"
#include "support/guide_access_events.h"

namespace fw = fwlayout;

namespace {

// Broadcast texts without a table selector are ISO/IEC 8859-9.
constexpr uint8_t kDefaultTable = 9;
constexpr int kLongestList = 100000; // a damaged list that loops ends here
constexpr int kTailFieldsEnd = fw::kEventBytes + 6;

int measuredSize; // bytes between neighbouring records of the pool, 0 until measured

uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t get32(const uint8_t* p) {
    return get16(p) | static_cast<uint32_t>(get16(p + 2)) << 16;
}

const uint8_t* getPointer(const uint8_t* slot) {
    uint64_t value = 0;
    for (int i = fw::kPointerSlot - 1; i >= 0; --i) {
        value = value << 8 | slot[i];
    }
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(value));
}

const uint8_t* inUsePool() {
    auto fn = reinterpret_cast<fw::EventListInUsePoolFn>(TryResolve(fw::kSymEventListInUsePool));
    return fn != nullptr ? static_cast<const uint8_t*>(fn()) : nullptr;
}

// The smallest distance between neighbours of the in-use list: the pool's record size.
void measureRecordSize() {
    if (measuredSize != 0) {
        return;
    }
    const uint8_t* event = inUsePool();
    int smallest = 0;
    for (int n = 0; event != nullptr && n < kLongestList; ++n) {
        const uint8_t* next = getPointer(event + fw::kEventNextInPool);
        if (next == nullptr) {
            break;
        }
        long distance = next > event ? (next - event) : (event - next);
        if (distance > 0 && (smallest == 0 || distance < smallest)) {
            smallest = static_cast<int>(distance);
        }
        event = next;
    }
    measuredSize = smallest;
}

// A pool of one record cannot be measured; its record is taken to hold every field.
int hasTailFields() {
    return measuredSize == 0 || measuredSize >= kTailFieldsEnd;
}

// Converts `length` bytes of firmware text (or up to its zero) into a UTF-8 field.
void convertText(const char* text, size_t length, char* out, size_t size) {
    char part[EPGINFO_EXTENDED_SIZE];
    if (length >= sizeof part) {
        length = sizeof part - 1;
    }
    memcpy(part, text, length);
    part[length] = 0;
    StrToUTF8(part, out, size, kDefaultTable);
}

// Items of the extended text, each converted, keep their zero separators; returns the bytes up to
// the first separator.
uint16_t convertExtended(const char* text, size_t length, char* out) {
    size_t used = 0;
    size_t read = 0;
    while (read < length && used + 1 < EPGINFO_EXTENDED_SIZE) {
        size_t item = strnlen(text + read, length - read);
        convertText(text + read, item, out + used, EPGINFO_EXTENDED_SIZE - used);
        used += strlen(out + used) + 1;
        read += item + 1;
    }
    return static_cast<uint16_t>(strlen(out));
}

void convertTexts(const uint8_t* event, EPGInfoRecord* r) {
    const char* text = reinterpret_cast<const char*>(getPointer(event + fw::kEventText));
    size_t all = strlen(text);
    size_t nameLength = event[fw::kEventNameLength];
    if (nameLength > all) {
        nameLength = all;
    }
    convertText(text, nameLength, r->EventName, sizeof r->EventName);
    convertText(text + nameLength, all - nameLength, r->ShortDescription, sizeof r->ShortDescription);
    r->NameLength = static_cast<uint8_t>(strlen(r->EventName));
    r->ShortDescLength = static_cast<uint8_t>(strlen(r->ShortDescription));
    const char* extended = reinterpret_cast<const char*>(getPointer(event + fw::kEventExtendedText));
    r->ExtTextLength = convertExtended(extended, get16(event + fw::kEventExtendedLength), r->ExtendedText);
}

} // namespace

const uint8_t* GuideListHead(int channel, uint16_t orgNetId, uint16_t tsId, uint16_t svcId) {
    measureRecordSize();
    if (!channel) {
        return inUsePool();
    }
    auto fn = reinterpret_cast<fw::EventListInHashFn>(TryResolve(fw::kSymEventListInHash));
    return fn != nullptr ? static_cast<const uint8_t*>(fn(orgNetId, tsId, svcId)) : nullptr;
}

const uint8_t* GuideListNext(const uint8_t* event, int channel) {
    return getPointer(event + (channel ? fw::kEventNextInService : fw::kEventNextInPool));
}

int GuideListCount(const uint8_t* head, int channel, int limit) {
    int count = 0;
    for (const uint8_t* e = head; e != nullptr && count < limit; e = GuideListNext(e, channel)) {
        ++count;
    }
    return count;
}

int GuideEventHasTexts(const uint8_t* event) {
    return getPointer(event + fw::kEventText) != nullptr &&
           getPointer(event + fw::kEventExtendedText) != nullptr;
}

uint32_t GuideEventStartUTC(const uint8_t* event) {
    return get32(event + fw::kEventStart);
}

uint32_t GuideEventEndUTC(const uint8_t* event) {
    return get32(event + fw::kEventEnd);
}

uint8_t GuideEventRunningStatus(const uint8_t* event) {
    return event[fw::kEventRunningStatus] & 0x03;
}

void GuideEventConvert(const uint8_t* e, uint32_t localStart, uint32_t localEnd, int16_t offset,
                       EPGInfoRecord* r) {
    r->EventID = get16(e + fw::kEventId);
    r->RunningStatus = GuideEventRunningStatus(e);
    r->EventFlags = e[fw::kEventFlags] & 0x07;
    r->StartTime = localStart;
    r->EndTime = localEnd;
    r->TimeOffset = static_cast<uint16_t>(offset);
    r->DurationMin = get16(e + fw::kEventDuration);
    r->SatIndex = get16(e + fw::kEventSatIdx);
    r->NetworkID = get16(e + fw::kEventOrgNetId);
    r->TSID = get16(e + fw::kEventTsId);
    r->ServiceID = get16(e + fw::kEventSvcId);
    r->ServiceType = get32(e + fw::kEventServiceType);
    r->ServiceNum = get32(e + fw::kEventServiceNumber);
    memcpy(r->Lang, e + fw::kEventLanguage, 3);
    r->Lang[3] = 0;
    r->Parental = e[fw::kEventParental];
    convertTexts(e, r);
    if (hasTailFields()) {
        r->FirmwareWord = get32(e + fw::kEventWord);
        r->Genre = e[fw::kEventGenre];
        r->Genre2 = e[fw::kEventGenre2];
        r->FirmwareWord1 = get16(e + fw::kEventWord1);
        r->FirmwareWord2 = get16(e + fw::kEventWord2);
        memcpy(r->FirmwareBytes, e + fw::kEventBytes, sizeof r->FirmwareBytes);
    }
}

int EPGInfo_FirmwareRecordSize() {
    return measuredSize;
}
