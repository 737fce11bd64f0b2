// The recorder's clock: local time and the tick counter (1/100 s since the recorder started).
// Simulated time moves only when the recorder is told to advance it, so every run is repeatable.
#pragma once

#include "calendar.h"

#include <cstdint>

namespace sim {

inline constexpr int kTicksPerSecond = 100;

class Clock {
  public:
    explicit Clock(const LocalTime& start = {});

    LocalTime now() const { return LocalTime::fromTotalSeconds(localTicks_ / kTicksPerSecond); }
    int64_t localTicks() const { return localTicks_; }
    // Minutes since MJD 0, the unit of timer starts.
    int64_t minuteNumber() const { return localTicks_ / (60 * kTicksPerSecond); }
    uint32_t tick() const { return tick_; }
    // Ticks that may still pass before the clock would leave the recorder's last day.
    uint64_t ticksLeft() const {
        const int64_t last = kEndOfLastDayMinute * 60 * kTicksPerSecond - 1;
        return last > localTicks_ ? uint64_t(last - localTicks_) : 0;
    }

    void advance(uint32_t ticks);
    // Sets the local time; the tick counter runs on undisturbed, as when the box learns the time.
    void set(const LocalTime& time);

    // Minutes east of UTC; the local time already includes it.
    int timeZoneMinutes() const { return timeZoneMinutes_; }
    void setTimeZoneMinutes(int minutes) { timeZoneMinutes_ = minutes; }

  private:
    int64_t localTicks_ = 0;
    uint32_t tick_ = 0;
    int timeZoneMinutes_ = 0;
};

} // namespace sim
