// What the viewer's side panels show, read from the recorder: the clock and firmware state, the
// timers, and the tail of the plug-in's log file. Texts from the box (service and timer names,
// log lines) are decoded for display; the recorder itself is never changed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sim {
class Recorder;
}

namespace sim::web {

// Where the plug-in writes its log on the recorder's disk.
inline constexpr const char* kPluginLogPath = "/ProgramFiles/Settings/Logs/Mervane.log";

// The recorder's clock, firmware screen, current service, playback and recordings.
nlohmann::json statusPanel(const Recorder& recorder);
nlohmann::json timersPanel(const Recorder& recorder);
// The last `lines` lines of the plug-in's log file (empty when there is none yet).
nlohmann::json logPanel(const Recorder& recorder, int lines);

// Bytes as the box keeps them, readable in a browser: valid UTF-8 stays as it is, anything else
// is read as Latin-1.
std::string readableText(std::string_view boxText);
// A service or timer name: as readableText, after dropping a leading character-table selector.
std::string displayText(std::string_view boxText);

// JSON text that is always valid UTF-8, whatever bytes it carries.
std::string dumpJson(const nlohmann::json& value);

} // namespace sim::web
