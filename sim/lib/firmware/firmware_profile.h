// Which firmware the recorder runs: its system type and timer record size, whether it carries
// the Australian guide marker and whether its file names are UTF-8. Named as on the command line:
// "tmss", "tmst", "tmst200", "tmsc" or "unknown", optionally followed by "+au" and "+utf8".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct FirmwareProfile {
    std::string name = "tmst"; // the base name
    int systemType = 6;        // 5, 6, 7, or 0 for a firmware that no plug-in knows
    int recordSize = 208;      // bytes per packed timer record, 0 without a timer table
    uint16_t systemId = 32026; // model number reported to plug-ins
    bool australian = false;
    bool utf8 = false;

    std::string fullName() const;

    // Parses a profile name; on failure returns nothing and says why in `error`.
    static std::optional<FirmwareProfile> parse(std::string_view text, std::string& error);
    // The profile of a known system type (5, 6, 7; 0 gives the unknown firmware).
    static std::optional<FirmwareProfile> forSystemType(int systemType, std::string& error);
};

} // namespace sim
