#include "demo_services.h"

#include <nlohmann/json.hpp>

#include "demo.h"

namespace logos {

// The simulated box receives one network, whose services all hang off the satellite record at
// orbital position 0; the id's other parts come from the service's description.
std::map<std::string, uint64_t> demoChannelIds() {
    constexpr uint64_t satellitePosition = 0;
    std::map<std::string, uint64_t> ids;
    const nlohmann::json description = sim::demoDescription();
    for (const nlohmann::json& service : description["services"]) {
        uint64_t id = satellitePosition << 48 | service["onId"].get<uint64_t>() << 32 |
                      service["tsId"].get<uint64_t>() << 16 | service["serviceId"].get<uint64_t>();
        ids[service["name"].get<std::string>()] = id;
    }
    return ids;
}

} // namespace logos
