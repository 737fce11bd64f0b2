/*
 * Advancing moves local time and the tick counter together; setting the time moves only local
 * time.
 */
#include "clock.h"

namespace sim {

Clock::Clock(const LocalTime& start) {
    set(start);
}

void Clock::advance(uint32_t ticks) {
    localTicks_ += ticks;
    tick_ += ticks;
}

void Clock::set(const LocalTime& time) {
    localTicks_ = time.totalSeconds() * kTicksPerSecond;
}

} // namespace sim
