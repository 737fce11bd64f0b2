/*
 * Keeps the timer table as one byte buffer: a 4-byte lead holding the check value, the slots at
 * the profile's record size, then filler. insert, modify and remove keep the used records packed
 * at the front in host order, and each change recomputes the check value. hostView reads the host
 * fields back out of a record. crc16Arc and addMinutes are the checksum and packed-time arithmetic
 * they rely on.
 */
#include "firmware/packed_timers.h"

#include "firmware/bytes.h"
#include "host/firmware_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace sim {
namespace fw = fwlayout;

namespace {

// Free slots are filled, so that an empty table still has a check value that tells the record
// sizes apart, and so are the bytes after a shorter layout's block.
constexpr uint8_t kFreeSlotByte = 0xFF;
constexpr uint8_t kAfterBlockByte = 0xA5;

const std::array<uint16_t, 256>& crcTable() {
    // The lookup table is built once, on first use, and shared by every later checksum.
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
            t[i] = static_cast<uint16_t>(crc);
        }
        return t;
    }();
    return table;
}

} // namespace

uint16_t crc16Arc(const uint8_t* data, size_t length) {
    // The CRC starts at 0 and is returned without a final inversion.
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ crcTable()[(crc ^ data[i]) & 0xFF]);
    return crc;
}

uint32_t addMinutes(uint32_t packed, int minutes) {
    // The time is turned into total minutes, then split again. MJD 60000 at 23:30 plus 45 minutes
    // gives 1455 minutes into that day, so the result is MJD 60001 at 00:15.
    int64_t total = static_cast<int64_t>(packed >> 16) * 1440 + ((packed >> 8) & 0xFF) * 60 + (packed & 0xFF);
    total += minutes;
    // Results before MJD 0 are clamped to MJD 0 at 00:00.
    if (total < 0)
        total = 0;
    const auto mjd = static_cast<uint32_t>(total / 1440);
    const auto hour = static_cast<uint32_t>(total % 1440 / 60);
    const auto minute = static_cast<uint32_t>(total % 60);
    return mjd << 16 | hour << 8 | minute;
}

PackedTimerTable::PackedTimerTable(int recordSize)
    : recordSize_(recordSize),
      storage_(kLead + static_cast<size_t>(fw::kTimerSlots) * fw::kRecordSizeTmst + 64, kAfterBlockByte) {
    std::fill(storage_.begin(), storage_.begin() + kLead, 0);
    std::fill(base(), base() + blockBytes(), kFreeSlotByte);
    writeFlash();
}

size_t PackedTimerTable::blockBytes() const {
    return static_cast<size_t>(fw::kTimerSlots) * recordSize_;
}

const uint8_t* PackedTimerTable::record(int index) const {
    // Only the slot range is checked, not count_, so a free slot still yields its address.
    return index >= 0 && index < fw::kTimerSlots && recordSize_ > 0 ? base() + index * recordSize_ : nullptr;
}

// Unlike the records, the check value is kept most significant byte first: plug-ins read it with
// the host's TAP_Get16bit, which reads that order.
uint16_t PackedTimerTable::storedCheck() const {
    return static_cast<uint16_t>(storage_[0] << 8 | storage_[1]);
}

void PackedTimerTable::writeHostFields(uint8_t* r, const HostTimerInfo& info, bool keepGuideLink) {
    // This must be compared against the old record before the writes below overwrite it.
    const bool moved = bytes::get32(r + fw::kTimerStart) != info.startTime ||
                       bytes::get16(r + fw::kTimerDuration) != info.duration ||
                       bytes::get16(r + fw::kTimerServiceId) != info.svcNum;
    r[fw::kTimerTuner] = info.tuner;
    // Bits 0–2 hold the reservation type, bits 3–4 the service type and bit 5 the recording flag.
    // Type 1, radio and recording gives 1 + 8 + 32 = 41.
    r[fw::kTimerKind] = static_cast<uint8_t>((info.reservationType & 0x07) | (info.svcType & 0x03) << 3 |
                                             (info.isRec & 0x01) << 5);
    bytes::put16(r + fw::kTimerDuration, info.duration);
    // strnlen bounds the name when fileName fills its array without a terminator.
    const std::string_view name(info.fileName, strnlen(info.fileName, sizeof info.fileName));
    bytes::putText(r + fw::kTimerName, fw::kTimerNameLength, name);
    bytes::put32(r + fw::kTimerStart, info.startTime);
    // The end is derived from start and duration: 90 minutes from 20:00 gives 21:30.
    bytes::put32(r + fw::kTimerEnd, addMinutes(info.startTime, info.duration));
    bytes::put16(r + fw::kTimerServiceId, info.svcNum);
    r[fw::kTimerNameSet] = info.nameFix;
    // A timer that moved or changed service no longer belongs to the guide event it was linked to.
    if (!keepGuideLink || moved) {
        bytes::put32(r + fw::kTimerEventId1, 0);
        bytes::put32(r + fw::kTimerEventId2, 0);
        r[fw::kTimerEpgMarker] = 0;
    }
    // The AV-input kind byte is cleared for any tuner other than the AV input.
    if (info.tuner != TUNER_AV_INPUT)
        r[fw::kTimerAvInputKind] = 0;
}

