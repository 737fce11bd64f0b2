/*
 * Runs a sim::Recorder on a fresh temporary folder for each test. The constructor builds the
 * recorder from HarnessOptions and loads the plug-in. Key presses, typing and waits go to the
 * recorder and move its simulated clock forward. restart rebuilds the recorder on the same folder,
 * starting from the clock's current time. The destructor unloads the plug-in, destroys the
 * recorder and then deletes the folder.
 */
#include "plugin_harness.h"

#include "calendar.h"
#include "keys.h"
#include "script.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test {

namespace {

// Throws, so a mistyped time in a test stops that test instead of running at some other time.
sim::LocalTime parseTime(std::string_view text) {
    const auto time = sim::parseLocalTime(text);
    if (!time)
        throw std::invalid_argument("not a time: " + std::string(text));
    return *time;
}

// mkdtemp replaces the XXXXXX in the buffer in place, so the returned path is the folder it
// created.
fs::path makeTempDisk() {
    std::string pattern = (fs::temp_directory_path() / "harness-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary disk folder");
    return pattern;
}

} // namespace

// disk_ is declared before recorder_, so the folder already exists when recorderOptions reads it.
PluginHarness::PluginHarness(HarnessOptions options) : options_(std::move(options)), disk_(makeTempDisk()) {
    recorder_ = std::make_unique<sim::Recorder>(recorderOptions());
    if (!options_.plugin.empty())
        load(options_.plugin);
}

// The plug-in is unloaded while the recorder still exists. The error_code form keeps a failed
// folder removal from throwing out of the destructor.
PluginHarness::~PluginHarness() {
    unload();
    recorder_.reset();
    std::error_code ec;
    fs::remove_all(disk_, ec);
}

sim::RecorderOptions PluginHarness::recorderOptions() const {
    sim::RecorderOptions o;
    o.disk = disk_;
    o.description = options_.description;
    o.empty = !options_.timers;
    o.time = parseTime(options_.time);
    o.systemId = options_.systemId;
    o.echo = options_.echo ? stdout : nullptr;
    o.demoFiles = fs::path(MERVANE_BINARY_DIR) / "demo-files";
    return o;
}

bool PluginHarness::load(const std::string& path) {
    loadError_.clear();
    // The error is cleared first, so loadError reports only this attempt.
    return recorder_->loadPlugin(path, loadError_);
}

bool PluginHarness::unload() {
    std::string error;
    const bool ok = recorder_->unloadPlugin(error);
    // A non-fatal failure: the test goes on, and the caller still gets false.
    if (!ok)
        ADD_FAILURE() << error;
    return ok;
}

void PluginHarness::restart() {
    unload();
    // The time is read before the old recorder is destroyed, so after a restart the clock goes on
    // from where it was rather than from options_.time.
    const sim::LocalTime now = recorder_->clock.now();
    recorder_.reset();
    sim::RecorderOptions o = recorderOptions();
    o.time = now;
    recorder_ = std::make_unique<sim::Recorder>(o);
}

uint32_t PluginHarness::code(std::string_view keyName) const {
    const auto c = sim::keyCode(keyName, recorder_->keyLayout());
    if (!c)
        throw std::invalid_argument("unknown key name: " + std::string(keyName));
    return *c;
}

uint32_t PluginHarness::key(std::string_view name) {
    const uint32_t result = recorder_->pressKey(code(name));
    // Twenty ticks are the 0.2 s the header promises after each key.
    recorder_->advance(20);
    return result;
}

uint32_t PluginHarness::keyLong(std::string_view name) {
    // A long press is the same code with KEY_LONG_PRESS added.
    const uint32_t result = recorder_->pressKey(code(name) | KEY_LONG_PRESS);
    recorder_->advance(20);
    return result;
}

void PluginHarness::keys(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        key(name);
}

void PluginHarness::wait(std::string_view duration) {
    const auto ticks = sim::parseDuration(duration);
    if (!ticks)
        throw std::invalid_argument("not a duration: " + std::string(duration));
    recorder_->advance(*ticks);
}

void PluginHarness::waitTicks(uint64_t ticks) {
    recorder_->advance(ticks);
}

uint32_t PluginHarness::command(uint32_t n) {
    return recorder_->sendCommand(n);
}

void PluginHarness::type(std::string_view text) {
    // unsigned char keeps bytes above 0x7F positive when they are passed on; each character is
    // followed by 10 ticks.
    for (unsigned char c : text) {
        recorder_->typeChar(c);
        recorder_->advance(10);
    }
}

uint32_t PluginHarness::event(uint16_t code, uint32_t param1, uint32_t param2) {
    return recorder_->sendEvent(code, param1, param2);
}

void PluginHarness::setTime(std::string_view time) {
    recorder_->setTime(parseTime(time));
}

std::vector<HostTimerInfo> PluginHarness::timers() const {
    std::vector<HostTimerInfo> result;
    for (const sim::Timer& t : recorder_->timers.all())
        result.push_back(t.info);
    return result;
}

int PluginHarness::addTimer(const HostTimerInfo& info) {
    return recorder_->addTimerFromMenu(info);
}

std::optional<std::string> PluginHarness::file(const std::string& diskPath) const {
    return recorder_->disk.readFile(diskPath);
}

bool PluginHarness::fileExists(const std::string& diskPath) const {
    return file(diskPath).has_value();
}

std::string PluginHarness::log() const {
    return file("/ProgramFiles/Settings/Logs/Mervane.log").value_or(std::string());
}

std::string PluginHarness::console() const {
    return recorder_->console.text();
}

void PluginHarness::clearConsole() {
    recorder_->console.clear();
}

uint32_t PluginHarness::state() const {
    return recorder_->firmwareState.state();
}

uint32_t PluginHarness::subState() const {
    return recorder_->firmwareState.subState();
}

ScriptRun PluginHarness::script(const std::string& text) {
    std::ostringstream out;
    std::istringstream in(text);
    // Script output is captured in a string, and the disk folder is given for the script's file
    // paths.
    sim::ScriptContext context{*recorder_, out, disk_};
    const sim::ScriptResult result = sim::runScript(context, in, "script");
    return {result.ok, out.str(), result.message};
}

HostTimerInfo makeTimer(const std::string& start, int durationMinutes, int svcNum,
                        const std::string& fileName, uint8_t tuner, uint8_t reservationType) {
    HostTimerInfo t;
    // Zeroing the whole record, padding included, lets tests compare timers with memcmp. It also
    // leaves the last name byte at zero, which strncpy with size - 1 never overwrites, so a long
    // name is cut but still terminated.
    std::memset(&t, 0, sizeof t);
    t.isRec = 1;
    t.tuner = tuner;
    t.svcType = 0;
    t.svcNum = uint16_t(svcNum);
    t.reservationType = reservationType;
    t.duration = uint16_t(durationMinutes);
    t.startTime = parseTime(start).packed();
    std::strncpy(t.fileName, fileName.c_str(), sizeof t.fileName - 1);
    return t;
}

} // namespace test
