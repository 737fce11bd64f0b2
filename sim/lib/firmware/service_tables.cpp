/*
 * Serialises the firmware's service lists into one byte block and reads channel ids back from it.
 * Tables writes the TV and radio service records in list order and interns satellites,
 * transponders and providers, so each distinct one is written once and services refer to it by
 * index. buildServiceTables then lays out a header of counts and offsets followed by the five
 * tables. channelIdFromTables follows those offsets from a service to its transponder and on to
 * its satellite, checking each record against the block size.
 */
#include "firmware/service_tables.h"

#include "firmware/bytes.h"
#include "host/firmware_layout.h"

#include <map>
#include <tuple>

namespace sim {
namespace {

namespace fw = fwlayout;

// Shared records are stored once; each gets the index of its first appearance.
template <typename Key>
class Interner {
  public:
    // emplace inserts only absent keys, and a new key receives the current map size as its index.
    // Keys therefore number 0, 1, 2 in order of first appearance, which matches the record order
    // as long as each added key's record is appended at once.
    uint16_t index(const Key& key, bool& added) {
        auto [it, inserted] = indexes_.emplace(key, static_cast<uint16_t>(indexes_.size()));
        added = inserted;
        return it->second;
    }

  private:
    std::map<Key, uint16_t> indexes_;
};

struct Tables {
    std::vector<uint8_t> tv, radio, satellites, transponders, providers;
    Interner<std::tuple<std::string, uint16_t>> satelliteKeys;
    Interner<std::tuple<uint16_t, uint16_t, uint16_t, std::string>> transponderKeys;
    Interner<std::string> providerKeys;

