/*
 * Runs one simulated recorder. The constructor builds its parts from a description, prepares the
 * disk folder and runs the registered hooks, then either applies the description's timers or
 * restores state.json, and finally makes itself the active recorder. Every change to the timer
 * table flows through onTimerChange to the firmware tables and a state save; loadState holds those
 * saves back until it is done. Calls into the plug-in go through deliver, and afterCall does the
 * work that must wait for the outermost call to return: unloading a plug-in that asked to exit,
 * and draining the events it generated. Time moves by tick, delay or setTime, and each of them
 * runs updateSchedule.
 */
#include "recorder.h"

#include "demo.h"
#include "keys.h"
#include "schedule.h"
#include "timer_json.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace sim {

namespace {

// Recorders in the order they became active; the last one is the active recorder.
std::vector<Recorder*>& activeOrder() {
    static std::vector<Recorder*> order;
    return order;
}

// A function-local static, so hooks registered from other files' static initialisers find the list
// already constructed, whatever order the files are initialised in.
std::vector<RecorderHook>& hooks() {
    static std::vector<RecorderHook> list;
    return list;
}

// A description in the options wins. Otherwise the demo description for options.time is parsed
// once per distinct "start" value and kept in the map, and each recorder gets its own copy,
// because the function returns by value.
RecorderDescription chooseDescription(const RecorderOptions& options) {
    if (options.description)
        return *options.description;
    // Made once per start day and program: tests start many recorders.
    static std::map<std::string, RecorderDescription> made;
    const json demo = demoDescription(options.time);
    const std::string start = demo["start"].get<std::string>();
    auto it = made.find(start);
    if (it == made.end())
        it = made.emplace(start, parseDescription(demo, "built-in demo recorder")).first;
    return it->second;
}

// Standard folders of the box's disk.
const char* const kFolders[] = {"/DataFiles", "/ProgramFiles", "/ProgramFiles/Settings", "/MP3",
                                "/MediaFiles"};

} // namespace

Recorder& activeRecorder() {
    Recorder* active = activeRecorderOrNull();
    // Stops the program rather than returning null, since a host function would have no recorder
    // to act on; callers that can cope with none use activeRecorderOrNull.
    if (!active) {
        std::fprintf(stderr, "pvrsim: a host function was called with no recorder running\n");
        std::abort();
    }
    return *active;
}

Recorder* activeRecorderOrNull() {
    return activeOrder().empty() ? nullptr : activeOrder().back();
}

void registerRecorderHook(RecorderHook hook) {
    hooks().push_back(std::move(hook));
}

// Initialisers run in declaration order, so description_, systemId_ and keyLayout_ are ready
// before clock, memory and disk read them. The timer rules' lambdas touch channels and clock only
// when the table calls them.
Recorder::Recorder(RecorderOptions options)
    : description_(chooseDescription(options)), systemId_(options.systemId.value_or(description_.systemId)),
      keyLayout_(remoteLayout(systemId_)), clock(description_.start), memory(description_.heapBytes),
      disk(options.disk, description_.diskTotalMB, description_.diskFreeMB),
      timers(TimerRules{[this](int type) { return channels.count(type); },
                        [this] { return clock.minuteNumber(); }}),
      firmwareState(*this) {
    console.setEcho(options.echo);
    clock.setTimeZoneMinutes(description_.timeZoneMinutes);
    channels.setServices(description_.services);
    for (size_t i = 0; i < description_.guide.size(); ++i)
        guide.setEvents(i, description_.guide[i]);
    timers.setListener([this](TimerTable::Change c, int index, const HostTimerInfo& info) {
        onTimerChange(c, index, info);
    });
    std::error_code ec;
    // Checked before prepareDisk creates the state folder. A disk folder without state.json counts
    // as new, which decides whether demo files are copied and whether the description's timers or
    // the saved state are used.
    const bool fresh = !fs::exists(stateFile(), ec);
    prepareDisk(options, fresh);
    // Hooks run before any timer is added, so whatever they set up already exists when the
    // listener reports the first Added change. A hook that throws ends construction.
    for (const RecorderHook& hook : hooks())
        hook(*this);
    if (fresh) {
        if (options.time)
            clock.set(*options.time);
        applyDescriptionTimers(options.empty);
    } else {
        loadState(options);
    }
    // The schedule is brought up to the start time once, so timers missed before it are ended or
    // moved on, and the result is written back to state.json.
    lastScheduleSecond_ = clock.localTicks() / kTicksPerSecond;
    updateSchedule();
    saveState();
    // Activation comes last: if any step above throws, the recorder never enters the active list
    // and nothing is left pointing at it.
    activate();
}

