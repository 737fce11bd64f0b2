/*
 * Keeps the box's recording slots and its one playback. Callers find slots by state or timer id
 * and pick one of the two tuners by scanning which active slots hold them.
 */
#include "recordings.h"

namespace sim {

RecordingSlot* Recordings::freeSlot() {
    for (RecordingSlot& s : slots_)
        if (!s.active)
            return &s;
    return nullptr;
}

RecordingSlot* Recordings::slotOf(uint64_t timerId) {
    for (RecordingSlot& s : slots_)
        if (s.active && s.timerId == timerId)
            return &s;
    return nullptr;
}

int Recordings::freeTuner() const {
    bool used[2] = {false, false};
    // Only tuners 0 and 1 are counted; a slot whose tuner is 2 or above marks neither as busy.
    for (const RecordingSlot& s : slots_)
        if (s.active && s.info.tuner < 2)
            used[s.info.tuner] = true;
    return !used[0] ? 0 : !used[1] ? 1 : -1;
}

HostRecInfo Recordings::info(int slot) const {
    // A negative, out-of-range or inactive slot reads as a default-constructed HostRecInfo, not an
    // error.
    if (slot < 0 || slot >= kRecordingSlots || !slots_[size_t(slot)].active)
        return HostRecInfo{};
    return slots_[size_t(slot)].info;
}

} // namespace sim
