// Runs a plug-in inside a simulated recorder for a GoogleTest test: a fresh temporary disk, a
// fresh load of the plug-in (fresh globals), keys and time in; timers, files, log lines, console
// output and firmware state out.
//
//   PluginHarness h;                       // demo recorder, MERVANE_TAP_PATH loaded
//   h.key("Recall"); h.wait("30s");
//   EXPECT_THAT(h.log(), HasSubstr("..."));
#pragma once

#include "host/tap.h"
#include "recorder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct HarnessOptions {
    // The recorder: the built-in demo unless a description is given.
    std::optional<sim::RecorderDescription> description;
    bool timers = true; // false: the description's timers are left out (pvrsim --empty)
    std::string time = "2026-01-10 19:55:00";
    std::optional<uint32_t> systemId;
    // The plug-in loaded at start; empty: none (load() later).
    std::string plugin = MERVANE_TAP_PATH;
    bool echo = false; // console also to stdout, for debugging a test
};

struct ScriptRun {
    bool ok;
    std::string output;
    std::string message; // the error, with its line number
};

class PluginHarness {
  public:
    explicit PluginHarness(HarnessOptions options = {});
    ~PluginHarness();
    PluginHarness(const PluginHarness&) = delete;
    PluginHarness& operator=(const PluginHarness&) = delete;

    sim::Recorder& recorder() { return *recorder_; }
    const std::filesystem::path& diskDir() const { return disk_; }

    // ---- The plug-in
    bool load(const std::string& path = MERVANE_TAP_PATH);
    const std::string& loadError() const { return loadError_; }
    // Unloads it; false (with a test failure) when the module stayed in memory.
    bool unload();
    bool running() const { return recorder_->pluginRunning(); }
    // Stops the recorder and starts it again on the same disk, as after a power cut.
    void restart();

    // ---- Input (each key is followed by 0.2 s, as from a person's thumb)
    uint32_t code(std::string_view keyName) const;
    uint32_t key(std::string_view name); // what the plug-in returned (0: consumed)
    uint32_t keyLong(std::string_view name);
    void keys(std::initializer_list<std::string_view> names);
    void wait(std::string_view duration); // "500ms", "30s", "2m", "1h", "1d"
    void waitTicks(uint64_t ticks);
    uint32_t command(uint32_t n);
    void type(std::string_view text); // characters from a keyboard on the remote-control plug-in
    uint32_t event(uint16_t code, uint32_t param1 = 0, uint32_t param2 = 0);
    void setTime(std::string_view time);

    // ---- Output
    std::vector<HostTimerInfo> timers() const;
    int addTimer(const HostTimerInfo& info); // as the firmware's own menu would
    std::optional<std::string> file(const std::string& diskPath) const;
    bool fileExists(const std::string& diskPath) const;
    std::string log() const; // /ProgramFiles/Settings/Logs/Mervane.log, empty when missing
    std::string console() const;
    void clearConsole();
    uint32_t state() const;
    uint32_t subState() const;

    ScriptRun script(const std::string& text);

    // ---- Faults: host calls of the plug-in that fail as the recorder's own calls fail
    // The call of a kind numbered nth from now (0: the next one) fails, and count - 1 after it
    // (count < 0: every later one); the calls of that kind are counted from here.
    void failCall(sim::HostCall kind, uint64_t nth, int count = 1) {
        recorder_->faults.failCall(kind, nth, count);
    }
    // The plug-in's writes stop bytes from now, as on a full disk.
    void diskFullAfter(uint64_t bytes) { recorder_->faults.diskFullAfter(bytes); }
    // No more failures; every count starts again from 0.
    void clearFaults() { recorder_->faults.clear(); }
    uint64_t hostCalls(sim::HostCall kind) const { return recorder_->faults.calls(kind); }

    // ---- Screen
    // What the viewer sees (opaque) and the on-screen display alone (the plug-in's ARGB), at a
    // screen position; PNG files of either; the regions the plug-in holds, bottom to top.
    uint32_t pixel(int x, int y) const { return recorder_->screen.composite().pixel(x, y); }
    uint32_t osdPixel(int x, int y) const { return recorder_->screen.osd().pixel(x, y); }
    bool shot(const std::string& pngPath) const { return recorder_->screen.writeShot(pngPath); }
    bool osdShot(const std::string& pngPath) const { return recorder_->screen.writeOsdShot(pngPath); }
    std::vector<sim::Screen::RegionInfo> regions() const { return recorder_->screen.regions(); }

  private:
    sim::RecorderOptions recorderOptions() const;

    HarnessOptions options_;
    std::filesystem::path disk_;
    std::unique_ptr<sim::Recorder> recorder_;
    std::string loadError_;
};

// A timer record for tests: a one-time TV recording on tuner "any".
HostTimerInfo makeTimer(const std::string& start, int durationMinutes, int svcNum = 0,
                        const std::string& fileName = "Test.rec", uint8_t tuner = TUNER_ANY,
                        uint8_t reservationType = RESERVE_ONE_TIME);

} // namespace test
