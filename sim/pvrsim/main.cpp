// pvrsim: a simulated recorder that runs a plug-in, driven by a script.
#include "demo.h"
#include "description.h"
#include "firmware/recorder_firmware.h"
#include "recorder.h"
#include "script.h"
#include "serve.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Printed after an option error or for --help; main then returns 2 for an error and 0 for help.
const char kUsage[] =
    "usage: pvrsim [--plugin FILE] [--disk DIR] [--recorder FILE.json] [--empty]\n"
    "              [--time 'YYYY-MM-DD HH:MM:SS'] [--system-id N] [--firmware NAME] [--script FILE|-]\n"
    "              [--shots DIR]   (a screenshot into DIR after every TAP_Osd_Sync)\n"
    "              [--serve PORT]  (the recorder in a browser on 127.0.0.1:PORT, until Ctrl-C)\n"
    "              [--verbose]     (at the end: the plug-in's heap in use and its peak, host calls)\n"
    "              [--fail KIND:N[:COUNT]]  (the plug-in's Nth host call of a kind fails, from 0,\n"
    "                  COUNT in a row, -1 all: alloc, create, open, read, write, rename, delete,\n"
    "                  map: a disk file mapped into memory)\n"
    "              [--fail disk-full:BYTES]  (the disk runs full after BYTES more bytes)\n"
    "       pvrsim --print-demo      (writes the built-in demo recorder's description)\n"
    "Without --disk the recorder runs on a fresh temporary disk that is removed at the end.\n"
    "Without --script it prints the recorder's state and timers; with --serve, the script runs first.\n"
    "Firmware names: tmss, tmst, tmst200, tmsc, unknown, each optionally followed by +au and +utf8.\n";

// Every option that takes a value is kept as a string here; run() parses and checks each one.
struct Arguments {
    std::string plugin, disk, recorder, time, systemId, firmware, script, serve, shots;
    std::vector<std::string> faults;
    bool empty = false;
    bool printDemo = false;
    bool verbose = false;
};

