// The firmware's service tables as one block of bytes: TV and radio services indexed by service
// number, and the satellite, transponder and provider records they refer to.
#pragma once

#include "firmware/firmware_data.h"

#include <cstdint>
#include <vector>

namespace sim {

std::vector<uint8_t> buildServiceTables(const std::vector<FirmwareService>& tv,
                                        const std::vector<FirmwareService>& radio);

// The 64-bit channel id of a service as a reader of the tables composes it; 0 when a record
// cannot be read.
uint64_t channelIdFromTables(const std::vector<uint8_t>& block, int svcType, int svcNum);

} // namespace sim
