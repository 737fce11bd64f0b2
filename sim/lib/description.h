// The recorder description: a JSON file naming the box (system id, firmware), its services and
// guide, its timers, its disk and its start time. Everything is checked; a bad value is refused
// with the file, the field and the reason.
#pragma once

#include "calendar.h"
#include "channels.h"
#include "guide.h"
#include "host/tap.h"

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct RecorderDescription {
    std::string source = "recorder description"; // the file it came from, for messages
    uint32_t systemId = 22010;
    std::string firmware = "tmss"; // firmware profile, read by the firmware tables
    uint32_t version = 0x1204;     // TAP_GetVersion
    uint64_t diskTotalMB = 476940;
    uint64_t diskFreeMB = 301250;
    uint32_t heapBytes = 32u << 20;
    LocalTime start;
    int timeZoneMinutes = 0;
    std::vector<Service> services;
    std::vector<std::vector<GuideEvent>> guide; // per service, in `services` order
    std::vector<HostTimerInfo> timers;
};

class DescriptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `source` names the file in messages.
RecorderDescription parseDescription(const std::string& text, const std::string& source);
RecorderDescription loadDescription(const std::string& path);
RecorderDescription parseDescription(const nlohmann::json& json, const std::string& source);

// One timer object (host record field names; "start" as "YYYY-MM-DD HH:MM" or "startTime" packed).
HostTimerInfo parseTimerJson(const nlohmann::json& object, const std::string& source,
                             const std::string& path);

// Text for the recorder's records: UTF-8 in, broadcast bytes out. Without a selector the bytes are
// Latin-1; selectors 1..11 choose ISO 8859-5..15 and 0x15 UTF-8, and lead the text.
std::string encodeBroadcastText(const std::string& utf8, int selector);
// Bytes from the recorder (Latin-1 unless valid UTF-8) as UTF-8, for JSON output.
std::string toUtf8(const std::string& bytes);
bool isValidUtf8(const std::string& bytes);

} // namespace sim