Recorder::~Recorder() {
    std::string ignored;
    unloadPlugin(ignored);
    saveState();
    // The listener captures this, so it is cleared before the members it would reach are
    // destroyed.
    timers.setListener(nullptr);
    std::erase(activeOrder(), this);
}

void Recorder::activate() {
    // Erasing first keeps a single entry per recorder; activating again moves that entry to the
    // back.
    std::erase(activeOrder(), this);
    activeOrder().push_back(this);
}

void Recorder::prepareDisk(const RecorderOptions& options, bool fresh) {
    std::error_code ec;
    fs::create_directories(disk.root() / kStateFolder, ec);
    for (const char* folder : kFolders)
        fs::create_directories(disk.root() / (folder + 1), ec);
    // Demo files are copied only into a new disk folder, and skip_existing keeps any file already
    // there.
    if (!fresh || options.demoFiles.empty() || !fs::is_directory(options.demoFiles, ec))
        return;
    fs::copy(options.demoFiles, disk.root(), fs::copy_options::recursive | fs::copy_options::skip_existing,
             ec);
    if (ec)
        console.note("could not copy the demo files: " + ec.message());
}

// The description's timers, as a recorder finds them after a power cut: a one-time timer that
// ended while it was off is dropped, a repeating one moves on to its next showing, each with a note.
void Recorder::applyDescriptionTimers(bool empty) {
    if (empty)
        return;
    std::vector<std::pair<std::string, uint64_t>> movedOn; // the note's start, the timer's id
    for (size_t i = 0; i < description_.timers.size(); ++i) {
        const HostTimerInfo& info = description_.timers[i];
        const std::string which = description_.source + ": timers[" + std::to_string(i) + "] (" +
                                  std::string(info.fileName, strnlen(info.fileName, sizeof info.fileName)) +
                                  ")";
        // A timer that starts at minute 1000 and lasts 30 has ended once the clock reads minute
        // 1030 or later.
        const bool ended = packedToMinutes(info.startTime) + info.duration <= clock.minuteNumber();
        if (ended && !isRepeating(info.reservationType)) {
            console.note(
                which + ": ended at " +
                formatPackedMinute(minutesToPacked(packedToMinutes(info.startTime) + info.duration)) +
                " while the recorder was off; dropped");
            continue;
        }
        const int code = timers.add(info);
        if (code != kTimerOk) {
            // The low 16 bits of the code go into the message as the conflicting timer's number.
            // An empty invalidReason becomes "no free timer slot", and the throw refuses the whole
            // recorder.
            const std::string why = code == kTimerInvalid ? timers.invalidReason(description_.timers[i])
                                    : code == kTimerBadTuner
                                        ? "invalid tuner"
                                        : "conflicts with timer " + std::to_string(code & 0xFFFF);
            throw DescriptionError(description_.source + ": timers[" + std::to_string(i) +
                                   "]: refused: " + (why.empty() ? std::string("no free timer slot") : why));
        }
        if (ended)
            movedOn.emplace_back(which, timers.all().back().id);
    }
    updateSchedule(); // moves the repeating ones on
    for (const auto& [which, id] : movedOn) {
        // at yields null here when updateSchedule has removed the timer, for example when no
        // showing fits before the last day.
        const Timer* timer = timers.at(timers.indexOf(id));
        console.note(
            which + ": its showing ended while the recorder was off; " +
            (timer ? "moved on to " + formatPackedMinute(timer->info.startTime) : std::string("dropped")));
    }
}

// ---- State -------------------------------------------------------------------------------------

fs::path Recorder::stateFile() const {
    return disk.root() / kStateFolder / "state.json";
}

void Recorder::saveState() {
    // Suppressed while loadState adds the saved timers. Each add fires onTimerChange, which would
    // otherwise rewrite the file once per timer with a partial table.
    if (loadingState_)
        return;
    // Counts attempts, including writes that fail.
    ++stateSaves_;
    nlohmann::ordered_json timerList = nlohmann::ordered_json::array();
    for (const Timer& t : timers.all())
        timerList.push_back(timerToJson(t.info));
    const nlohmann::ordered_json state = {
        {"clock", formatLocalTime(clock.now())},
        {"timeZone", clock.timeZoneMinutes()},
        {"service", {{"type", channels.currentType()}, {"num", channels.currentNum()}}},
        {"timers", timerList}};
    // Written aside and renamed, so an interruption leaves the old state or the new one, never half.
    const fs::path target = stateFile();
    const fs::path temp = target.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << state.dump(1) << "\n";
        out.flush();
        // On a failed write, state.json keeps its old content and the .tmp file stays behind.
        if (!out) {
            console.note("could not write the recorder state " + temp.string());
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec)
        console.note("could not save the recorder state: " + ec.message());
}

