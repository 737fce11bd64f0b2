/*
 * Builds the JSON for the viewer's side panels from read-only calls on the recorder, and turns the
 * box's byte strings into text a browser can show. statusPanel, timersPanel and logPanel each
 * return a fresh json value, and dumpJson turns any of them into text.
 */
#include "panels.h"

#include "calendar.h"
#include "recorder.h"
#include "timer_json.h"
#include "utf8.h"

#include <cstring>
#include <fstream>

namespace sim::web {

namespace {

using nlohmann::json;

// Indexed directly by weekdayFromMjd's result, with Mon at index 0.
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// Indexed by a timer's reservationType; timerRow shows "?" for any value past the end.
const char* const kRepeats[] = {"once", "daily", "weekends", "weekly", "weekdays", "IR"};

std::string serviceName(const Recorder& recorder, int type, int number) {
    const Service* service = recorder.channels.find(type, number);
    // A service missing from the channel list still gets a name, made from its number.
    return service ? displayText(service->name) : "(no service " + std::to_string(number) + ")";
}

json servicePanel(const Recorder& recorder) {
    const int type = recorder.channels.currentType();
    const int number = recorder.channels.currentNum();
    const Service* service = recorder.channels.find(type, number);
    return {{"type", type == kRadio ? "Radio" : "TV"},
            {"number", number},
            {"lcn", service ? service->lcn : 0},
            {"name", serviceName(recorder, type, number)}};
}

json recordingsPanel(const Recorder& recorder) {
    json slots = json::array();
    for (const RecordingSlot& slot : recorder.recordings.slots())
        if (slot.active)
            slots.push_back(displayText(slot.path));
    return slots;
}

std::string fileName(const HostTimerInfo& info) {
    // fileName is a fixed array that need not end in NUL; strnlen stops at its size.
    return displayText(std::string_view(info.fileName, strnlen(info.fileName, sizeof info.fileName)));
}

json timerRow(const Recorder& recorder, int index, const HostTimerInfo& info) {
    const int64_t start = packedToMinutes(info.startTime);
    const char* repeat = info.reservationType < std::size(kRepeats) ? kRepeats[info.reservationType] : "?";
    // The upper bits of the packed start, shifted down by 16, are taken as the day number.
    const int weekday = weekdayFromMjd(int(info.startTime >> 16));
    // The end is the start plus the duration in minutes, packed again and formatted, with its
    // first 11 characters dropped.
    return {{"index", index},
            {"start", formatPackedMinute(info.startTime)},
            {"weekday", kWeekdays[weekday]},
            {"end", formatPackedMinute(minutesToPacked(start + info.duration)).substr(11)},
            {"duration", info.duration},
            {"kind", info.isRec ? "rec" : "play"},
            {"repeat", repeat},
            {"tuner", info.tuner},
            {"service", info.tuner == TUNER_AV_INPUT ? std::string("AV input")
                                                     : serviceName(recorder, info.svcType, info.svcNum)},
            {"name", fileName(info)}};
}

} // namespace

std::string readableText(std::string_view boxText) {
    // Any byte string that is not valid UTF-8 is read as Latin-1, so every byte becomes one
    // character.
    return utf8::isValid(boxText) ? std::string(boxText) : utf8::fromLatin1(boxText);
}

std::string displayText(std::string_view boxText) {
    // A first byte below 0x20 is dropped; when it is 0x10 and at least three bytes are present,
    // three are dropped. Example: bytes 10 00 01 'A' give "A", and 05 'A' gives "A".
    if (!boxText.empty() && static_cast<unsigned char>(boxText[0]) < 0x20)
        boxText.remove_prefix(boxText[0] == 0x10 && boxText.size() >= 3 ? 3 : 1);
    return readableText(boxText);
}

std::string dumpJson(const json& value) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, so any box text can be
    // dumped.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json statusPanel(const Recorder& recorder) {
    const LocalTime now = recorder.clock.now();
    const HostPlayInfo play = recorder.playInfo();
    return {{"clock", formatLocalTime(now)},
            {"weekday", kWeekdays[weekdayFromMjd(now.mjd)]},
            {"firmware",
             {{"state", recorder.firmwareState.state()},
              {"subState", recorder.firmwareState.subState()},
              {"screen", recorder.firmwareState.describe()},
              {"normalLeft", recorder.firmwareState.normalSuspended()},
              {"infoBarOn", recorder.firmwareState.osdControl(FirmwareState::kInfoBar) != 0},
              {"infoBarShown", recorder.firmwareState.infoBarShown()}}},
            {"service", servicePanel(recorder)},
            {"playing", recorder.recordings.playback().active
                            ? displayText(recorder.recordings.playback().path)
                            : std::string()},
            {"playMode", play.playMode},
            {"recording", recordingsPanel(recorder)},
            {"plugin", recorder.pluginRunning()},
            {"heap", {{"inUse", recorder.memory.inUse()}, {"peak", recorder.memory.peak()}}}};
}

json timersPanel(const Recorder& recorder) {
    json rows = json::array();
    int index = 0;
    for (const Timer& timer : recorder.timers.all())
        rows.push_back(timerRow(recorder, index++, timer.info));
    return rows;
}

json logPanel(const Recorder& recorder, int lines) {
    // Only the end of the file is read: a log can grow large over a long session.
    constexpr std::streamoff kTailBytes = 16 * 1024;
    json out = json::array();
    // An unresolved path leaves the stream unopened, and the empty array is returned below.
    const auto path = recorder.disk.resolve(kPluginLogPath);
    std::ifstream file;
    if (path)
        file.open(*path, std::ios::binary);
    if (!file)
        return out;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // Example: a 40000-byte log is read from byte 23616, its last 16384 bytes; a smaller log is
    // read whole.
    const std::streamoff from = size > kTailBytes ? size - kTailBytes : 0;
    file.seekg(from);
    std::string tail(size_t(size - from), '\0');
    file.read(tail.data(), std::streamsize(tail.size()));
    std::vector<std::string> all;
    size_t begin = 0;
    // The loop runs to i == size so that the text after the last newline becomes a line. That line
    // is kept only if it is not empty, so a final newline adds no empty line. A trailing CR is
    // stripped from each line.
    for (size_t i = 0; i <= tail.size(); ++i) {
        if (i == tail.size() || tail[i] == '\n') {
            std::string line = tail.substr(begin, i - begin);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (i < tail.size() || !line.empty())
                all.push_back(std::move(line));
            begin = i + 1;
        }
    }
    // The first line of a cut tail is probably partial.
    const size_t first = from > 0 && !all.empty() ? 1 : 0;
    const size_t start = std::max(first, all.size() > size_t(lines) ? all.size() - size_t(lines) : 0);
    for (size_t i = start; i < all.size(); ++i)
        out.push_back(readableText(all[i]));
    return out;
}

} // namespace sim::web
