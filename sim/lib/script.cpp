/*
 * Runs recorder scripts line by line: each line is split into words, and the first word is looked
 * up among registered commands, then among the built-ins. The first error message ends the run,
 * tagged with the script name and line number. Commands drive the recorder: keys and typed
 * characters each advance the clock by a pause, wait advances it by a parsed duration, and others
 * set the time, add timers, start or stop playback, or print state and timer lists.
 */
#include "script.h"

#include "utf8.h"

#include "keys.h"
#include "recorder.h"
#include "timer_json.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>

using nlohmann::json;

namespace sim {

namespace {

// Clock ticks are 10 ms each, matching parseDuration's units; the pause gives the firmware time
// before the next input.
constexpr uint64_t kKeyPause = 20;  // 0.2 s after each key
constexpr uint64_t kCharPause = 10; // 0.1 s after each typed character

std::map<std::string, ScriptCommand>& registry() {
    // A function-local static exists before its first use, so commands registered from other
    // files' static initialisers find it whatever the initialisation order.
    static std::map<std::string, ScriptCommand> commands;
    return commands;
}

std::optional<uint32_t> parseNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // Base 0 takes decimal, "0x" hex and leading-zero octal: "0x10" gives 16, "010" gives 8.
    // Trailing text, overflow, values over 32 bits and a leading '-' are refused, since strtoull
    // would negate rather than fail.
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (*end != 0 || errno != 0 || value > 0xFFFFFFFFull || text[0] == '-')
        return std::nullopt;
    return uint32_t(value);
}

std::string needArgs(const std::vector<std::string>& args, size_t low, size_t high, const char* usage) {
    if (args.size() < low || args.size() > high)
        return std::string("usage: ") + usage;
    return {};
}

std::string cmdKey(ScriptContext& c, const std::vector<std::string>& args) {
    if (args.empty())
        return "usage: key NAME... (a name may be followed by 'long')";
    for (size_t i = 0; i < args.size(); ++i) {
        const auto code = keyCode(args[i], c.recorder.keyLayout());
        if (!code)
            return "unknown key name '" + args[i] + "'";
        // A following "long" is consumed as a modifier: "key ok long menu" gives a long ok, then
        // menu.
        const bool isLong = i + 1 < args.size() && args[i + 1] == "long";
        if (isLong)
            ++i;
        c.recorder.pressKey(*code | (isLong ? KEY_LONG_PRESS : 0));
        c.recorder.advance(kKeyPause);
    }
    return {};
}

// Code points of UTF-8 text (bytes that are not UTF-8 pass as themselves).
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> result;
    for (size_t i = 0; i < text.size();) {
        const auto step = utf8::decodeAt(text, i);
        result.push_back(step ? step->codePoint : static_cast<unsigned char>(text[i]));
        i += step ? step->length : 1;
    }
    return result;
}

std::string cmdChar(ScriptContext& c, const std::vector<std::string>& args) {
    if (args.empty())
        return "usage: char TEXT";
    std::string text;
    // Words are joined with single blanks, so runs of blanks collapse unless the text is quoted.
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? " " : "") + args[i];
    for (uint32_t cp : codePoints(text)) {
        c.recorder.typeChar(cp);
        c.recorder.advance(kCharPause);
    }
    return {};
}

std::string cmdCommand(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 1, 1, "command N"); !e.empty())
        return e;
    const auto n = parseNumber(args[0]);
    if (!n)
        return "'" + args[0] + "' is not a number";
    c.recorder.sendCommand(*n);
    return {};
}

std::string cmdEvent(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 1, 3, "event CODE [P1 [P2]]"); !e.empty())
        return e;
    // Missing parameters stay 0; the code must fit 16 bits, the parameters 32.
    uint32_t values[3] = {0, 0, 0};
    for (size_t i = 0; i < args.size(); ++i) {
        const auto n = parseNumber(args[i]);
        if (!n || (i == 0 && *n > 0xFFFF))
            return "'" + args[i] + "' is not a number" + (i == 0 ? " of 16 bits" : "");
        values[i] = *n;
    }
    c.recorder.sendEvent(uint16_t(values[0]), values[1], values[2]);
    return {};
}

std::string cmdWait(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 1, 1, "wait DURATION (500ms, 30s, 2m, 3h, 1d)"); !e.empty())
        return e;
    const auto ticks = parseDuration(args[0]);
    if (!ticks)
        return "'" + args[0] + "' is not a duration (500ms, 30s, 2m, 3h, 1d)";
    // Packed dates end there; a clock run past it would wrap into 1858.
    if (*ticks > c.recorder.clock.ticksLeft())
        return "waiting " + args[0] + " would pass the recorder's last day (2038-04-22)";
    c.recorder.advance(*ticks);
    return {};
}

