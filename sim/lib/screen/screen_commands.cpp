// Script commands of the screen: `shot FILE.png` writes what the viewer sees, `osdshot FILE.png`
// the on-screen display alone with its alpha. Relative names are taken from the script's working folder.
#include "recorder.h"
#include "script.h"

namespace sim {
namespace {

ScriptCommand shotCommand(const char* name, bool osdOnly) {
    return [name, osdOnly](ScriptContext& c, const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1)
            return std::string(name) + " needs one file name";
        std::filesystem::path file = args[0];
        if (file.is_relative())
            file = c.dir / file;
        const bool written = osdOnly ? c.recorder.screen.writeOsdShot(file.string())
                                     : c.recorder.screen.writeShot(file.string());
        if (!written)
            return std::string(name) + ": cannot write " + file.string();
        c.out << name << ": " << file.string() << "\n";
        return {};
    };
}

[[maybe_unused]] const bool registered =
    (registerScriptCommand("shot", shotCommand("shot", false)),
     registerScriptCommand("osdshot", shotCommand("osdshot", true)), true);

} // namespace
} // namespace sim
