// One simulated recorder: its clock, timers, services, guide, disk, plug-in heap, firmware screens,
// recordings, console, screen and firmware tables, and the plug-in it runs.
//
// Host functions (the extern "C" TAP_* calls in sim/lib/host/) reach the running recorder through
// sim::activeRecorder(). The most recently constructed recorder is the active one until it is
// destroyed or another one calls activate(). A host call with no active recorder stops the program
// with a message: it can only come from a plug-in outliving its recorder. A recorder that goes hands
// the role back to the most recently active of those still there, whatever order they end in.
//
//   extern "C" int TAP_Osd_Sync() { sim::activeRecorder().screen.sync(); ... }
//
// The screen's transparency reaches TAP_GetSystemVar through firmwareState.setSystemVar().
#pragma once

#include "channels.h"
#include "clock.h"
#include "console.h"
#include "description.h"
#include "disk.h"
#include "faults.h"
#include "firmware/firmware.h"
#include "firmware_state.h"
#include "guide.h"
#include "memory.h"
#include "plugin.h"
#include "recordings.h"
#include "screen/screen.h"
#include "siblings.h"
#include "timers.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sim {

struct RecorderOptions {
    std::filesystem::path disk;                     // the disk folder; created when missing
    std::optional<RecorderDescription> description; // default: the built-in demo recorder
    bool empty = false;                             // a new recorder starts without timers
    std::optional<LocalTime> time;    // start time (default: saved clock, else the description's)
    std::optional<uint32_t> systemId; // overrides the description's
    std::FILE* echo = nullptr;        // console echo
    // Copied into a new disk folder when it exists (logos and other files made at build time).
    std::filesystem::path demoFiles;
};

class Recorder : private FirmwareActions {
    // First, because the parts below are built from them.
    RecorderDescription description_;
    uint32_t systemId_;
    int keyLayout_;

  public:
    explicit Recorder(RecorderOptions options);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void activate();

    const RecorderDescription& description() const { return description_; }
    uint32_t systemId() const { return systemId_; }
    int keyLayout() const { return keyLayout_; }

    // ---- The plug-in
    // Checks, loads and starts a plug-in file (TAP_Main); false with a reason when refused.
    bool loadPlugin(const std::string& path, std::string& error);
    // Unloads it as TAP_Exit does: leak report on the console, open files closed, module gone.
    bool unloadPlugin(std::string& error);
    bool pluginRunning() const { return plugin.running(); }
    // Called by TAP_Exit.
    void pluginRequestsExit();

    // ---- Input
    // A key press: the plug-in first; what it does not consume goes to the firmware. Returns what
    // the plug-in returned (0 = consumed).
    uint32_t pressKey(uint32_t code);
    uint32_t typeChar(uint32_t character);
    uint32_t sendCommand(uint32_t command);
    uint32_t sendEvent(uint16_t event, uint32_t param1, uint32_t param2);
    // TAP_GenerateEvent: queued like a key from the remote, delivered once the current call returns.
    void generateEvent(uint16_t event, uint32_t param1, uint32_t param2);

    // ---- Time
    // Lets ticks of 1/100 s pass, with an idle event at every tick.
    void advance(uint64_t ticks);
    // Time passes inside a plug-in call (TAP_Delay): no events, but the box keeps recording.
    void delay(uint32_t ticks);
    void setTime(const LocalTime& time);

    // ---- Timers as the firmware's own menu adds them
    int addTimerFromMenu(const HostTimerInfo& info);

    // ---- Playback
    bool play(const std::string& diskPath);
    void stopPlayback() override;
    HostPlayInfo playInfo() const;

    // The recorder's state saved in its disk folder (timers, service, time zone, clock).
    void saveState();
    std::filesystem::path stateFile() const;
    // How many times the state was written since the recorder started.
    uint64_t stateSaves() const { return stateSaves_; }

    // The parts, public so host functions, tests and the viewer can reach them.
    Console console;
    Clock clock;
    Memory memory;
    Disk disk;
    Faults faults; // host calls made to fail on purpose
    Channels channels;
    Guide guide;
    TimerTable timers;
    Recordings recordings;
    FirmwareState firmwareState;
    Siblings siblings;
    Plugin plugin;
    Screen screen;
    Firmware firmware;

  private:
    // FirmwareActions
    void zap(int delta) override;
    void toggleTvRadio() override;
    bool playNewestRecording() override;
    bool isPlaying() const override;

    void prepareDisk(const RecorderOptions& options, bool fresh);
    void loadState(const RecorderOptions& options);
    void applyDescriptionTimers(bool empty);
    void onTimerChange(TimerTable::Change change, int index, const HostTimerInfo& info);

    uint32_t deliver(uint16_t event, uint32_t param1, uint32_t param2);
    void afterCall();
    void firmwareKey(uint32_t code);
    void tick();

    // Timer life (recorder_schedule.cpp).
    void updateSchedule();
    void beginOccurrence(int index);
    void endOccurrence(int index);
    void stopOrphanedRecordings();
    void finishSlot(RecordingSlot& slot);
    std::string recordingPath(const std::string& fileName) const;
    void updatePlayback();

    // The description's guide changes that have not reached the recorder yet.
    void applyGuideChanges();
    std::vector<GuideChange> guideChanges_;

    std::deque<std::array<uint32_t, 3>> pending_;
    std::vector<uint64_t> activePlays_; // play timers whose occurrence is running
    int64_t lastScheduleSecond_ = -1;
    uint64_t stateSaves_ = 0;
    bool loadingState_ = false;
};

// Parts of the recorder built elsewhere (the screen, the firmware tables) connect themselves to
// every new recorder with a hook registered from a static initialiser. Hooks run in registration
// order once the services, guide and disk folder are set up and before the timers are loaded; a
// hook may refuse the recorder by throwing DescriptionError.
using RecorderHook = std::function<void(Recorder&)>;
void registerRecorderHook(RecorderHook hook);

Recorder& activeRecorder();
// Null when no recorder is active.
Recorder* activeRecorderOrNull();

} // namespace sim
