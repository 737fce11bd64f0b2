/*
 * Builds the firmware's event pool from a list of events. Each fixed-size record is linked to the
 * next in start order through one pointer, and to the previous event of the same service through
 * another. Events whose service cannot be found are dropped. Service heads are kept per (orgNetId,
 * tsId, svcId), and the text blocks are owned here. Each `build` replaces the pool, the heads and
 * the texts, so pointers handed out earlier dangle afterwards.
 */
#include "firmware/event_lists.h"

#include "firmware/bytes.h"
#include "host/firmware_layout.h"

#include <algorithm>
#include <cstring>

namespace sim {
namespace {

namespace fw = fwlayout;

// Type 0 looks in the TV list and type 1 in the radio list. Any other type, or a number outside
// the chosen list, gives nullptr.
const FirmwareService* serviceOf(const std::vector<FirmwareService>& tv,
                                 const std::vector<FirmwareService>& radio, const FirmwareEvent& e) {
    const auto& list = e.svcType == 0 ? tv : radio;
    if ((e.svcType != 0 && e.svcType != 1) || e.svcNum < 0 || e.svcNum >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(e.svcNum)];
}

// The firmware keeps the broadcast's running status in two bits: not running 1, starting soon 2,
// running (or pausing) 3, anything else 0.
uint8_t firmwareRunningStatus(uint8_t broadcast) {
    switch (broadcast) {
    case 1:
    case 2:
        return broadcast;
    case 3:
    case 4:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// Each text gets its own heap block. Moving the unique_ptr inside the vector leaves the block in
// place, so the pointer stays valid until `texts_` is cleared by the next build.
const char* EventLists::keep(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    texts_.push_back(std::move(copy));
    return texts_.back().get();
}

void EventLists::build(const std::vector<FirmwareService>& tv, const std::vector<FirmwareService>& radio,
                       std::vector<FirmwareEvent> events) {
    // After this filter, the dereference of `serviceOf` in the loop cannot meet nullptr.
    std::erase_if(events, [&](const FirmwareEvent& e) { return serviceOf(tv, radio, e) == nullptr; });
    // Stable, so events starting at the same time keep their input order.
    std::stable_sort(events.begin(), events.end(),
                     [](const FirmwareEvent& a, const FirmwareEvent& b) { return a.start < b.start; });
    texts_.clear();
    heads_.clear();
    count_ = static_cast<int>(events.size());
    // The extra byte keeps the allocation non-empty when there are no events. Only the records
    // themselves are zeroed.
    pool_ = std::make_unique<uint8_t[]>(static_cast<size_t>(count_) * fw::kEventSize + 1);
    std::memset(pool_.get(), 0, static_cast<size_t>(count_) * fw::kEventSize);
    for (int i = 0; i < count_; ++i) {
        const FirmwareEvent& e = events[static_cast<size_t>(i)];
        const FirmwareService& s = *serviceOf(tv, radio, e);
        uint8_t* r = pool_.get() + static_cast<size_t>(i) * fw::kEventSize;
        // The pool chain runs in start order and ends with nullptr on the last record.
        bytes::putPointer(r + fw::kEventNextInPool, i + 1 < count_ ? r + fw::kEventSize : nullptr);
        // Events come in start order, so each service's list grows at its head: latest first.
        const auto key = std::make_tuple(s.orgNetId, s.tsId, s.svcId);
        auto head = heads_.find(key);
        bytes::putPointer(r + fw::kEventNextInService, head == heads_.end() ? nullptr : head->second);
        heads_[key] = r;
        // Cut to 255 bytes so the lengths stored as single bytes further down cannot overflow.
        const std::string name = e.name.substr(0, 255);
        const std::string shortText = e.shortText.substr(0, 255);
        // An event known from the schedule whose texts have not arrived has no text blocks.
        const bool texts = !(name.empty() && shortText.empty() && e.extended.empty());
        // Name and short text share one block, told apart by the two length bytes.
        bytes::putPointer(r + fw::kEventText, texts ? keep(name + shortText) : nullptr);
        bytes::putPointer(r + fw::kEventExtendedText, texts ? keep(e.extended) : nullptr);
        bytes::put16(r + fw::kEventId, e.eventId);
        r[fw::kEventRunningStatus] = firmwareRunningStatus(e.runningStatus);
        r[fw::kEventFlags] = e.flags & 0x07;
        bytes::put32(r + fw::kEventStart, e.start);
        bytes::put32(r + fw::kEventEnd, e.end);
        bytes::put16(r + fw::kEventDuration, e.duration);
        bytes::put16(r + fw::kEventSatIdx, s.satIdx);
        bytes::put16(r + fw::kEventOrgNetId, s.orgNetId);
        bytes::put16(r + fw::kEventTsId, s.tsId);
        bytes::put16(r + fw::kEventSvcId, s.svcId);
        bytes::put32(r + fw::kEventServiceType, static_cast<uint32_t>(e.svcType));
        bytes::put32(r + fw::kEventServiceNumber, static_cast<uint32_t>(e.svcNum));
        bytes::putText(r + fw::kEventLanguage, 3, e.language);
        r[fw::kEventParental] = e.parental;
        r[fw::kEventNameLength] = static_cast<uint8_t>(name.size());
        r[fw::kEventShortLength] = static_cast<uint8_t>(shortText.size());
        // The stored length is clipped to 0xFFFF, while the kept text stays whole.
        bytes::put16(r + fw::kEventExtendedLength,
                     static_cast<uint32_t>(std::min<size_t>(e.extended.size(), 0xFFFF)));
        bytes::put32(r + fw::kEventWord, e.word);
        r[fw::kEventGenre] = e.genre;
        r[fw::kEventGenre2] = e.genre2;
        bytes::put16(r + fw::kEventWord1, e.word1);
        bytes::put16(r + fw::kEventWord2, e.word2);
    }
}

// Gives the latest-starting event of the service, or nullptr when it has none.
const void* EventLists::inHash(uint16_t orgNetId, uint16_t tsId, uint16_t svcId) const {
    auto head = heads_.find(std::make_tuple(orgNetId, tsId, svcId));
    return head == heads_.end() ? nullptr : head->second;
}

} // namespace sim