bool parseArguments(int argc, char** argv, Arguments& a, std::string& error) {
    struct Option {
        const char* name;
        // A pointer to a member lets one loop fill whichever string field matches the option's
        // name.
        std::string Arguments::*field;
    };
    const Option options[] = {{"--plugin", &Arguments::plugin},      {"--disk", &Arguments::disk},
                              {"--recorder", &Arguments::recorder},  {"--time", &Arguments::time},
                              {"--system-id", &Arguments::systemId}, {"--firmware", &Arguments::firmware},
                              {"--script", &Arguments::script},      {"--serve", &Arguments::serve},
                              {"--shots", &Arguments::shots}};
    // A repeated value option overwrites the earlier one, while each --fail is added to the list.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--empty") {
            a.empty = true;
            continue;
        }
        if (arg == "--verbose") {
            a.verbose = true;
            continue;
        }
        if (arg == "--fail") {
            if (i + 1 >= argc) {
                error = "--fail needs a value";
                return false;
            }
            a.faults.push_back(argv[++i]);
            continue;
        }
        if (arg == "--print-demo") {
            a.printDemo = true;
            continue;
        }
        // False with an empty error means help: main prints the usage and returns 0.
        if (arg == "--help" || arg == "-h") {
            error = "";
            return false;
        }
        bool known = false;
        for (const Option& o : options)
            if (arg == o.name) {
                if (i + 1 >= argc) {
                    error = arg + " needs a value";
                    return false;
                }
                // The next argument is taken as the value even if it starts with "--".
                a.*o.field = argv[++i];
                known = true;
            }
        if (!known) {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

// A fault must not look like success, and is blamed on the plug-in only when it came from there.
void onCrash(int signal) {
    // Only write and _exit are used in the handler, since streams and allocation are not safe
    // inside a signal handler.
    static const char inPlugin[] = "pvrsim: the plug-in crashed\n";
    static const char outside[] = "pvrsim: crashed outside the plug-in (a fault of pvrsim itself)\n";
    const bool blamePlugin = sim::insidePluginCall();
    const char* message = blamePlugin ? inPlugin : outside;
    (void)!write(2, message, blamePlugin ? sizeof inPlugin - 1 : sizeof outside - 1);
    // The exit status is 128 plus the signal, so SIGSEGV (11) gives 139.
    _exit(128 + signal);
}

fs::path executableDir() {
    std::error_code ec;
    // If /proc/self/exe cannot be read, the working directory stands in, and demo-files is looked
    // for there.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

int runScript(const Arguments& args, sim::Recorder& recorder) {
    // Relative file names in commands resolve against the working directory, not the script's own
    // folder.
    sim::ScriptContext context{recorder, std::cout, fs::current_path()};
    sim::ScriptResult result;
    if (args.script.empty()) {
        std::istringstream defaultScript("state\ntimers -\n");
        result = sim::runScript(context, defaultScript, "default");
    } else if (args.script == "-") {
        result = sim::runScript(context, std::cin, "stdin");
    } else {
        std::error_code ec;
        // A folder is refused with its own message before the file is opened.
        if (fs::is_directory(args.script, ec))
            throw std::runtime_error("--script: " + args.script + " is a folder, not a script");
        std::ifstream file(args.script);
        if (!file)
            throw std::runtime_error("--script: " + args.script + ": cannot read the script");
        result = sim::runScript(context, file, args.script);
    }
    if (!result.ok) {
        std::cerr << "pvrsim: " << result.message << "\n";
        return 1;
    }
    // A script that succeeded still gives status 1 if any screenshot could not be written.
    if (const uint64_t failed = recorder.screen.failedShots()) {
        std::cerr << "pvrsim: --shots: " << failed << " screenshot(s) could not be written into "
                  << args.shots << "\n";
        return 1;
    }
    return 0;
}

// Builds the recorder's options from the arguments, runs the plug-in, the script and the server,
// and reports. An exception thrown here reaches main, which prints it and returns 2.
int run(const Arguments& args) {
    sim::RecorderOptions options;
    options.echo = stdout;
    options.empty = args.empty;
    options.demoFiles = executableDir() / "demo-files";
    if (!args.recorder.empty())
        options.description = sim::loadDescription(args.recorder);
    if (!args.time.empty()) {
        options.time = sim::parseLocalTime(args.time);
        // Both an unparsable time and one past kLastMjd are refused.
        if (!options.time || options.time->mjd > sim::kLastMjd)
            throw sim::DescriptionError("--time: '" + args.time +
                                        "' is not a time 'YYYY-MM-DD HH:MM:SS' between 1900 and 2038-04-22");
    }
    if (!args.firmware.empty()) {
        std::string error;
        const auto profile = sim::FirmwareProfile::parse(args.firmware, error);
        if (!profile)
            throw sim::DescriptionError("--firmware: " + error);
        // Without --recorder, the firmware is written into the built-in demo description, which
        // takes the --time value, so --time is handled first.
        if (!options.description)
            options.description =
                sim::parseDescription(sim::demoDescription(options.time), "built-in demo recorder");
        options.description->firmware = args.firmware;
        // The model number follows the firmware, so plug-ins find the matching system type.
        options.description->systemId = sim::systemIdFor(*profile, options.description->systemId);
    }
    if (!args.systemId.empty()) {
        char* end = nullptr;
        // Base 0 accepts hex with 0x and octal with a leading 0, so "0x1A" gives 26. A leading
        // minus is refused explicitly, because strtoul would wrap it around to a large value.
        const unsigned long id = std::strtoul(args.systemId.c_str(), &end, 0);
        if (*end || args.systemId[0] == '-' || id > 0xFFFFFFFFul)
            throw sim::DescriptionError("--system-id: '" + args.systemId + "' is not a number");
        options.systemId = uint32_t(id);
    }
    if (!args.shots.empty()) {
        std::error_code ec;
        // The error from creating the folder is not checked here; is_directory decides, and its
        // error text is added to the message.
        fs::create_directories(args.shots, ec);
        if (!fs::is_directory(args.shots, ec))
            throw std::runtime_error("--shots: cannot make the folder " + args.shots +
                                     (ec ? " (" + ec.message() + ")" : std::string()));
    }
    fs::path temporary;
    if (args.disk.empty()) {
        // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder's path
        // afterwards.
        char pattern[] = "/tmp/pvrsim-disk-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot create a temporary disk folder");
        temporary = pattern;
        options.disk = temporary;
    } else {
        options.disk = args.disk;
        // A given disk folder is created if it is missing and is kept after the run.
        fs::create_directories(options.disk);
    }
    int status = 0;
    {
        // The recorder lives in this block so that it is destroyed before the temporary disk is
        // removed.
        sim::Recorder recorder(std::move(options));
        if (!args.shots.empty())
            recorder.screen.setShotsFolder(args.shots);
        std::string error;
        // The --fail requests are applied in order, and the first bad one throws.
        for (const std::string& request : args.faults)
            if (!recorder.faults.apply(request, error))
                throw std::runtime_error("--fail: " + error);
        // A plug-in that fails to load gives status 2, and then neither the script nor the server
        // runs.
        if (!args.plugin.empty() && !recorder.loadPlugin(args.plugin, error)) {
            std::cerr << "pvrsim: " << error << "\n";
            status = 2;
        } else {
            // With --serve, a script prepares the recorder (timers, clock, keys) before the page opens.
            if (!args.script.empty() || args.serve.empty())
                status = runScript(args, recorder);
            // The server starts only after a script run that succeeded.
            if (status == 0 && !args.serve.empty())
                status = sim::web::serve(recorder, args.serve, std::cout, std::cerr);
        }
        // What the plug-in holds through TAP_MemAlloc; the host's screen regions are not in it.
        if (args.verbose) {
            std::cout << "plug-in heap: " << recorder.memory.inUse() << " bytes in use, peak "
                      << recorder.memory.peak() << " bytes\n";
            std::cout << "host calls:";
            // One count is printed for each of the kHostCallKinds kinds of host call.
            for (int i = 0; i < sim::kHostCallKinds; ++i) {
                const auto kind = static_cast<sim::HostCall>(i);
                std::cout << " " << sim::hostCallName(kind) << " " << recorder.faults.calls(kind);
            }
            std::cout << ", " << recorder.faults.injected() << " made to fail\n";
        }
    }
    if (!temporary.empty())
        fs::remove_all(temporary);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        if (!error.empty())
            std::cerr << "pvrsim: " << error << "\n";
        std::cerr << kUsage;
        // An empty error means help, so the usage is printed to stderr and 0 is returned.
        return error.empty() ? 0 : 2;
    }
    if (args.printDemo) {
        // Prints the demo description with one-space indentation and exits before any recorder is
        // built.
        std::cout << sim::demoDescription().dump(1) << "\n";
        return 0;
    }
    // The handlers are installed only after the arguments are parsed, so crashes during run() are
    // reported through onCrash.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onCrash);
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::cerr << "pvrsim: " << e.what() << "\n";
        return 2;
    }
}
