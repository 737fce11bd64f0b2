#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config/config.h"
#include "core/log.h"
#include "core/runtime.h"
#include "support/folders.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

fs::path diskFolder;
std::unique_ptr<sim::Recorder> recorder;

void removeDisk() {
    if (recorder)
        recorder->firmware.unload();
    recorder.reset();
    std::error_code ec;
    if (!diskFolder.empty())
        fs::remove_all(diskFolder, ec);
}

sim::Recorder& make() {
    std::string pattern = (fs::temp_directory_path() / "fuzz-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot create a temporary disk folder");
        std::abort();
    }
    diskFolder = pattern;
    sim::RecorderOptions options;
    options.disk = diskFolder;
    options.empty = true;
    options.time = sim::parseLocalTime("2026-01-10 19:55:00");
    options.demoFiles = fs::path(MERVANE_BINARY_DIR) / "demo-files";
    recorder = std::make_unique<sim::Recorder>(options);
    std::string error;
    if (!recorder->firmware.load(error)) {
        std::fprintf(stderr, "fuzz: firmware libraries not loaded: %s\n", error.c_str());
        std::abort();
    }
    std::atexit(removeDisk);
    // Every log line is a file append on the simulated disk, most of an input's time: logging is
    // on only when asked for (MERVANE_FUZZ_LOG=1), for a run that reaches the log lines' texts too.
    const char* log = std::getenv("MERVANE_FUZZ_LOG");
    config.loggingOn = log != nullptr && log[0] == '1';
    CreateSettingsFolder(); // the log's folder, as at start-up
    return *recorder;
}

} // namespace

sim::Recorder& Recorder() {
    return recorder ? *recorder : make();
}

void Put(const std::string& diskPath, const uint8_t* data, size_t size) {
    if (!Recorder().disk.writeFile(diskPath, std::string(reinterpret_cast<const char*>(data), size))) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", diskPath.c_str());
        std::abort();
    }
}

void Remove(const std::string& diskPath) {
    std::error_code ec;
    if (auto path = Recorder().disk.resolve(diskPath))
        fs::remove(*path, ec);
}

uint32_t HeapInUse() {
    return Recorder().memory.inUse();
}

void ExpectHeapBack(uint32_t before, const char* what) {
    const uint32_t after = HeapInUse();
    if (after != before) {
        std::fprintf(stderr, "fuzz: %s left %d bytes of the plug-in heap held (%u before, %u after)\n", what,
                     static_cast<int>(after - before), before, after);
        std::abort();
    }
}

void TrimLog() {
    static unsigned inputs;
    if (++inputs % 512 == 0)
        Remove("/ProgramFiles/Settings/Logs/Mervane.log");
}

} // namespace fuzz

// The recorder is made before the first input, so that its start (a week of demo guide) does not
// count against the first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Recorder();
    return 0;
}
