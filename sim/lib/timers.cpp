/*
 * Keeps the timer list and judges each record before it goes in. invalidReason checks the fields
 * one by one, check adds the tuner test and the conflict test, and add and modify store a record
 * only when check returns kTimerOk. conflictWith expands timers into their occurrences and looks
 * for an instant where the active claims need more than the box has. Every change passes through
 * notify, so a listener sees the index and the record; ids stay with a timer while indexes shift
 * on removal.
 */
#include "timers.h"

#include "calendar.h"
#include "schedule.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Only isRec 1 takes a tuner, so any other timer never takes part in a conflict.
bool usesTuner(const HostTimerInfo& t) {
    return t.isRec == 1;
}

// One timer's claim during an overlap.
struct Claim {
    int index; // -1 for the candidate
    uint8_t tuner;
    Span span;
};

// Whether the claims active at one instant fit the box: each fixed tuner once, two tuners in all,
// one AV input.
bool fits(const std::vector<const Claim*>& active) {
    int tuner1 = 0, tuner2 = 0, any = 0, av = 0;
    for (const Claim* c : active) {
        switch (c->tuner) {
        case TUNER_1:
            ++tuner1;
            break;
        case TUNER_2:
            ++tuner2;
            break;
        case TUNER_ANY:
            ++any;
            break;
        // Any tuner value other than the three named ones counts as the AV input; check rejects
        // unknown values for the candidate before it gets here.
        default:
            ++av;
            break;
        }
    }
    // Example: TUNER_1 with two TUNER_ANY claims fails on three tuners in all, while TUNER_1,
    // TUNER_2 and one AV input fits.
    return tuner1 <= 1 && tuner2 <= 1 && tuner1 + tuner2 + any <= 2 && av <= 1;
}

bool validTuner(uint8_t tuner) {
    return tuner == TUNER_1 || tuner == TUNER_2 || tuner == TUNER_ANY || tuner == TUNER_AV_INPUT;
}

} // namespace

const Timer* TimerTable::at(int index) const {
    // A negative or past-the-end index gives null, which modify, replace and remove use as their
    // bounds check.
    if (index < 0 || index >= count())
        return nullptr;
    return &timers_[size_t(index)];
}

int TimerTable::indexOf(uint64_t id) const {
    for (size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].id == id)
            return int(i);
    return -1;
}

std::string TimerTable::invalidReason(const HostTimerInfo& t) const {
    if (t.isRec > 1)
        return "isRec must be 0 or 1";
    if (t.reservationType > RESERVE_IR)
        return "reservationType must be 0..5";
    if (t.nameFix > 1)
        return "nameFix must be 0 or 1";
    if (t.duration == 0)
        return "duration must be at least one minute";
    if (!isValidPacked(t.startTime))
        return "startTime is not a valid date and time";
    // A name that fills the whole array with no zero byte is rejected before the next check reads
    // it as a string.
    if (std::memchr(t.fileName, 0, sizeof t.fileName) == nullptr)
        return "fileName is not terminated";
    if (t.isRec && t.fileName[0] == 0)
        return "a recording needs a file name";
    if (t.tuner != TUNER_AV_INPUT) {
        if (t.svcType > 1)
            return "svcType must be 0 (TV) or 1 (radio)";
        // AV-input timers skip both service checks, and the service number is not checked at all
        // when no serviceCount rule was given.
        if (rules_.serviceCount && t.svcNum >= rules_.serviceCount(t.svcType))
            return "svcNum names no service";
    }
    if (packedToMinutes(t.startTime) + t.duration > kEndOfLastDayMinute)
        return "the timer would end after the recorder's last day (2038-04-22)";
    // Only one-time timers are tested against the clock, and only when a nowMinute rule exists; a
    // timer that ends exactly at the current minute counts as ended.
    if (t.reservationType == RESERVE_ONE_TIME && rules_.nowMinute &&
        packedToMinutes(t.startTime) + t.duration <= rules_.nowMinute())
        return "the timer has already ended";
    return {};
}

