// When a timer's occurrences fall: one-time timers once, repeating ones by their reservation type.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <vector>

namespace sim {

// A span of minutes since MJD 0, end exclusive.
struct Span {
    int64_t start = 0;
    int64_t end = 0;
    bool overlaps(const Span& other) const { return start < other.end && other.start < end; }
};

bool isRepeating(uint8_t reservationType);
// Whether a repeating timer of this type runs on the given weekday (0 = Monday).
bool runsOnWeekday(uint8_t reservationType, int weekday);

// Occurrences of the timer that overlap [from, to), in time order. The stored start is always the
// first occurrence, as the firmware keeps it.
std::vector<Span> occurrences(const HostTimerInfo& timer, int64_t from, int64_t to);

// The start (minutes) of the first occurrence after `afterStart`, for a repeating timer.
int64_t nextOccurrenceStart(const HostTimerInfo& timer, int64_t afterStart);

} // namespace sim