std::string cmdTime(ScriptContext& c, const std::vector<std::string>& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? " " : "") + args[i];
    const auto time = parseLocalTime(text);
    if (!time)
        return "'" + text + "' is not a time 'YYYY-MM-DD HH:MM:SS' between 1900 and 2100";
    if (time->mjd > kLastMjd)
        return "'" + text + "' lies beyond the recorder's last day (2038-04-22)";
    c.recorder.setTime(*time);
    return {};
}

// "-" means the script's own output, flushed at once. Other names are taken relative to the script
// folder; an absolute name replaces that folder under std::filesystem's "/" rules. An existing
// file is truncated, and failure is judged from the stream state after writing.
std::string writeOut(ScriptContext& c, const std::string& target, const std::string& text) {
    if (target == "-") {
        c.out << text;
        c.out.flush();
        return {};
    }
    const std::filesystem::path path = c.dir / target;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return file ? std::string() : "cannot write " + path.string();
}

std::string cmdTimers(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 1, 1, "timers FILE|-"); !e.empty())
        return e;
    std::string text;
    int index = 0;
    for (const Timer& t : c.recorder.timers.all())
        text += timerToJson(t.info, index++).dump() + "\n";
    return writeOut(c, args[0], text);
}

int recordingCount(const Recorder& r) {
    int n = 0;
    for (const RecordingSlot& slot : r.recordings.slots())
        n += slot.active;
    return n;
}

std::string cmdState(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 0, 0, "state"); !e.empty())
        return e;
    const Recorder& r = c.recorder;
    const Service* service = r.channels.find(r.channels.currentType(), r.channels.currentNum());
    // Everything is printed on one line of key=value pairs; the service name is written as a JSON
    // string so blanks and quotes survive. infoBar is "shown" when visible, otherwise "on" or
    // "off" from the info bar's OSD control.
    c.out << "state=" << r.firmwareState.state() << " subState=" << r.firmwareState.subState() << " ("
          << r.firmwareState.describe() << ") svcType=" << r.channels.currentType()
          << " svcNum=" << r.channels.currentNum()
          << " service=" << json(toUtf8(service ? service->name : "")).dump()
          << " playMode=" << int(r.playInfo().playMode) << " recording=" << recordingCount(r) << " time=\""
          << formatLocalTime(r.clock.now())
          << "\" normal=" << (r.firmwareState.normalSuspended() ? "left" : "shown") << " infoBar="
          << (r.firmwareState.infoBarShown()                             ? "shown"
              : r.firmwareState.osdControl(FirmwareState::kInfoBar) != 0 ? "on"
                                                                         : "off")
          << " heap=" << r.memory.inUse() << " heapPeak=" << r.memory.peak() << "\n";
    return {};
}

std::string cmdPlay(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 1, 1, "play NAME"); !e.empty())
        return e;
    if (!c.recorder.play(args[0]))
        return "no recording '" + args[0] + "' on the disk";
    return {};
}

std::string cmdStop(ScriptContext& c, const std::vector<std::string>& args) {
    if (auto e = needArgs(args, 0, 0, "stop"); !e.empty())
        return e;
    c.recorder.stopPlayback();
    return {};
}

const char* const kNumericFields[] = {"isRec",           "tuner",   "svcType",  "svcNum",   "reserved3",
                                      "reservationType", "nameFix", "duration", "startTime"};

std::string describeResult(int code) {
    if (code == kTimerOk)
        return "ok";
    if (code == kTimerInvalid)
        return "invalid entry or no free timer";
    if (code == kTimerBadTuner)
        return "invalid tuner";
    return "conflicts with timer " + std::to_string(code & 0xFFFF);
}

std::string cmdAddTimer(ScriptContext& c, const std::vector<std::string>& args) {
    json fields = json::object();
    for (const std::string& arg : args) {
        const size_t eq = arg.find('=');
        if (eq == std::string::npos)
            return "'" + arg + "' is not field=value";
        const std::string name = arg.substr(0, eq), value = arg.substr(eq + 1);
        // Listed fields must be numbers; start and fileName are kept as text, and any other name
        // fails.
        const bool numeric =
            std::find(std::begin(kNumericFields), std::end(kNumericFields), name) != std::end(kNumericFields);
        if (numeric) {
            const auto n = parseNumber(value);
            if (!n)
                return "field " + name + ": '" + value + "' is not a number";
            fields[name] = *n;
        } else if (name == "start" || name == "fileName") {
            fields[name] = value;
        } else {
            return "unknown timer field '" + name + "'";
        }
    }
    // A start is required, either as text or as a packed startTime.
    if (!fields.contains("start") && !fields.contains("startTime"))
        return "add-timer needs start=\"YYYY-MM-DD HH:MM\"";
    // The menu lets any tuner through to the timer list, which answers with its result code.
    const uint32_t tuner = fields.value("tuner", uint32_t(TUNER_ANY));
    if (tuner > 255)
        return "field tuner: " + std::to_string(tuner) + " is not a byte";
    fields.erase("tuner");
    HostTimerInfo info;
    try {
        info = timerFromJson(fields, "add-timer", "");
    } catch (const std::exception& e) {
        return e.what();
    }
    info.tuner = uint8_t(tuner);
    // Without a fileName the name comes from the guide event at the start time on that service,
    // else the service name, else "Timer", with ".rec" added. The service index is its offset
    // within the channel list.
    if (!fields.contains("fileName") && info.tuner != TUNER_AV_INPUT) {
        // The firmware names a timer after the programme it records.
        const Service* service = c.recorder.channels.find(info.svcType, info.svcNum);
        std::string name = service ? service->name : "Timer";
        if (service) {
            const size_t index = size_t(service - c.recorder.channels.all().data());
            if (const GuideEvent* e = c.recorder.guide.at(index, packedToMinutes(info.startTime)))
                name = e->name;
        }
        std::strncpy(info.fileName, (name + ".rec").c_str(), sizeof info.fileName - 1);
    }
    // The result code is always printed and the command succeeds even when the timer is refused,
    // so the script goes on.
    const int code = c.recorder.addTimerFromMenu(info);
    c.out << "add-timer: " << code << " (" << describeResult(code) << ")\n";
    return {};
}

