/*
 * Reads the firmware's service, provider, transponder and satellite tables from a block whose
 * address a symbol holds. The block starts with a header of little-endian 16-bit counts and 32-bit
 * table offsets, and every record is fixed-size. Each lookup resolves the symbol again through
 * block(), with no caching. A channel id is built by following the index in each record: service
 * to transponder, transponder to satellite. The four 16-bit values found are then packed into one
 * 64-bit number.
 */
#include "support/firmware_services.h"

#include <string.h>

#include "host/firmware_layout.h"
#include "support/firmware_symbols.h"

namespace {

using namespace fwlayout;

// Bytes are combined one at a time, so the read is little-endian on any processor and at any
// alignment.
uint16_t u16At(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t u32At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The record's text field holds exactly length bytes and no terminator is assumed, so out must
// take length + 1 bytes.
void copyText(char* out, const uint8_t* p, int length) {
    memcpy(out, p, length);
    out[length] = 0;
}

// The symbol holds the address of the block.
const uint8_t* block() {
    void* const* slot = static_cast<void* const*>(TryResolve(kSymServiceTables));
    return slot != nullptr ? static_cast<const uint8_t*>(*slot) : nullptr;
}

// Record `index` of the table whose count and offset the header holds, or null when out of range.
const uint8_t* record(int countField, int tableField, int recordSize, int index) {
    const uint8_t* base = block();
    // The count is read from the header on every call, so an index is checked against the table as
    // it is at that moment.
    if (base == nullptr || index < 0 || index >= u16At(base + countField)) {
        return nullptr;
    }
    // Example: a table offset of 0x100, a record size of 0x50 and index 3 give base + 0x100 +
    // 0xF0.
    return base + u32At(base + tableField) + static_cast<uint32_t>(index) * recordSize;
}

const uint8_t* serviceRecord(int serviceType, int serviceNumber) {
    // Only TV (0) and radio (1) have tables; any other type is refused here, as it is in
    // FlashServiceGetTotal.
    if (serviceType != 0 && serviceType != 1) {
        return nullptr;
    }
    return serviceType == 0 ? record(kSvcTvCount, kSvcTvTable, kServiceSize, serviceNumber)
                            : record(kSvcRadioCount, kSvcRadioTable, kServiceSize, serviceNumber);
}

} // namespace

int FlashServiceGetTotal(int serviceType) {
    const uint8_t* base = block();
    if (base == nullptr || (serviceType != 0 && serviceType != 1)) {
        return 0;
    }
    return u16At(base + (serviceType == 0 ? kSvcTvCount : kSvcRadioCount));
}

int FlashServiceGetInfo(int serviceType, int serviceNumber, FlashServiceInfo* info) {
    const uint8_t* p = serviceRecord(serviceType, serviceNumber);
    if (p == nullptr || info == nullptr) {
        return 0;
    }
    info->transponderIndex = u16At(p + kServiceTransponder);
    info->serviceId = u16At(p + kServiceId);
    info->lcn = u16At(p + kServiceLcn);
    info->providerIndex = u16At(p + kServiceProvider);
    info->flags = u16At(p + kServiceFlags);
    copyText(info->name, p + kServiceName, kServiceNameLength);
    // The provider name stays empty when the provider index is out of range. The service still
    // counts as read and 1 is returned.
    info->providerName[0] = 0;
    const uint8_t* provider =
        record(kSvcProviderCount, kSvcProviderTable, kProviderSize, info->providerIndex);
    if (provider != nullptr) {
        copyText(info->providerName, provider + kProviderName, kProviderNameLength);
    }
    return 1;
}

int FlashTransponderGetInfo(int index, FlashTransponderInfo* info) {
    const uint8_t* p = record(kSvcTransponderCount, kSvcTransponderTable, kTransponderSize, index);
    if (p == nullptr || info == nullptr) {
        return 0;
    }
    info->satelliteIndex = u16At(p + kTransponderSatellite);
    info->tsId = u16At(p + kTransponderTsId);
    info->orgNetId = u16At(p + kTransponderOrgNetId);
    info->networkId = u16At(p + kTransponderNetworkId);
    copyText(info->networkName, p + kTransponderNetworkName, kTransponderNetworkNameLength);
    return 1;
}

int FlashSatelliteGetInfo(int index, FlashSatelliteInfo* info) {
    const uint8_t* p = record(kSvcSatelliteCount, kSvcSatelliteTable, kSatelliteSize, index);
    if (p == nullptr || info == nullptr) {
        return 0;
    }
    info->position = u16At(p + kSatellitePosition);
    copyText(info->name, p + kSatelliteName, kSatelliteNameLength);
    return 1;
}

uint64_t LogoManager_CalculateChannelID(uint16_t satelliteValue, uint16_t orgNetId, uint16_t tsId,
                                        uint16_t serviceId) {
    // Example: position 130, orgNetId 1, tsId 2 and serviceId 3 give 0x0082000100020003, one
    // 16-bit field per quarter with the satellite highest.
    return static_cast<uint64_t>(satelliteValue) << 48 | static_cast<uint64_t>(orgNetId) << 32 |
           static_cast<uint64_t>(tsId) << 16 | serviceId;
}

uint64_t LogoManager_GetChannelID(int serviceType, int serviceNumber) {
    FlashServiceInfo service;
    FlashTransponderInfo transponder;
    FlashSatelliteInfo satellite;
    // The chain stops at the first record that cannot be read, so a result of 0 does not say which
    // of the three failed.
    if (!FlashServiceGetInfo(serviceType, serviceNumber, &service) ||
        !FlashTransponderGetInfo(service.transponderIndex, &transponder) ||
        !FlashSatelliteGetInfo(transponder.satelliteIndex, &satellite)) {
        return 0;
    }
    return LogoManager_CalculateChannelID(satellite.position, transponder.orgNetId, transponder.tsId,
                                          service.serviceId);
}