HostTimerInfo PackedTimerTable::hostView(int index, const HostTimerInfo& info) const {
    HostTimerInfo out = info;
    // Without a table, or past the used records, the model's record is returned unchanged.
    if (recordSize_ <= 0 || index < 0 || index >= count_)
        return out;
    const uint8_t* r = record(index);
    out.tuner = r[fw::kTimerTuner];
    out.reservationType = r[fw::kTimerKind] & 0x07;
    out.svcType = (r[fw::kTimerKind] >> 3) & 0x03;
    out.isRec = (r[fw::kTimerKind] >> 5) & 0x01;
    out.duration = bytes::get16(r + fw::kTimerDuration);
    out.startTime = bytes::get32(r + fw::kTimerStart);
    out.svcNum = bytes::get16(r + fw::kTimerServiceId);
    out.nameFix = r[fw::kTimerNameSet];
    const size_t length =
        std::min(strnlen(reinterpret_cast<const char*>(r + fw::kTimerName), fw::kTimerNameLength),
                 sizeof out.fileName - 1);
    std::memset(out.fileName, 0, sizeof out.fileName);
    std::memcpy(out.fileName, r + fw::kTimerName, length);
    return out;
}

void PackedTimerTable::clearSlot(int index) {
    // There is no bounds check here; remove passes the slot just freed.
    std::fill_n(base() + index * recordSize_, recordSize_, kFreeSlotByte);
}

void PackedTimerTable::insert(int index, const HostTimerInfo& info) {
    // A full table or no table drops the insert silently.
    if (recordSize_ <= 0 || count_ >= fw::kTimerSlots)
        return;
    // An index past the end appends: with 3 records, index 9 becomes 3.
    index = std::clamp(index, 0, count_);
    uint8_t* at = base() + index * recordSize_;
    // Records from index to the end move up one slot; memmove is used because the ranges overlap.
    std::memmove(at + recordSize_, at, static_cast<size_t>(count_ - index) * recordSize_);
    // A new record starts from zeros rather than the free-slot byte, so the fields the host does
    // not write read as 0.
    std::memset(at, 0, recordSize_);
    writeHostFields(at, info, false);
    ++count_;
    writeFlash();
}

void PackedTimerTable::modify(int index, const HostTimerInfo& info) {
    if (recordSize_ <= 0 || index < 0 || index >= count_)
        return;
    writeHostFields(base() + index * recordSize_, info, true);
    writeFlash();
}

void PackedTimerTable::remove(int index) {
    if (recordSize_ <= 0 || index < 0 || index >= count_)
        return;
    uint8_t* at = base() + index * recordSize_;
    // Later records move down one slot, and the last used slot then returns to the free-slot
    // pattern.
    std::memmove(at, at + recordSize_, static_cast<size_t>(count_ - index - 1) * recordSize_);
    --count_;
    clearSlot(count_);
    writeFlash();
}

void PackedTimerTable::writeFlash() {
    // Without a table there is no check value to keep.
    if (recordSize_ > 0) {
        // The check covers every slot, free ones included, so an empty table still has a nonzero
        // value.
        const uint16_t check = crc16Arc(base(), blockBytes());
        storage_[0] = static_cast<uint8_t>(check >> 8);
        storage_[1] = static_cast<uint8_t>(check);
    }
}

} // namespace sim