using Handler = std::string (*)(ScriptContext&, const std::vector<std::string>&);
// Consulted after the registry, so a registered command with the same name takes precedence.
const std::map<std::string, Handler> kBuiltins = {
    {"key", cmdKey},   {"char", cmdChar}, {"command", cmdCommand},    {"event", cmdEvent},
    {"wait", cmdWait}, {"time", cmdTime}, {"timers", cmdTimers},      {"state", cmdState},
    {"play", cmdPlay}, {"stop", cmdStop}, {"add-timer", cmdAddTimer},
};

std::string runLine(ScriptContext& c, const std::string& line) {
    const auto words = splitWords(line);
    if (!words)
        return "unbalanced quotes";
    // Blank and comment-only lines do nothing.
    if (words->empty())
        return {};
    const std::string& name = (*words)[0];
    const std::vector<std::string> args(words->begin() + 1, words->end());
    if (const auto it = registry().find(name); it != registry().end())
        return it->second(c, args);
    if (const auto it = kBuiltins.find(name); it != kBuiltins.end())
        return it->second(c, args);
    return "unknown command '" + name + "'";
}

} // namespace

void registerScriptCommand(const std::string& name, ScriptCommand command) {
    registry()[name] = std::move(command);
}

std::optional<uint64_t> parseDuration(std::string_view text) {
    // Units are tried in order, so "ms" is matched before "m" and "5ms" is not read as 5 minutes
    // followed by a stray 's'.
    static const std::pair<std::string_view, uint64_t> kUnits[] = {
        {"ms", 0}, {"s", 100}, {"m", 6000}, {"h", 360000}, {"d", 8640000}};
    if (text.empty())
        return std::nullopt;
    uint64_t total = 0;
    size_t i = 0;
    while (i < text.size()) {
        uint64_t n = 0;
        const size_t digits = i;
        // Digits stop once n reaches a billion; a further digit then matches no unit and the text
        // is refused. The cap keeps n times a day's ticks below 2^64.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 1000000000)
            n = n * 10 + uint64_t(text[i++] - '0');
        if (i == digits)
            return std::nullopt;
        bool matched = false;
        for (const auto& [unit, ticks] : kUnits)
            if (text.substr(i, unit.size()) == unit) {
                // Parts add up, so "1m30s" gives 6000+3000 = 9000 ticks; milliseconds are
                // truncated to ticks, so "1500ms" gives 150 and "5ms" gives 0.
                const uint64_t part = unit == "ms" ? n / 10 : n * ticks;
                // A sum that would wrap round must not become a short wait.
                if (__builtin_add_overflow(total, part, &total))
                    return std::nullopt;
                i += unit.size();
                matched = true;
                break;
            }
        if (!matched)
            return std::nullopt;
    }
    return total;
}

std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char ch : line) {
        // Quote marks are dropped and only group text, so a'b c'd is one word "ab cd". Empty
        // quotes still make an empty word because inWord is set.
        if (quote) {
            if (ch == quote)
                quote = 0;
            else
                word += ch;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
            inWord = true;
        } else if (ch == '#' && !inWord) {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // An unclosed quote fails the whole line.
    if (quote)
        return std::nullopt;
    if (inWord)
        words.push_back(word);
    return words;
}

ScriptResult runScript(ScriptContext& context, std::istream& in, const std::string& name) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Lines are numbered from 1 for messages; the default result is returned only when every
        // line succeeded.
        ++number;
        const std::string error = runLine(context, line);
        if (!error.empty())
            return {false, number, name + ":" + std::to_string(number) + ": " + error};
    }
    return {};
}

} // namespace sim
