// The recorder's services (TV and radio) and which one the main picture shows.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

inline constexpr int kTv = 0;
inline constexpr int kRadio = 1;

struct Service {
    int type = kTv;
    std::string name; // bytes as broadcast, possibly starting with a character-table selector
    int lcn = 0;
    uint16_t serviceId = 0;
    uint16_t transportStreamId = 0;
    uint16_t originalNetworkId = 0;
    uint16_t pmtPid = 0, videoPid = 0, audioPid = 0;
    std::string provider;
    std::string network;
};

class Channels {
  public:
    void setServices(std::vector<Service> services);
    int count(int type) const;
    // Service number `num` of a type (its position among services of that type).
    const Service* find(int type, int num) const;
    const std::vector<Service>& all() const { return services_; }
    HostChannelInfo info(const Service& service) const;

    int currentType() const { return currentType_; }
    int currentNum() const { return currentNum_; }
    bool start(int type, int num); // main picture
    bool startSub(int type, int num);
    void stopSub() { subStarted_ = false; }
    bool subStarted() const { return subStarted_; }

  private:
    std::vector<Service> services_;
    std::vector<int> tv_, radio_; // indexes into services_
    int currentType_ = kTv;
    int currentNum_ = 0;
    bool subStarted_ = false;
    int subType_ = kTv, subNum_ = 0;
};

} // namespace sim
