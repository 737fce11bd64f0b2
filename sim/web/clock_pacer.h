// Real-time pacing of the recorder's simulated clock: how many ticks of 1/100 s are due after a
// stretch of wall-clock time, at the chosen speed. Keeps the fraction of a tick that is not yet
// due, so x1 runs exactly 100 ticks a second however the caller's loop is timed.
#pragma once

#include <chrono>
#include <cstdint>

namespace sim::web {

class ClockPacer {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Speeds the viewer offers: simulated seconds per real second.
    static constexpr int kSpeeds[] = {1, 60, 600};
    // A loop that falls further behind than this forgets the backlog instead of racing to catch up.
    static constexpr std::chrono::milliseconds kMaxBacklog{250};

    explicit ClockPacer(TimePoint now);

    static bool isOfferedSpeed(int speed);
    // False (and nothing changes) for a speed that is not offered.
    bool setSpeed(int speed, TimePoint now);
    int speed() const { return speed_; }

    void setPaused(bool paused, TimePoint now);
    bool paused() const { return paused_; }

    // Ticks due since the last call; the caller lets exactly that many pass.
    uint64_t due(TimePoint now);

  private:
    // Wall time accounted for so far; what lies beyond it is not yet paid out as ticks.
    void restart(TimePoint now);

    TimePoint mark_;
    int64_t carryMicroTicks_ = 0; // millionths of a tick already earned
    int speed_ = 1;
    bool paused_ = false;
};

} // namespace sim::web
