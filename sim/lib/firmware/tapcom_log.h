// The inter-plug-in channel as the recorder sees it: every channel a plug-in opened, to which
// plug-in, with which service and parameters, and whether it was closed again. The remote-control
// plug-in's direct key mode follows the services 1 (on) and 2 (off) sent to it.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

struct TapcomChannel {
    uint32_t handle = 0;
    uint32_t target = 0;
    uint32_t service = 0;
    std::vector<uint32_t> params;
    bool closed = false;
};

class TapcomLog {
  public:
    static constexpr uint32_t kRemotePluginId = 0x8E0A4230u;

    uint32_t open(uint32_t target, uint32_t service, const uint32_t* params, uint32_t count);
    bool close(uint32_t handle);
    const std::vector<TapcomChannel>& channels() const { return channels_; }
    bool directKeyMode() const { return directKeyMode_; }
    void clear();

  private:
    std::vector<TapcomChannel> channels_;
    uint32_t nextHandle_ = 1;
    bool directKeyMode_ = false;
};

} // namespace sim
