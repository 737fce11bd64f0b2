// Script commands of the faults: `fail KIND:N[:COUNT]` arms a failure from this point of the script on
// ("open:3", "write:0:-1", "disk-full:4096"; see Faults::apply), `fail off` clears them, `fail counts` prints
// the host calls of each kind made since the faults were last armed or cleared.
#include "faults.h"
#include "recorder.h"
#include "script.h"

namespace sim {
namespace {

std::string failCommand(ScriptContext& c, const std::vector<std::string>& args) {
    if (args.size() != 1)
        return "usage: fail KIND:N[:COUNT] | fail disk-full:BYTES | fail off | fail counts";
    Faults& faults = c.recorder.faults;
    if (args[0] == "off") {
        faults.clear();
        return {};
    }
    if (args[0] == "counts") {
        for (int i = 0; i < kHostCallKinds; ++i) {
            const auto kind = static_cast<HostCall>(i);
            c.out << (i ? " " : "") << hostCallName(kind) << " " << faults.calls(kind);
        }
        c.out << "\n";
        return {};
    }
    std::string error;
    if (!faults.apply(args[0], error))
        return "fail: " + error;
    return {};
}

[[maybe_unused]] const bool registered = (registerScriptCommand("fail", failCommand), true);

} // namespace
} // namespace sim
