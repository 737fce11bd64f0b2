/*
 * Turns host-call kinds to and from their script names and keeps, per kind, a counter that decides
 * which calls fail, plus an optional byte limit that makes writes behave as on a full disk.
 * `apply` parses one script request and arms either a call failure through `failCall` or the limit
 * through `diskFullAfter`. Host functions call `fails` once per call, and for writes ask
 * `blocksThatFit` first and report through `wrote`.
 */
#include "faults.h"

#include <algorithm>
#include <charconv>

namespace sim {

namespace {

// Indexed by the enum's value, so this order must match `HostCall`'s.
constexpr const char* kNames[kHostCallKinds] = {"alloc", "create", "open",   "read",
                                                "write", "rename", "delete", "map"};

// The whole text must be one number: empty text, trailing characters or a value out of the type's
// range fail. A signed `count` accepts "-1"; the unsigned `nth` does not.
template <typename T>
bool parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

const char* hostCallName(HostCall kind) {
    return kNames[static_cast<size_t>(kind)];
}

std::optional<HostCall> hostCallFromName(std::string_view name) {
    for (int i = 0; i < kHostCallKinds; ++i)
        if (name == kNames[i])
            return static_cast<HostCall>(i);
    return std::nullopt;
}

void Faults::failCall(HostCall kind, uint64_t nth, int count) {
    // Resetting `calls` to 0 is what makes `nth` count from this point on.
    counters_[index(kind)] = Counter{0, nth, count};
}

void Faults::diskFullAfter(uint64_t bytes) {
    diskLimit_ = bytes;
    written_ = 0;
}

void Faults::clear() {
    counters_ = {};
    diskLimit_.reset();
    written_ = 0;
}

bool Faults::fails(HostCall kind) {
    Counter& c = counters_[index(kind)];
    // `n` is the call's number before counting it. For `failCall(Open, 3, 1)`, opens 0 to 2 pass,
    // open 3 fails, and open 4 passes because 4 - 3 >= 1. A negative count skips the second test,
    // so every later call fails.
    const uint64_t n = c.calls++;
    if (c.failCount == 0 || n < c.failFrom)
        return false;
    if (c.failCount > 0 && n - c.failFrom >= uint64_t(c.failCount))
        return false;
    ++injected_;
    return true;
}

std::optional<uint64_t> Faults::roomLeft() const {
    if (!diskLimit_)
        return std::nullopt;
    // Clamped to 0 once more has been written than the limit allows.
    return *diskLimit_ > written_ ? *diskLimit_ - written_ : 0;
}

uint32_t Faults::blocksThatFit(uint32_t blockSize, uint32_t blocks) const {
    const auto room = roomLeft();
    // With no limit set, or a zero block size, every block is allowed.
    if (!room || blockSize == 0)
        return blocks;
    return uint32_t(std::min<uint64_t>(blocks, *room / blockSize));
}

void Faults::wrote(uint64_t bytes) {
    written_ += bytes;
}

bool Faults::apply(std::string_view request, std::string& error) {
    const size_t colon = request.find(':');
    const std::string_view kind = request.substr(0, colon);
    // Without a colon the rest is empty, so "disk-full" or "open" alone fails to parse below.
    const std::string_view rest =
        colon == std::string_view::npos ? std::string_view() : request.substr(colon + 1);
    if (kind == "disk-full") {
        uint64_t bytes = 0;
        if (!parseNumber(rest, bytes)) {
            error = "'" + std::string(request) + "': disk-full needs a byte count (disk-full:4096)";
            return false;
        }
        diskFullAfter(bytes);
        return true;
    }
    const auto call = hostCallFromName(kind);
    const size_t second = rest.find(':');
    uint64_t nth = 0;
    int count = 1;
    if (!call || !parseNumber(rest.substr(0, second), nth) ||
        (second != std::string_view::npos && !parseNumber(rest.substr(second + 1), count))) {
        error = "'" + std::string(request) +
                "' is not KIND:N[:COUNT] (KIND alloc, create, open, read, write, rename, delete or map) "
                "nor disk-full:BYTES";
        return false;
    }
    failCall(*call, nth, count);
    return true;
}

} // namespace sim
