// pvrsim's script language: one command a line (`#` starts a comment) that drives a recorder as a
// user with a remote would, and reads its state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Recorder;

struct ScriptContext {
    Recorder& recorder;
    std::ostream& out;
    std::filesystem::path dir; // relative file names in commands are taken from here
};

// A command's handler: empty string on success, else the reason the script stops.
using ScriptCommand = std::function<std::string(ScriptContext&, const std::vector<std::string>& args)>;

// Adds (or replaces) a command; parts of the recorder built elsewhere add their own (the screen's
// `shot`, for instance) from a static initialiser.
void registerScriptCommand(const std::string& name, ScriptCommand command);

struct ScriptResult {
    bool ok = true;
    int line = 0; // the failing line
    std::string message;
};

ScriptResult runScript(ScriptContext& context, std::istream& in, const std::string& name);

// "500ms", "30s", "2m", "3h", "1d", or several of them ("1h30m"), in ticks of 1/100 s.
std::optional<uint64_t> parseDuration(std::string_view text);
// Splits a line into words; double or single quotes keep blanks inside a word.
std::optional<std::vector<std::string>> splitWords(std::string_view line);

} // namespace sim
