/*
 * Tests for ClockPacer, which turns wall time into simulation ticks at 100 ticks per second times
 * the chosen speed. Each test starts from a zero time point, moves `now` forward by hand and
 * collects the ticks with due(). The cases cover ticks staying exact whatever the step, pauses,
 * speed changes that keep earlier ticks, refused speeds and the cap on ticks after a long stall.
 */
#include "clock_pacer.h"

#include <gtest/gtest.h>

namespace {

using sim::web::ClockPacer;
using namespace std::chrono_literals;

// Feeds `total` of wall time in steps of `step` and returns the ticks paid out.
uint64_t run(ClockPacer& pacer, ClockPacer::TimePoint& now, std::chrono::microseconds total,
             std::chrono::microseconds step) {
    uint64_t ticks = 0;
    // The loop stops only once `passed` reaches `total`, so a step that does not divide `total`
    // runs a little past it; callers allow for that.
    for (auto passed = 0us; passed < total; passed += step) {
        now += step;
        ticks += pacer.due(now);
    }
    return ticks;
}

TEST(ClockPacer, PaysExactlyTheSpeedTimesTheWallTimeWhateverTheStep) {
    struct Case {
        int speed;
        std::chrono::microseconds step;
        uint64_t ticksInTenSeconds;
    } cases[] = {{1, 10000us, 1000},   {1, 3333us, 1000},   {1, 7us * 1000 + 1us, 1000},
                 {60, 10000us, 60000}, {60, 4100us, 60000}, {600, 10000us, 600000},
                 {600, 2500us, 600000}};
    for (const Case& c : cases) {
        ClockPacer::TimePoint now{};
        ClockPacer pacer(now);
        // A fresh pacer per case, so no ticks carry over from the case before.
        ASSERT_TRUE(pacer.setSpeed(c.speed, now));
        // A step that does not divide ten seconds overshoots by less than a step.
        const uint64_t ticks = run(pacer, now, 10s, c.step);
        // One step's worth of ticks plus one for rounding: at x60 with 4100 µs steps, 4100 * 60 /
        // 10000 + 1 = 25. The loop runs 2440 steps, or 10.004 s, which pays 60024 ticks.
        const uint64_t overshoot = uint64_t(c.step.count()) * uint64_t(c.speed) / 10000 + 1;
        EXPECT_GE(ticks, c.ticksInTenSeconds) << c.speed << " " << c.step.count();
        EXPECT_LE(ticks, c.ticksInTenSeconds + overshoot) << c.speed << " " << c.step.count();
    }
}

TEST(ClockPacer, PausedTimeDoesNotCountAndResumingStartsAfresh) {
    ClockPacer::TimePoint now{};
    ClockPacer pacer(now);
    EXPECT_EQ(run(pacer, now, 1s, 10ms), 100u);
    pacer.setPaused(true, now);
    EXPECT_EQ(run(pacer, now, 5s, 10ms), 0u);
    pacer.setPaused(false, now);
    // 2 s at x1 pays 200 ticks, so none of the 5 paused seconds are paid after resuming.
    EXPECT_EQ(run(pacer, now, 2s, 10ms), 200u);
}

TEST(ClockPacer, ChangingSpeedKeepsWhatWasEarnedAtTheOldSpeed) {
    ClockPacer::TimePoint now{};
    ClockPacer pacer(now);
    now += 200ms; // 20 ticks at x1, not yet collected
    ASSERT_TRUE(pacer.setSpeed(600, now));
    now += 100ms; // 6000 ticks at x600
    // 200 ms at x1 is 20 ticks and 100 ms at x600 is 6000, and both come out together as 6020.
    EXPECT_EQ(pacer.due(now), 6020u);
}

TEST(ClockPacer, RefusesSpeedsItDoesNotOffer) {
    ClockPacer::TimePoint now{};
    ClockPacer pacer(now);
    // Only speeds such as 1, 60 and 600, used above, are accepted.
    for (int speed : {0, -1, 2, 61, 6000})
        EXPECT_FALSE(pacer.setSpeed(speed, now)) << speed;
    // After all those refusals the speed is still the starting x1.
    EXPECT_EQ(pacer.speed(), 1);
}

TEST(ClockPacer, ALongStallIsNotMadeUpInOneBurst) {
    ClockPacer::TimePoint now{};
    ClockPacer pacer(now);
    ASSERT_TRUE(pacer.setSpeed(600, now));
    now += 30s; // the machine was busy
    // The 30 s stall pays only kMaxBacklog's worth of ticks at x600, with its count read as
    // thousandths of a second as the expression does.
    EXPECT_EQ(pacer.due(now), uint64_t(600 * 100 * ClockPacer::kMaxBacklog.count() / 1000));
}

} // namespace
