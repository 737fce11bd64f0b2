// Host calls made to fail on purpose, as the recorder's own calls fail: the Nth allocation, file
// create, open, read, write, rename, delete or mapping of a disk file since the faults were last
// cleared returns what the firmware (the C library, for a mapping) returns on failure, and a disk
// can be made to run full from a chosen byte on. Each host function asks once, where it would fail.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class HostCall { Alloc, Create, Open, Read, Write, Rename, Delete, Map };
inline constexpr int kHostCallKinds = 8;

// "alloc", "create", "open", "read", "write", "rename", "delete", "map".
const char* hostCallName(HostCall kind);
std::optional<HostCall> hostCallFromName(std::string_view name);

class Faults {
  public:
    // The call of this kind numbered `nth` (0 = the next one) fails, and `count` after it as well
    // (count < 0: every later one). Counting starts again from here.
    void failCall(HostCall kind, uint64_t nth, int count = 1);
    // Writes of the plug-in stop at `bytes` more bytes from now, as on a full disk: a write that
    // no longer fits whole writes only the whole blocks that fit.
    void diskFullAfter(uint64_t bytes);
    // Nothing fails any more; the call counts start again from 0.
    void clear();

    // Asked by the host function before it acts: true when this call is to fail. Counts the call.
    bool fails(HostCall kind);
    // The blocks of a write that still fit before the disk is "full"; records what was written.
    uint32_t blocksThatFit(uint32_t blockSize, uint32_t blocks) const;
    void wrote(uint64_t bytes);
    // Bytes still free before the disk is "full"; nullopt when no limit is set.
    std::optional<uint64_t> roomLeft() const;

    // Calls of a kind since the last clear (or since the kind was last armed).
    uint64_t calls(HostCall kind) const { return counters_[index(kind)].calls; }
    uint64_t injected() const { return injected_; }
    // Bytes the plug-in wrote since the faults were last cleared or the disk limit set.
    uint64_t bytesWritten() const { return written_; }

    // "open:3" (the fourth open fails), "write:0:-1" (every write), "disk-full:4096"; false with a
    // reason when the text is not one of these.
    bool apply(std::string_view request, std::string& error);

  private:
    struct Counter {
        uint64_t calls = 0;
        uint64_t failFrom = 0;
        int failCount = 0; // 0: armed for nothing
    };
    static size_t index(HostCall kind) { return static_cast<size_t>(kind); }

    std::array<Counter, kHostCallKinds> counters_{};
    std::optional<uint64_t> diskLimit_;
    uint64_t written_ = 0;
    uint64_t injected_ = 0;
};

} // namespace sim
