// Timers as JSON objects with the host record's field names: for `timers` listings, the saved
// recorder state and `add-timer`.
#pragma once

#include "host/tap.h"

#include <nlohmann/json.hpp>
#include <string>

namespace sim {

// Every field of the record, plus "start" as "YYYY-MM-DD HH:MM" (and "index" when >= 0).
nlohmann::ordered_json timerToJson(const HostTimerInfo& timer, int index = -1);
// The record from such an object; "start" or "startTime" gives the start. Throws DescriptionError
// naming `source` and `path` for a bad field.
HostTimerInfo timerFromJson(const nlohmann::json& object, const std::string& source, const std::string& path);

} // namespace sim
