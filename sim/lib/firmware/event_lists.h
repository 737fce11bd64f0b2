// The guide's event lists as the firmware keeps them: one pool of fixed-size event records,
// linked once as the list of every event in use and once per service (latest event first), with
// their texts held beside the pool (none for an event whose texts have not arrived). Rebuilt whole from the
// recorder's guide.
#pragma once

#include "firmware/firmware_data.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace sim {

class EventLists {
  public:
    // `services[type][number]` gives each event's service keys; events of unknown services are left out.
    void build(const std::vector<FirmwareService>& tv, const std::vector<FirmwareService>& radio,
               std::vector<FirmwareEvent> events);

    const void* inUsePool() const { return count_ == 0 ? nullptr : pool_.get(); }
    const void* inHash(uint16_t orgNetId, uint16_t tsId, uint16_t svcId) const;
    int count() const { return count_; }

  private:
    const char* keep(const std::string& text);

    std::unique_ptr<uint8_t[]> pool_;
    int count_ = 0;
    std::vector<std::unique_ptr<char[]>> texts_;
    std::map<std::tuple<uint16_t, uint16_t, uint16_t>, const void*> heads_;
};

} // namespace sim