    // The satellite key is the name plus the position. A record is appended only on the key's
    // first appearance, so its place in satellites equals its index.
    uint16_t satellite(const FirmwareService& s) {
        bool added = false;
        const uint16_t i = satelliteKeys.index({s.satellite, s.satellitePosition}, added);
        if (added) {
            uint8_t* r = grow(satellites, fw::kSatelliteSize);
            bytes::put16(r + fw::kSatellitePosition, s.satellitePosition);
            bytes::putText(r + fw::kSatelliteName, fw::kSatelliteNameLength - 1, s.satellite);
        }
        return i;
    }
    // The transponder key holds the satellite index, ts id, original network id and network name,
    // but not networkId, frequency or symbol rate. Services that differ only in those share the
    // record written for the first of them.
    uint16_t transponder(const FirmwareService& s) {
        const uint16_t sat = satellite(s);
        bool added = false;
        const uint16_t i = transponderKeys.index({sat, s.tsId, s.orgNetId, s.network}, added);
        if (added) {
            uint8_t* r = grow(transponders, fw::kTransponderSize);
            bytes::put16(r + fw::kTransponderSatellite, sat);
            bytes::put16(r + fw::kTransponderTsId, s.tsId);
            bytes::put16(r + fw::kTransponderOrgNetId, s.orgNetId);
            bytes::put16(r + fw::kTransponderNetworkId, s.networkId);
            bytes::put32(r + fw::kTransponderFrequency, s.frequency);
            bytes::put32(r + fw::kTransponderSymbolRate, s.symbolRate);
            bytes::putText(r + fw::kTransponderNetworkName, fw::kTransponderNetworkNameLength - 1, s.network);
        }
        return i;
    }
    uint16_t provider(const FirmwareService& s) {
        // A service without a provider gets kNoProvider and adds no provider record.
        if (s.provider.empty())
            return fw::kNoProvider;
        bool added = false;
        const uint16_t i = providerKeys.index(s.provider, added);
        if (added)
            bytes::putText(grow(providers, fw::kProviderSize) + fw::kProviderName,
                           fw::kProviderNameLength - 1, s.provider);
        return i;
    }
    void service(std::vector<uint8_t>& table, const FirmwareService& s) {
        // The transponder and provider are resolved first because they grow other vectors; r
        // points into table and is taken last.
        const uint16_t tp = transponder(s);
        const uint16_t pr = provider(s);
        uint8_t* r = grow(table, fw::kServiceSize);
        bytes::put16(r + fw::kServiceTransponder, tp);
        bytes::put16(r + fw::kServiceId, s.svcId);
        bytes::put16(r + fw::kServicePmtPid, s.pmtPid);
        bytes::put16(r + fw::kServiceVideoPid, s.videoPid);
        bytes::put16(r + fw::kServiceAudioPid, s.audioPid);
        bytes::put16(r + fw::kServiceLcn, s.lcn);
        bytes::put16(r + fw::kServiceProvider, pr);
        bytes::put16(r + fw::kServiceFlags, s.flags);
        bytes::putText(r + fw::kServiceName, fw::kServiceNameLength - 1, s.name);
    }
    // Appends size zero bytes and returns a pointer to them, so unwritten fields stay zero. The
    // pointer is valid only until the same vector is resized again.
    static uint8_t* grow(std::vector<uint8_t>& table, int size) {
        table.resize(table.size() + static_cast<size_t>(size), 0);
        return table.data() + table.size() - size;
    }
};

// Returns where the table starts inside block. Because the header comes first, the offsets are
// measured from the block's start.
uint32_t append(std::vector<uint8_t>& block, const std::vector<uint8_t>& table) {
    const auto offset = static_cast<uint32_t>(block.size());
    block.insert(block.end(), table.begin(), table.end());
    return offset;
}

} // namespace

std::vector<uint8_t> buildServiceTables(const std::vector<FirmwareService>& tv,
                                        const std::vector<FirmwareService>& radio) {
    Tables t;
    for (const FirmwareService& s : tv)
        t.service(t.tv, s);
    for (const FirmwareService& s : radio)
        t.service(t.radio, s);
    // The header is written with counts first and filled with offsets once the tables are
    // appended. The TV table starts at kSvcHeaderSize, and the radio table starts tv.size() times
    // kServiceSize bytes later.
    std::vector<uint8_t> block(fw::kSvcHeaderSize, 0);
    bytes::put16(&block[fw::kSvcTvCount], static_cast<uint32_t>(tv.size()));
    bytes::put16(&block[fw::kSvcRadioCount], static_cast<uint32_t>(radio.size()));
    bytes::put16(&block[fw::kSvcSatelliteCount],
                 static_cast<uint32_t>(t.satellites.size() / fw::kSatelliteSize));
    bytes::put16(&block[fw::kSvcTransponderCount],
                 static_cast<uint32_t>(t.transponders.size() / fw::kTransponderSize));
    bytes::put16(&block[fw::kSvcProviderCount],
                 static_cast<uint32_t>(t.providers.size() / fw::kProviderSize));
    const uint32_t tvAt = append(block, t.tv);
    const uint32_t radioAt = append(block, t.radio);
    const uint32_t satAt = append(block, t.satellites);
    const uint32_t tpAt = append(block, t.transponders);
    const uint32_t prAt = append(block, t.providers);
    bytes::put32(&block[fw::kSvcTvTable], tvAt);
    bytes::put32(&block[fw::kSvcRadioTable], radioAt);
    bytes::put32(&block[fw::kSvcSatelliteTable], satAt);
    bytes::put32(&block[fw::kSvcTransponderTable], tpAt);
    bytes::put32(&block[fw::kSvcProviderTable], prAt);
    return block;
}

// Returns 0 for a short block, a type other than 0 or 1, a negative or too-large number, or an
// index or record outside the block.
uint64_t channelIdFromTables(const std::vector<uint8_t>& block, int svcType, int svcNum) {
    if (block.size() < static_cast<size_t>(fw::kSvcHeaderSize) || svcType < 0 || svcType > 1 || svcNum < 0)
        return 0;
    const uint8_t* b = block.data();
    // The sum is formed in 64 bits, so a large offset cannot wrap past the size check.
    const auto within = [&](uint32_t offset, int size) {
        return offset + static_cast<uint64_t>(size) <= block.size();
    };
    const int count = bytes::get16(b + (svcType == 0 ? fw::kSvcTvCount : fw::kSvcRadioCount));
    if (svcNum >= count)
        return 0;
    const uint32_t svc = bytes::get32(b + (svcType == 0 ? fw::kSvcTvTable : fw::kSvcRadioTable)) +
                         static_cast<uint32_t>(svcNum) * fw::kServiceSize;
    if (!within(svc, fw::kServiceSize))
        return 0;
    const uint16_t tpIndex = bytes::get16(b + svc + fw::kServiceTransponder);
    if (tpIndex >= bytes::get16(b + fw::kSvcTransponderCount))
        return 0;
    const uint32_t tp = bytes::get32(b + fw::kSvcTransponderTable) + tpIndex * uint32_t{fw::kTransponderSize};
    const uint16_t satIndex = bytes::get16(b + tp + fw::kTransponderSatellite);
    if (!within(tp, fw::kTransponderSize) || satIndex >= bytes::get16(b + fw::kSvcSatelliteCount))
        return 0;
    const uint32_t sat = bytes::get32(b + fw::kSvcSatelliteTable) + satIndex * uint32_t{fw::kSatelliteSize};
    if (!within(sat, fw::kSatelliteSize))
        return 0;
    // The id is satellite position << 48, original network id << 32, ts id << 16 and service id;
    // position 0, network 0x2114, ts 0x0001 and service 0x0010 give 0x0000211400010010.
    return uint64_t{bytes::get16(b + sat + fw::kSatellitePosition)} << 48 |
           uint64_t{bytes::get16(b + tp + fw::kTransponderOrgNetId)} << 32 |
           uint64_t{bytes::get16(b + tp + fw::kTransponderTsId)} << 16 |
           bytes::get16(b + svc + fw::kServiceId);
}

} // namespace sim
