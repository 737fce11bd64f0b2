// Other plug-ins on the box, as far as the channel between plug-ins shows them: which channels were
// opened to which plug-in with which service, and the remote-control plug-in's direct key mode.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

class Siblings {
  public:
    struct Channel {
        uint32_t handle;
        uint32_t targetId;
        uint32_t serviceId;
        std::vector<uint32_t> params;
        bool open;
    };

    uint32_t open(uint32_t targetId, uint32_t serviceId, uint32_t paramCount, const uint32_t* params);
    bool close(uint32_t handle);
    const std::vector<Channel>& channels() const { return channels_; }
    // Service 1 to the remote-control plug-in switches its direct key mode on, service 2 off.
    bool remoteDirectMode() const { return remoteDirectMode_; }

  private:
    std::vector<Channel> channels_;
    uint32_t nextHandle_ = 1;
    bool remoteDirectMode_ = false;
};

} // namespace sim
