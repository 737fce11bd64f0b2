// The demo recorder's services as the plug-in will see them, for the names of the logo files.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace logos {

// The 64-bit channel id (satellite, network, transport stream, service) of each demo service, by
// its name.
std::map<std::string, uint64_t> demoChannelIds();

} // namespace logos
