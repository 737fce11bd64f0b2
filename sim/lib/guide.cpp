/*
 * Stores each service's events in a list indexed like Channels::all(), which setEvents keeps
 * sorted by start. The lookups scan linearly in that order. moveEvent edits a copy and installs it
 * again through setEvents so the sort still holds. toHostEvent packs one event into the host's
 * fixed-size record.
 */
#include "guide.h"

#include "calendar.h"

#include <algorithm>
#include <cstring>

namespace sim {

void Guide::setEvents(size_t serviceIndex, std::vector<GuideEvent> events) {
    // Growing the list for a higher index leaves the services in between with empty lists.
    if (serviceIndex >= events_.size())
        events_.resize(serviceIndex + 1);
    // The stable sort keeps events with equal starts in the order they were given.
    std::stable_sort(events.begin(), events.end(),
                     [](const GuideEvent& a, const GuideEvent& b) { return a.start < b.start; });
    events_[serviceIndex] = std::move(events);
}

const std::vector<GuideEvent>& Guide::events(size_t serviceIndex) const {
    // An out-of-range index gets a shared empty list, so callers can iterate without a check.
    static const std::vector<GuideEvent> none;
    return serviceIndex < events_.size() ? events_[serviceIndex] : none;
}

// The returned pointers point into events_ and are invalid after setEvents, moveEvent or resize.
std::vector<const GuideEvent*> Guide::current(size_t serviceIndex, int64_t nowMinute) const {
    std::vector<const GuideEvent*> result;
    for (const GuideEvent& e : events(serviceIndex))
        if (e.end() > nowMinute)
            result.push_back(&e);
    return result;
}

const GuideEvent* Guide::at(size_t serviceIndex, int64_t minute) const {
    // When events overlap, the earliest-starting one that covers the minute wins.
    for (const GuideEvent& e : events(serviceIndex))
        if (e.start <= minute && minute < e.end())
            return &e;
    return nullptr;
}

bool Guide::hasEvent(size_t serviceIndex, uint16_t eventId) const {
    const auto& list = events(serviceIndex);
    return std::any_of(list.begin(), list.end(),
                       [eventId](const GuideEvent& e) { return e.eventId == eventId; });
}

bool Guide::moveEvent(size_t serviceIndex, uint16_t eventId, int64_t start, int duration) {
    if (serviceIndex >= events_.size())
        return false;
    // A copy is edited so setEvents can sort it again; only the first event with the id is moved.
    std::vector<GuideEvent> list = events_[serviceIndex];
    const auto it = std::find_if(list.begin(), list.end(),
                                 [eventId](const GuideEvent& e) { return e.eventId == eventId; });
    if (it == list.end())
        return false;
    it->start = start;
    if (duration > 0)
        it->duration = duration;
    setEvents(serviceIndex, std::move(list));
    return true;
}

HostEvent toHostEvent(const GuideEvent& e, int64_t nowMinute, uint16_t svcId, uint16_t tsId, uint16_t onId) {
    HostEvent h;
    // Zeroing the record first leaves unset fields zero and terminates the texts, which are cut to
    // one byte less than their field.
    std::memset(&h, 0, sizeof h);
    h.evtId = e.eventId;
    if (e.runningStatus >= 0)
        h.runningStatus = uint8_t(e.runningStatus);
    else
        h.runningStatus = e.start <= nowMinute && nowMinute < e.end() ? 4 : 1;
    h.parentalRating = e.parentalRating;
    // Times are packed as local minutes here, without the zone shift that the firmware's guide
    // applies.
    h.startTime = minutesToPacked(e.start);
    h.endTime = minutesToPacked(e.end());
    // Hours go in the high byte and minutes in the low byte: 135 minutes gives (2 << 8) | 15 =
    // 0x020F.
    h.duration = uint16_t(((e.duration / 60) << 8) | (e.duration % 60));
    h.contentGenre = e.genre;
    std::memcpy(h.eventName, e.name.data(), std::min(e.name.size(), sizeof h.eventName - 1));
    std::memcpy(h.description, e.shortText.data(), std::min(e.shortText.size(), sizeof h.description - 1));
    h.contentGenre2 = e.genre2;
    h.svcId = svcId;
    h.tsId = tsId;
    h.orgNetId = onId;
    return h;
}

} // namespace sim
