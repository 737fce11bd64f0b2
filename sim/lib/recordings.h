// The box's four recording slots and its playback of a recording.
#pragma once

#include "host/tap.h"

#include <array>
#include <cstdint>
#include <string>

namespace sim {

inline constexpr int kRecordingSlots = 4;

struct RecordingSlot {
    bool active = false;
    uint64_t timerId = 0;
    int64_t endMinute = 0;
    std::string path; // disk path of the recording file
    HostRecInfo info{};
};

struct Playback {
    bool active = false;
    std::string path;
    int64_t startTick = 0;
    HostPlayInfo info{};
};

class Recordings {
  public:
    std::array<RecordingSlot, kRecordingSlots>& slots() { return slots_; }
    const std::array<RecordingSlot, kRecordingSlots>& slots() const { return slots_; }
    RecordingSlot* freeSlot();
    RecordingSlot* slotOf(uint64_t timerId);
    // A tuner that no slot uses, for timers that let the firmware choose; -1 when both are busy.
    int freeTuner() const;
    HostRecInfo info(int slot) const;

    Playback& playback() { return playback_; }
    const Playback& playback() const { return playback_; }

  private:
    std::array<RecordingSlot, kRecordingSlots> slots_{};
    Playback playback_;
};

} // namespace sim
