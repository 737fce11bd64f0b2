/*
 * Keeps a record of channels opened between plug-ins. open() hands out handles counting up from 1
 * and keeps every channel; close() only marks a channel shut and never removes it.
 */
#include "siblings.h"

#include "host/tap.h"

namespace sim {

uint32_t Siblings::open(uint32_t targetId, uint32_t serviceId, uint32_t paramCount, const uint32_t* params) {
    Channel channel{nextHandle_++, targetId, serviceId, {}, true};
    // At most 64 parameters are kept, and a null params pointer keeps none.
    for (uint32_t i = 0; params && i < paramCount && i < 64; ++i)
        channel.params.push_back(params[i]);
    if (targetId == REMOTE_PLUGIN_ID && (serviceId == 1 || serviceId == 2))
        remoteDirectMode_ = serviceId == 1;
    channels_.push_back(channel);
    return channel.handle;
}

bool Siblings::close(uint32_t handle) {
    for (Channel& c : channels_)
        if (c.handle == handle && c.open) {
            c.open = false;
            return true;
        }
    return false;
}

} // namespace sim
