// Connects a recorder's firmware tables to the rest of the box: the profile its description names,
// its services and guide, its time zone, and the data file on a new disk.
#pragma once

#include "firmware/firmware_profile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace sim {

class Recorder;
struct FirmwareProfile;

// Throws DescriptionError when the description names a firmware that does not exist.
void connectFirmware(Recorder& recorder);
// Publishes the current services (after they changed); the guide and time zone are read live.
void refreshFirmware(Recorder& recorder);
// The model number a recorder with this firmware reports: the description's when the data file
// gives it the profile's system type, else the profile's own.
uint32_t systemIdFor(const FirmwareProfile& profile, uint32_t describedId);
// Writes "FirmwareTMS.dat" into the disk's settings folder; false when it could not.
bool writeFirmwareDat(const std::filesystem::path& diskRoot, std::string& error);

} // namespace sim
