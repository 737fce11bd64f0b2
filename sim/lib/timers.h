// The recorder's timer list: at most 70 timers, indexed in the order they were added, checked
// against the box's two tuners and its one AV input.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// Result codes of adding or modifying a timer.
inline constexpr int kTimerOk = 0;
inline constexpr int kTimerInvalid = 1;
inline constexpr int kTimerBadTuner = 2;
// A conflict: this flag with the index of a clashing timer in the low 16 bits.
inline constexpr int kTimerConflictFlag = 0x10000;

struct Timer {
    uint64_t id = 0; // the model's own identity; indexes shift when timers are deleted
    HostTimerInfo info{};
};

// What the rest of the recorder needs to know to judge a timer.
struct TimerRules {
    std::function<int(int svcType)> serviceCount; // services of a type
    std::function<int64_t()> nowMinute;           // current minute number
};

class TimerTable {
  public:
    enum class Change { Added, Modified, Deleted };
    using Listener = std::function<void(Change, int index, const HostTimerInfo& info)>;

    explicit TimerTable(TimerRules rules) : rules_(std::move(rules)) {}

    int count() const { return int(timers_.size()); }
    const std::vector<Timer>& all() const { return timers_; }
    const Timer* at(int index) const;
    int indexOf(uint64_t id) const; // -1 when gone

    int add(const HostTimerInfo& info);
    int modify(int index, const HostTimerInfo& info);
    bool remove(int index);
    // Rewrites a timer without checks: the firmware moving a repeating timer on.
    void replace(int index, const HostTimerInfo& info);
    void clear();

    // Why a record is invalid, or empty when it is acceptable apart from conflicts.
    std::string invalidReason(const HostTimerInfo& info) const;
    // The result code add() would give, without changing anything; `ignoreIndex` is left out of
    // the conflict check (the timer being modified).
    int check(const HostTimerInfo& info, int ignoreIndex = -1) const;

    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    int conflictWith(const HostTimerInfo& info, int ignoreIndex) const;
    void notify(Change change, int index, const HostTimerInfo& info);

    TimerRules rules_;
    std::vector<Timer> timers_;
    uint64_t nextId_ = 1;
    Listener listener_;
};

} // namespace sim
