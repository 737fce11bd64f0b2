// The cache file's byte form of a guide record: little-endian, field by field, so that the file
// reads the same on every processor and no field is ever loaded from an unaligned address.
#include <string.h>

#include "support/guide_access.h"

namespace {

// Byte offsets of each field in the encoded record. The holes at bytes 3 and 43 and any unused
// room belong to no field and stay zero because Encode clears the buffer first. NAME and SHORT
// each have 256 bytes of room between their offsets.
enum {
    kId = 0,
    kRunning = 2,
    kFlags = 4,
    kStart = 8,
    kEnd = 12,
    kOffset = 16,
    kDuration = 18,
    kSatIndex = 20,
    kNetworkId = 22,
    kTsId = 24,
    kServiceId = 26,
    kServiceType = 28,
    kServiceNum = 32,
    kLang = 36,
    kParental = 40,
    kNameLength = 41,
    kShortLength = 42,
    kExtLength = 44,
    kName = 46,
    kShort = 302,
    kExtended = 558,
    kWord = 8752,
    kGenre = 8756,
    kGenre2 = 8757,
    kWord1 = 8758,
    kWord2 = 8760,
    kBytes = 8762,
};
// The extended text must end two bytes before kWord, so by these offsets EPGINFO_EXTENDED_SIZE is
// 8752 - 558 - 2 = 8192. Moving an offset breaks the build rather than the file format.
static_assert(static_cast<int>(kExtended) + static_cast<int>(EPGINFO_EXTENDED_SIZE) + 2 ==
              static_cast<int>(kWord));
// The encoded record must end exactly six bytes after kBytes, which is the room left for the
// trailing firmware bytes.
static_assert(static_cast<int>(kBytes) + 6 == static_cast<int>(EPGINFO_RECORD_SIZE));

// Low byte first, and bits above 16 are dropped by the casts: 0x1234 is written as 34 12.
void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Two 16-bit halves, low half first: 0x11223344 is written as 44 33 22 11.
void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// Built from single bytes, so neither the address's alignment nor the processor's byte order
// matters.
uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The high half is widened before the shift, so bit 31 is set without a signed overflow.
uint32_t get32(const uint8_t* p) {
    return get16(p) | static_cast<uint32_t>(get16(p + 2)) << 16;
}

} // namespace

// The whole buffer is cleared first, so every byte that no field writes is zero and equal records
// encode to equal bytes.
void EPGInfo_Encode(const EPGInfoRecord* r, uint8_t* b) {
    memset(b, 0, EPGINFO_RECORD_SIZE);
    put16(b + kId, r->EventID);
    b[kRunning] = r->RunningStatus;
    put32(b + kFlags, r->EventFlags);
    put32(b + kStart, r->StartTime);
    put32(b + kEnd, r->EndTime);
    put16(b + kOffset, r->TimeOffset);
    put16(b + kDuration, r->DurationMin);
    put16(b + kSatIndex, r->SatIndex);
    put16(b + kNetworkId, r->NetworkID);
    put16(b + kTsId, r->TSID);
    put16(b + kServiceId, r->ServiceID);
    put32(b + kServiceType, r->ServiceType);
    put32(b + kServiceNum, r->ServiceNum);
    memcpy(b + kLang, r->Lang, sizeof r->Lang);
    b[kParental] = r->Parental;
    b[kNameLength] = r->NameLength;
    b[kShortLength] = r->ShortDescLength;
    put16(b + kExtLength, r->ExtTextLength);
    memcpy(b + kName, r->EventName, EPGINFO_NAME_SIZE);
    memcpy(b + kShort, r->ShortDescription, EPGINFO_SHORT_SIZE);
    memcpy(b + kExtended, r->ExtendedText, EPGINFO_EXTENDED_SIZE);
    put32(b + kWord, r->FirmwareWord);
    b[kGenre] = r->Genre;
    b[kGenre2] = r->Genre2;
    put16(b + kWord1, r->FirmwareWord1);
    put16(b + kWord2, r->FirmwareWord2);
    memcpy(b + kBytes, r->FirmwareBytes, sizeof r->FirmwareBytes);
}

// The record is cleared first, so any member this form does not carry reads as zero.
void EPGInfo_Decode(const uint8_t* b, EPGInfoRecord* r) {
    memset(r, 0, sizeof *r);
    r->EventID = get16(b + kId);
    r->RunningStatus = b[kRunning];
    r->EventFlags = get32(b + kFlags);
    r->StartTime = get32(b + kStart);
    r->EndTime = get32(b + kEnd);
    r->TimeOffset = get16(b + kOffset);
    r->DurationMin = get16(b + kDuration);
    r->SatIndex = get16(b + kSatIndex);
    r->NetworkID = get16(b + kNetworkId);
    r->TSID = get16(b + kTsId);
    r->ServiceID = get16(b + kServiceId);
    r->ServiceType = get32(b + kServiceType);
    r->ServiceNum = get32(b + kServiceNum);
    memcpy(r->Lang, b + kLang, sizeof r->Lang);
    // Only the first three language bytes come from the file. The fourth is forced to a
    // terminator, so a damaged file cannot leave an open string.
    r->Lang[3] = 0;
    r->Parental = b[kParental];
    r->NameLength = b[kNameLength];
    r->ShortDescLength = b[kShortLength];
    r->ExtTextLength = get16(b + kExtLength);
    memcpy(r->EventName, b + kName, EPGINFO_NAME_SIZE);
    // Each text's last byte is forced to zero, so the texts are terminated whatever the file
    // holds.
    r->EventName[EPGINFO_NAME_SIZE - 1] = 0;
    memcpy(r->ShortDescription, b + kShort, EPGINFO_SHORT_SIZE);
    r->ShortDescription[EPGINFO_SHORT_SIZE - 1] = 0;
    memcpy(r->ExtendedText, b + kExtended, EPGINFO_EXTENDED_SIZE);
    r->ExtendedText[EPGINFO_EXTENDED_SIZE - 1] = 0;
    r->FirmwareWord = get32(b + kWord);
    r->Genre = b[kGenre];
    r->Genre2 = b[kGenre2];
    r->FirmwareWord1 = get16(b + kWord1);
    r->FirmwareWord2 = get16(b + kWord2);
    memcpy(r->FirmwareBytes, b + kBytes, sizeof r->FirmwareBytes);
}