void Recorder::loadState(const RecorderOptions& options) {
    std::ifstream in(stateFile(), std::ios::binary);
    json state;
    try {
        state = json::parse(in);
        if (!state.is_object())
            throw DescriptionError("not an object");
    } catch (const std::exception& e) {
        // Keep the damaged file for inspection and start from the description.
        std::error_code ec;
        // With state.json renamed away, the constructor's later saveState writes a fresh one built
        // from the description.
        fs::rename(stateFile(), stateFile().string() + ".damaged", ec);
        console.note("the saved recorder state is damaged (" + std::string(e.what()) +
                     "); kept as state.json.damaged, starting afresh");
        if (options.time)
            clock.set(*options.time);
        applyDescriptionTimers(options.empty);
        return;
    }
    loadingState_ = true;
    const auto saved = parseLocalTime(state.value("clock", std::string()));
    // An explicit start time wins over the saved clock. With neither, the clock keeps the
    // description's start that was set in the initialiser list.
    if (options.time)
        clock.set(*options.time);
    else if (saved)
        clock.set(*saved);
    // A missing or mistyped field keeps the description's value; a saved service object lacking a
    // type or number falls back to 0.
    if (state.contains("timeZone") && state["timeZone"].is_number_integer())
        clock.setTimeZoneMinutes(state["timeZone"].get<int>());
    if (state.contains("service") && state["service"].is_object())
        channels.start(state["service"].value("type", 0), state["service"].value("num", 0));
    const json& list =
        state.contains("timers") && state["timers"].is_array() ? state["timers"] : json::array();
    // A saved timer that is malformed or no longer accepted is noted and skipped, and the
    // remaining timers still load.
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            const HostTimerInfo info =
                timerFromJson(list[i], stateFile().string(), "timers[" + std::to_string(i) + "]");
            if (timers.add(info) != kTimerOk)
                console.note("saved timer " + std::to_string(i) + " (" + info.fileName +
                             ") is no longer valid");
        } catch (const DescriptionError& e) {
            console.note(e.what());
        }
    }
    loadingState_ = false;
}

void Recorder::onTimerChange(TimerTable::Change change, int index, const HostTimerInfo& info) {
    switch (change) {
    case TimerTable::Change::Added:
        firmware.timerAdded(index, info);
        break;
    case TimerTable::Change::Modified:
        // A recording under way follows its timer's new end.
        if (RecordingSlot* slot = recordings.slotOf(timers.at(index)->id)) {
            slot->endMinute = packedToMinutes(info.startTime) + info.duration;
            slot->info.duration = info.duration;
            slot->info.endTime = minutesToPacked(slot->endMinute);
        }
        firmware.timerModified(index, info);
        break;
    case TimerTable::Change::Deleted:
        firmware.timerDeleted(index);
        // Recordings and play timers whose timer has gone are stopped here, because updateSchedule
        // ends slots only by time.
        stopOrphanedRecordings();
        break;
    }
    // Every change is saved, except while loadState runs.
    saveState();
}

// ---- Plug-in -----------------------------------------------------------------------------------

bool Recorder::loadPlugin(const std::string& path, std::string& error) {
    // The firmware's optional symbols must be in place before the plug-in binds to anything.
    if (!firmware.load(error) || !plugin.load(path, error)) {
        // Runs on either failure, including when the firmware loaded and only the plug-in failed.
        firmware.unload();
        console.note(error);
        return false;
    }
    console.note("loaded " + path + " (" + plugin.identity().programName + ")");
    // A result of 0 only requests the exit. afterCall carries it out because no call is under way,
    // so the plug-in is unloaded before this returns true.
    if (plugin.start() == 0 && !plugin.exitRequested())
        plugin.requestExit(); // not resident
    afterCall();
    return true;
}

bool Recorder::unloadPlugin(std::string& error) {
    if (!plugin.loaded())
        return true;
    // Open files are closed whether or not the plug-in ended itself.
    for (const std::string& name : disk.closeAll())
        console.note("the plug-in left " + name + " open; closed");
    // Memory still held after the plug-in ended itself is a leak; a resident plug-in switched off
    // with the recorder still holds its working memory, as it should.
    const bool ended = plugin.exitRequested();
    // releaseAll always runs; only the report depends on whether the plug-in asked to exit.
    const std::string leaks = memory.releaseAll();
    if (ended && !leaks.empty())
        console.note(leaks);
    const bool ok = plugin.unload(error);
    if (!ok)
        console.note(error);
    firmware.unload();
    screen.removeAll(); // the regions of a plug-in that is gone disappear with it
    firmwareState.enterNormal();
    return ok;
}

