#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
    // Each input is written straight to its file, whose place is found once: the disk's own
    // write would resolve the path again, link by link, for every input.
    static std::map<std::string, fs::path> places;
    fs::path& place = places[diskPath];
    std::error_code ec;
    if (place.empty()) {
        auto real = Recorder().disk.resolve(diskPath);
        if (!real || (fs::create_directories(real->parent_path(), ec), ec)) {
            std::fprintf(stderr, "fuzz: no place for %s on the disk\n", diskPath.c_str());
            std::abort();
        }
        place = *real;
    }
    const uintmax_t held = fs::file_size(place, ec);
    const int64_t old = ec ? 0 : static_cast<int64_t>(held);
    FILE* file = std::fopen(place.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", diskPath.c_str());
        std::abort();
    }
    // The disk counts what it holds: inputs written over one another never run it full.
    Recorder().disk.account(static_cast<int64_t>(size) - old);
}

void Remove(const std::string& diskPath) {
    Recorder().disk.remove(diskPath);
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
