// The programme guide: every service's events with all their data, as the broadcast carried them.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct GuideEvent {
    uint16_t eventId = 0;
    int64_t start = 0;     // minutes since MJD 0, local time
    int duration = 0;      // minutes
    std::string name;      // bytes as broadcast (may start with a character-table selector)
    std::string shortText; // short description
    std::string extendedText;
    uint8_t genre = 0;  // first content nibble pair
    uint8_t genre2 = 0; // second one
    uint8_t parentalRating = 0;
    int runningStatus = -1; // -1: derived from the clock (4 running, 1 not running)
    int64_t end() const { return start + duration; }
};

class Guide {
  public:
    // Events of service `index` in Channels::all() order.
    void setEvents(size_t serviceIndex, std::vector<GuideEvent> events);
    void resize(size_t services) { events_.resize(services); }
    const std::vector<GuideEvent>& events(size_t serviceIndex) const;
    // The events the guide still carries at `nowMinute` (not yet ended), in start order.
    std::vector<const GuideEvent*> current(size_t serviceIndex, int64_t nowMinute) const;
    // The event running at a minute, if any.
    const GuideEvent* at(size_t serviceIndex, int64_t minute) const;
    // The broadcaster moves an event: a new start (minutes since MJD 0, local) and, when
    // `duration` is above 0, a new length. False when the service has no such event.
    bool moveEvent(size_t serviceIndex, uint16_t eventId, int64_t start, int duration);
    bool hasEvent(size_t serviceIndex, uint16_t eventId) const;

  private:
    std::vector<std::vector<GuideEvent>> events_;
};

// The host record of an event.
HostEvent toHostEvent(const GuideEvent& event, int64_t nowMinute, uint16_t svcId, uint16_t tsId,
                      uint16_t onId);

} // namespace sim
