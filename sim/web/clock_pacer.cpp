#include "clock_pacer.h"

#include <algorithm>

namespace sim::web {

namespace {
constexpr int64_t kTicksPerSecond = 100;
} // namespace

ClockPacer::ClockPacer(TimePoint now) : mark_(now) {}

bool ClockPacer::isOfferedSpeed(int speed) {
    return std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds);
}

bool ClockPacer::setSpeed(int speed, TimePoint now) {
    if (!isOfferedSpeed(speed))
        return false;
    // Time that passed at the old speed is paid at the old speed.
    carryMicroTicks_ += int64_t(due(now)) * 1000000;
    speed_ = speed;
    return true;
}

void ClockPacer::setPaused(bool paused, TimePoint now) {
    if (paused == paused_)
        return;
    paused_ = paused;
    restart(now);
}

void ClockPacer::restart(TimePoint now) {
    mark_ = now;
    carryMicroTicks_ = 0;
}

uint64_t ClockPacer::due(TimePoint now) {
    if (paused_ || now <= mark_) {
        if (paused_)
            mark_ = now;
        return 0;
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - mark_);
    mark_ = now;
    elapsed = std::min<std::chrono::microseconds>(elapsed, kMaxBacklog);
    // microseconds x ticks per second x speed = millionths of a tick
    carryMicroTicks_ += elapsed.count() * kTicksPerSecond * speed_;
    const int64_t ticks = carryMicroTicks_ / 1000000;
    carryMicroTicks_ -= ticks * 1000000;
    return uint64_t(ticks);
}

} // namespace sim::web
