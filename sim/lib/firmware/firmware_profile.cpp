/*
 * Maps profile names and system types onto FirmwareProfile values, using one table of base
 * firmwares. parse splits the text at the first '+', looks up the base name, then reads each
 * "+option" in turn. forSystemType takes the first base with the given type. Both report failure
 * through error and an empty optional.
 */
#include "firmware/firmware_profile.h"

#include "host/firmware_layout.h"

#include <array>

namespace sim {
namespace {

namespace fw = fwlayout;

struct Base {
    std::string_view name;
    int systemType;
    int recordSize;
    uint16_t systemId;
};

// The unknown firmware has no timer table and a model number that the data file does not list.
constexpr std::array<Base, 5> kBases = {{
    {"tmss", 5, fw::kRecordSizeTmss, 22010},
    {"tmst", 6, fw::kRecordSizeTmst, 32026},
    {"tmst200", 6, fw::kRecordSizeTmst200, 32030},
    {"tmsc", 7, fw::kRecordSizeTmsc, 33021},
    {"unknown", 0, 0, 40001},
}};

constexpr std::string_view kKnown = "tmss, tmst, tmst200, tmsc or unknown, optionally with +au and +utf8";

// australian and utf8 keep their false defaults; only parse sets them.
FirmwareProfile fromBase(const Base& base) {
    FirmwareProfile p;
    p.name = std::string(base.name);
    p.systemType = base.systemType;
    p.recordSize = base.recordSize;
    p.systemId = base.systemId;
    return p;
}

} // namespace

std::string FirmwareProfile::fullName() const {
    return name + (australian ? "+au" : "") + (utf8 ? "+utf8" : "");
}

std::optional<FirmwareProfile> FirmwareProfile::parse(std::string_view text, std::string& error) {
    // Without a '+', find gives npos and base is the whole text.
    const size_t plus = text.find('+');
    const std::string_view base = text.substr(0, plus);
    std::optional<FirmwareProfile> profile;
    // Base names must match exactly, so case matters.
    for (const Base& b : kBases)
        if (b.name == base)
            profile = fromBase(b);
    if (!profile) {
        error = "unknown firmware \"" + std::string(text) + "\": expected " + std::string(kKnown);
        return std::nullopt;
    }
    // rest keeps its leading '+', which the loop below skips.
    std::string_view rest = plus == std::string_view::npos ? std::string_view{} : text.substr(plus);
    while (!rest.empty()) {
        const size_t next = rest.find('+', 1);
        // For "tmst+au+utf8", rest is "+au+utf8", next is 3 and option is "au", leaving rest as
        // "+utf8"; then next is npos and option is "utf8". A repeated option is accepted, while
        // "tmst+" yields an empty option and fails.
        const std::string_view option = rest.substr(1, next == std::string_view::npos ? next : next - 1);
        if (option == "au") {
            profile->australian = true;
        } else if (option == "utf8") {
            profile->utf8 = true;
        } else {
            error = "unknown firmware option \"+" + std::string(option) + "\" in \"" + std::string(text) +
                    "\": expected " + std::string(kKnown);
            return std::nullopt;
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
    }
    return profile;
}

std::optional<FirmwareProfile> FirmwareProfile::forSystemType(int systemType, std::string& error) {
    // The first match wins, so type 6 gives tmst, never tmst200.
    for (const Base& b : kBases)
        if (b.systemType == systemType)
            return fromBase(b);
    error = "unknown firmware system type " + std::to_string(systemType) + ": expected 5, 6, 7 or 0";
    return std::nullopt;
}

} // namespace sim
