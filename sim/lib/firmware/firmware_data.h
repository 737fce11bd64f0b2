// What the firmware's service tables and guide lists are built from: the recorder's services and
// guide events, described in the firmware's own terms.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct FirmwareService {
    std::string name;     // as broadcast (may begin with a character-table selector)
    std::string provider; // empty: none
    std::string network;
    std::string satellite;
    uint16_t satellitePosition = 0; // orbital position in tenths of a degree
    uint16_t satIdx = 0;
    uint16_t svcId = 0;
    uint16_t tsId = 0;
    uint16_t orgNetId = 0;
    uint16_t networkId = 0;
    uint16_t lcn = 0;
    uint16_t pmtPid = 0;
    uint16_t videoPid = 0;
    uint16_t audioPid = 0;
    uint16_t flags = 0;
    uint32_t frequency = 0; // kHz
    uint32_t symbolRate = 0;
};

struct FirmwareEvent {
    int svcType = 0; // 0 TV, 1 radio
    int svcNum = 0;
    uint16_t eventId = 0;
    uint8_t runningStatus = 0;
    uint8_t flags = 0;
    uint32_t start = 0; // packed universal time
    uint32_t end = 0;
    uint16_t duration = 0; // minutes
    uint8_t parental = 0;
    uint8_t genre = 0;
    uint8_t genre2 = 0;
    std::string language = "eng";
    std::string name;
    std::string shortText;
    std::string extended; // items separated by zero bytes
    uint32_t word = 0;    // firmware-internal values, carried for completeness
    uint16_t word1 = 0;
    uint16_t word2 = 0;

    bool operator==(const FirmwareEvent&) const = default;
};

} // namespace sim
