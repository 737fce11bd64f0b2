// The firmware's own service tables, reached by symbol name: what the host interface does not
// give about a service (its satellite and transponder, the provider's name), read byte by byte.
#pragma once

#include <stdint.h>

struct FlashServiceInfo {
    uint16_t transponderIndex;
    uint16_t serviceId;
    uint16_t lcn;
    uint16_t providerIndex;
    uint16_t flags;
    char name[33];
    char providerName[33];
};

struct FlashTransponderInfo {
    uint16_t satelliteIndex;
    uint16_t tsId;
    uint16_t orgNetId;
    uint16_t networkId;
    char networkName[33];
};

struct FlashSatelliteInfo {
    uint16_t position;
    char name[29];
};

// Services of a type (0 TV, 1 radio) in the firmware's table, 0 when it cannot be read.
int FlashServiceGetTotal(int serviceType);
// 1 when the record exists and was decoded.
int FlashServiceGetInfo(int serviceType, int serviceNumber, FlashServiceInfo* info);
int FlashTransponderGetInfo(int index, FlashTransponderInfo* info);
int FlashSatelliteGetInfo(int index, FlashSatelliteInfo* info);

uint64_t LogoManager_CalculateChannelID(uint16_t satelliteValue, uint16_t orgNetId, uint16_t tsId,
                                        uint16_t serviceId);
// The service's 64-bit channel id, 0 when any of its records cannot be read.
uint64_t LogoManager_GetChannelID(int serviceType, int serviceNumber);
