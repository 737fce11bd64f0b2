// The firmware's packed timer table: 70 records of the layout's size behind a 4-byte lead whose
// first two bytes hold the CRC-16/ARC check value of the whole block (most significant byte
// first, as TAP_Get16bit reads it). The table is the store:
// host changes rewrite the fields the host knows and keep every other byte, so what a plug-in
// writes into a record survives until that timer is changed again through the host.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <vector>

namespace sim {

uint16_t crc16Arc(const uint8_t* data, size_t length);

// Packed local time moved by a number of minutes (MJD << 16 | hour << 8 | minute).
uint32_t addMinutes(uint32_t packed, int minutes);

class PackedTimerTable {
  public:
    explicit PackedTimerTable(int recordSize = 0);

    int recordSize() const { return recordSize_; }
    int count() const { return count_; }
    // Address of record 0, as the firmware symbol publishes it; the check value lies 4 bytes before.
    uint8_t* base() { return storage_.data() + kLead; }
    const uint8_t* base() const { return storage_.data() + kLead; }
    const uint8_t* record(int index) const;
    uint16_t storedCheck() const;

    // The host's view of a record: `info` with every field the table holds taken from the table,
    // so that what a plug-in wrote into the record shows through the host interface too.
    HostTimerInfo hostView(int index, const HostTimerInfo& info) const;

    void insert(int index, const HostTimerInfo& info);
    void modify(int index, const HostTimerInfo& info);
    void remove(int index);
    // Recomputes the check value over the whole block, as saving the settings to flash does.
    void writeFlash();

  private:
    static constexpr int kLead = 4;
    void writeHostFields(uint8_t* record, const HostTimerInfo& info, bool keepGuideLink);
    void clearSlot(int index);
    size_t blockBytes() const;

    int recordSize_;
    int count_ = 0;
    std::vector<uint8_t> storage_;
};

} // namespace sim
