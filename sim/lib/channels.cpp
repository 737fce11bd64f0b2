/*
 * Keeps the service list and numbers each service by its position among services of its own type,
 * via index lists that setServices rebuilds. find maps a type and number to a service; start and
 * startSub accept only numbers find accepts, and info fills the host's fixed-size record.
 */
#include "channels.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Zero-fills the field, then copies at most N-1 bytes, so the result is always NUL-terminated;
// with N = 8, "Terrestrial" keeps only "Terrest".
template <size_t N>
void copyField(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

void Channels::setServices(std::vector<Service> services) {
    services_ = std::move(services);
    tv_.clear();
    radio_.clear();
    for (size_t i = 0; i < services_.size(); ++i)
        (services_[i].type == kTv ? tv_ : radio_).push_back(int(i));
    // A selection still in range survives as a number; otherwise it falls back to TV number 0, or
    // radio number 0 when only radio exists.
    if (!find(currentType_, currentNum_)) {
        currentType_ = tv_.empty() && !radio_.empty() ? kRadio : kTv;
        currentNum_ = 0;
    }
}

int Channels::count(int type) const {
    if (type == kTv)
        return int(tv_.size());
    if (type == kRadio)
        return int(radio_.size());
    return 0;
}

const Service* Channels::find(int type, int num) const {
    if (num < 0 || num >= count(type))
        return nullptr;
    return &services_[size_t((type == kTv ? tv_ : radio_)[size_t(num)])];
}

HostChannelInfo Channels::info(const Service& s) const {
    HostChannelInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.satName, std::string("Terrestrial"));
    copyField(info.chName, s.name);
    info.flags = s.type == kRadio ? 1 : 0;
    info.lcn = uint16_t(s.lcn);
    info.svcId = s.serviceId;
    info.orgNetId = s.originalNetworkId;
    info.tsId = s.transportStreamId;
    info.pmtPid = s.pmtPid;
    info.videoPid = s.videoPid;
    info.audioPid = s.audioPid;
    copyField(info.providerName, s.provider);
    copyField(info.networkName, s.network);
    return info;
}

bool Channels::start(int type, int num) {
    if (!find(type, num))
        return false;
    currentType_ = type;
    currentNum_ = num;
    return true;
}

bool Channels::startSub(int type, int num) {
    if (!find(type, num))
        return false;
    subStarted_ = true;
    subType_ = type;
    subNum_ = num;
    return true;
}

} // namespace sim