void Recorder::pluginRequestsExit() {
    plugin.requestExit();
}

uint32_t Recorder::deliver(uint16_t event, uint32_t param1, uint32_t param2) {
    const uint32_t result = plugin.deliver(event, param1, param2);
    afterCall();
    return result;
}

// Work that waits until the plug-in's call has returned: an exit it asked for, keys it injected.
void Recorder::afterCall() {
    // Nested calls return here. Only the outermost return, once the depth is back to zero, unloads
    // the plug-in or drains the queue.
    if (plugin.inCall())
        return;
    if (plugin.loaded() && plugin.exitRequested()) {
        std::string error;
        unloadPlugin(error);
    }
    while (!pending_.empty()) {
        const auto [event, p1, p2] = pending_.front();
        // Popped before delivery, so events generated during that delivery queue behind it and are
        // drained before this returns.
        pending_.pop_front();
        // A queued key takes the full key path, so a key the plug-in does not consume still
        // reaches the firmware.
        if (event == EVT_KEY)
            pressKey(p1);
        else
            deliver(uint16_t(event), p1, p2);
    }
}

// ---- Input -------------------------------------------------------------------------------------

uint32_t Recorder::pressKey(uint32_t code) {
    uint32_t result = code;
    // With no running plug-in the key goes straight to the firmware. A nonzero result from the
    // plug-in is passed on, possibly as a different code.
    if (plugin.running())
        result = deliver(EVT_KEY, code, code);
    if (result != 0)
        firmwareKey(result);
    return result;
}

uint32_t Recorder::typeChar(uint32_t character) {
    return deliver(EVT_TYPED_CHAR, character, 0);
}

uint32_t Recorder::sendCommand(uint32_t command) {
    return deliver(EVT_COMMAND, command, 0);
}

uint32_t Recorder::sendEvent(uint16_t event, uint32_t param1, uint32_t param2) {
    if (event == EVT_KEY)
        return pressKey(param1);
    return deliver(event, param1, param2);
}

void Recorder::generateEvent(uint16_t event, uint32_t param1, uint32_t param2) {
    // A plug-in that injects a key for every key it gets must not flood the box.
    if (pending_.size() >= 64) {
        console.note("event queue full; injected event dropped");
        return;
    }
    pending_.push_back({event, param1, param2});
    // Outside a plug-in call the event is delivered at once; inside one, afterCall returns early
    // and the event waits in the queue.
    afterCall();
}

void Recorder::firmwareKey(uint32_t code) {
    firmwareState.handleKey(code, programUpKey(keyLayout_), programDownKey(keyLayout_));
}

// ---- Time --------------------------------------------------------------------------------------

void Recorder::tick() {
    clock.advance(1);
    // The schedule is checked once per whole second of local ticks, while a running plug-in gets
    // an idle event at every tick.
    if (clock.localTicks() % kTicksPerSecond == 0)
        updateSchedule();
    if (plugin.running())
        deliver(EVT_IDLE, 0, 0);
}

void Recorder::advance(uint64_t ticks) {
    for (uint64_t i = 0; i < ticks; ++i)
        tick();
}

void Recorder::delay(uint32_t ticks) {
    // One jump and one schedule update, with no idle events; updateSchedule ends any timer whose
    // window the jump skipped entirely.
    clock.advance(ticks);
    updateSchedule();
}

void Recorder::setTime(const LocalTime& time) {
    clock.set(time);
    updateSchedule();
    saveState();
}

int Recorder::addTimerFromMenu(const HostTimerInfo& info) {
    return timers.add(info);
}

// ---- Firmware actions --------------------------------------------------------------------------

void Recorder::zap(int delta) {
    const int type = channels.currentType();
    const int n = channels.count(type);
    if (n == 0)
        return;
    // Wraps in both directions: with 5 services, number 0 and delta -1 give ((-1 % 5) + 5) % 5 =
    // 4.
    channels.start(type, ((channels.currentNum() + delta) % n + n) % n);
    saveState();
}

void Recorder::toggleTvRadio() {
    const int other = channels.currentType() == kTv ? kRadio : kTv;
    // The state is saved only when switching to service 0 of the other type succeeds.
    if (channels.start(other, 0))
        saveState();
}

} // namespace sim
