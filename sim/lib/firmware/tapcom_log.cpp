/*
 * Records every channel a plug-in opens, hands out handles 1, 2, 3 and so on, and marks closed
 * channels instead of removing them.
 */
#include "firmware/tapcom_log.h"

namespace sim {

namespace {
constexpr uint32_t kMaxParams = 64; // more than any sibling takes; a wild count is not followed
}

uint32_t TapcomLog::open(uint32_t target, uint32_t service, const uint32_t* params, uint32_t count) {
    TapcomChannel channel;
    channel.handle = nextHandle_++;
    channel.target = target;
    channel.service = service;
    // Parameters are copied and capped at kMaxParams; null params leave the list empty.
    if (params != nullptr)
        channel.params.assign(params, params + (count < kMaxParams ? count : kMaxParams));
    // Only services 1 and 2 sent to the remote plug-in change the mode; other services leave it as
    // it was.
    if (target == kRemotePluginId && (service == 1 || service == 2))
        directKeyMode_ = service == 1;
    channels_.push_back(channel);
    return channel.handle;
}

// Returns false for an unknown handle or one that is already closed.
bool TapcomLog::close(uint32_t handle) {
    for (TapcomChannel& c : channels_) {
        if (c.handle == handle && !c.closed) {
            c.closed = true;
            return true;
        }
    }
    return false;
}

// nextHandle_ is kept, so handles issued after a clear do not repeat earlier ones.
void TapcomLog::clear() {
    channels_.clear();
    directKeyMode_ = false;
}

} // namespace sim
