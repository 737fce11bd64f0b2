// "FirmwareTMS.dat": the data file that maps model numbers (system ids) to firmware system types.
// A new recorder's disk carries it in "/ProgramFiles/Settings".
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

struct ModelEntry {
    uint16_t systemId;
    uint32_t systemType;
};

const std::vector<ModelEntry>& knownModels();
std::vector<uint8_t> firmwareDatFile(const std::vector<ModelEntry>& models = knownModels());

inline constexpr const char* kFirmwareDatFolder = "/ProgramFiles/Settings";
inline constexpr const char* kFirmwareDatName = "FirmwareTMS.dat";

} // namespace sim