int TimerTable::check(const HostTimerInfo& info, int ignoreIndex) const {
    // Invalid fields win over a bad tuner, and a bad tuner wins over a conflict, so exactly one
    // code comes back.
    if (!invalidReason(info).empty())
        return kTimerInvalid;
    if (!validTuner(info.tuner))
        return kTimerBadTuner;
    const int clash = conflictWith(info, ignoreIndex);
    // Example: a clash with timer 3 gives 0x10000 | 3 = 0x10003.
    return clash < 0 ? kTimerOk : kTimerConflictFlag | clash;
}

// The index of the lowest timer that is active when the candidate would need more than the box
// has, or -1 when it fits. Occurrences of repeating timers count, over a window long enough to
// bring every pattern round (a week) past the latest start.
int TimerTable::conflictWith(const HostTimerInfo& candidate, int ignoreIndex) const {
    if (!usesTuner(candidate))
        return -1;
    // The window runs from the candidate's start to eight days past the latest end of the
    // candidate or of any stored timer.
    int64_t horizon = packedToMinutes(candidate.startTime) + candidate.duration;
    int64_t from = packedToMinutes(candidate.startTime);
    for (const Timer& t : timers_)
        horizon = std::max(horizon, packedToMinutes(t.info.startTime) + t.info.duration);
    horizon += 8 * 1440;

    for (const Span& mine : occurrences(candidate, from, horizon)) {
        std::vector<Claim> claims{{-1, candidate.tuner, mine}};
        for (size_t i = 0; i < timers_.size(); ++i) {
            if (int(i) == ignoreIndex || !usesTuner(timers_[i].info))
                continue;
            // For each occurrence of the candidate, only the occurrences of other tuner-using
            // timers between that occurrence's start and end are collected.
            for (const Span& theirs : occurrences(timers_[i].info, mine.start, mine.end))
                claims.push_back({int(i), timers_[i].info.tuner, theirs});
        }
        // Demand only rises where some claim starts, so checking those instants is enough.
        for (const Claim& at : claims) {
            // A claim that began before this occurrence is tested at the occurrence's start,
            // because only that range concerns the candidate.
            const int64_t instant = std::max(at.span.start, mine.start);
            std::vector<const Claim*> active;
            for (const Claim& c : claims)
                if (c.span.start <= instant && instant < c.span.end)
                    active.push_back(&c);
            if (fits(active))
                continue;
            // The candidate has index -1 and is never blamed, so the lowest index among the other
            // active claims is reported.
            int lowest = -1;
            for (const Claim* c : active)
                if (c->index >= 0 && (lowest < 0 || c->index < lowest))
                    lowest = c->index;
            return lowest;
        }
    }
    return -1;
}

int TimerTable::add(const HostTimerInfo& info) {
    // A full table is reported as invalid before any field is looked at.
    if (count() >= TIMER_MAX)
        return kTimerInvalid;
    const int code = check(info);
    if (code != kTimerOk)
        return code;
    // The new timer takes the next id and the last index.
    timers_.push_back({nextId_++, info});
    notify(Change::Added, count() - 1, info);
    return kTimerOk;
}

int TimerTable::modify(int index, const HostTimerInfo& info) {
    if (!at(index))
        return kTimerInvalid;
    // The timer's own index is left out, so it cannot clash with its old form.
    const int code = check(info, index);
    if (code != kTimerOk)
        return code;
    timers_[size_t(index)].info = info;
    notify(Change::Modified, index, info);
    return kTimerOk;
}

void TimerTable::replace(int index, const HostTimerInfo& info) {
    if (!at(index))
        return;
    timers_[size_t(index)].info = info;
    notify(Change::Modified, index, info);
}

bool TimerTable::remove(int index) {
    if (!at(index))
        return false;
    // The record is copied before the erase so the listener still gets it; every later timer's
    // index drops by one.
    const HostTimerInfo gone = timers_[size_t(index)].info;
    timers_.erase(timers_.begin() + index);
    notify(Change::Deleted, index, gone);
    return true;
}

void TimerTable::clear() {
    // Removing from the end keeps the other indexes stable, so each Deleted notice names the
    // current last index.
    while (!timers_.empty())
        remove(count() - 1);
}

void TimerTable::notify(Change change, int index, const HostTimerInfo& info) {
    if (listener_)
        listener_(change, index, info);
}

} // namespace sim
