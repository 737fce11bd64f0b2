/*
 * Runs the shared recorder from a clock thread that, every 10 ms, asks the pacer how many ticks
 * are due, advances the recorder by them, then gathers a picture and panel texts under
 * recorderMutex_ and publishes them into view_ under viewMutex_. The input methods, called from
 * HTTP threads, take recorderMutex_ too, so they land between two steps. They set inputPending_ so
 * that the next step refreshes every part at once. Viewers read view_, or block in waitForChange
 * until publish bumps its version or stop sets stop_.
 */
#include "live_session.h"

#include "calendar.h"
#include "description.h"
#include "keys.h"
#include "panels.h"
#include "png_memory.h"
#include "recorder.h"
#include "utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace sim::web {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kStep = 10ms;            // one turn of the clock thread
constexpr auto kMinFrameGap = 40ms;     // at most 25 pictures a second reach the viewers
constexpr auto kPictureRecheck = 250ms; // catches drawing that no sync announced
constexpr auto kPanelInterval = 100ms;
constexpr auto kLogInterval = 500ms;
constexpr int kLogLines = 60;

// Folds every pixel into the hash in order (xor, then multiply), so equal pictures give equal
// values; publish uses this to skip re-encoding a picture that has not changed.
uint64_t pixelHash(const Canvas& picture) {
    uint64_t hash = 1469598103934665603ull;
    for (Argb p : picture.pixels())
        hash = (hash ^ p) * 1099511628211ull;
    return hash;
}

} // namespace

struct LiveSession::Gathered {
    std::optional<Canvas> picture;
    std::optional<std::string> status, timers, log;
};

LiveSession::LiveSession(Recorder& recorder) : recorder_(recorder), pacer_(Clock::now()) {}

LiveSession::~LiveSession() {
    stop();
}

void LiveSession::start() {
    if (thread_.joinable())
        return;
    step(); // the first picture is there before any viewer asks
    thread_ = std::thread([this] { run(); });
}

void LiveSession::stop() {
    {
        std::lock_guard lock(viewMutex_);
        // Set while holding viewMutex_, so a viewer between checking its wait predicate and going
        // to sleep cannot miss the wake-up below.
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void LiveSession::run() {
    auto next = Clock::now();
    while (!stop_) {
        next += kStep;
        const auto now = Clock::now();
        // Example: after a step that took 300 ms, next lies about 290 ms in the past; rather than
        // about 29 back-to-back steps, the schedule restarts from now.
        if (next < now - 100ms)
            next = now; // a slow turn is not made up for by a burst of turns
        std::this_thread::sleep_until(next);
        step();
    }
}

void LiveSession::step() {
    Gathered g;
    {
        std::lock_guard lock(recorderMutex_);
        // Ticks are counted and run under the same lock the inputs take, so a key press never
        // lands in the middle of an advance.
        if (const uint64_t ticks = pacer_.due(Clock::now()))
            runClock(ticks);
        // exchange reads and clears the flag in one step; a set flag makes gather refresh every
        // part regardless of its interval.
        gather(g, inputPending_.exchange(false));
    }
    publish(g);
}

// The running clock stops at the recorder's last day, as `wait` and the clock request do: past it
// the packed dates of timers and guide would wrap into 1858.
void LiveSession::runClock(uint64_t ticks) {
    const uint64_t left = recorder_.clock.ticksLeft();
    // Example: with 5 ticks left and 8 due, only 5 run and the pacer pauses; with exactly 5 due it
    // pauses as well.
    recorder_.advance(std::min(ticks, left));
    if (ticks >= left) {
        pacer_.setPaused(true, Clock::now());
        noteInput("clock stopped at the recorder's last day (2038-04-22)", 1);
    }
}

void LiveSession::gather(Gathered& g, bool everything) {
    const auto now = Clock::now();
    // seenFrames_ starts at the largest value, so the first gather always marks a picture as
    // pending.
    if (recorder_.screen.frames() != seenFrames_ || everything) {
        seenFrames_ = recorder_.screen.frames();
        picturePending_ = true;
    }
    const auto sincePicture = now - lastPicture_;
    // A pending picture waits until 40 ms have passed since the last one, and a fresh composite is
    // taken every 250 ms even when none is pending. Example: a frame drawn 10 ms after the last
    // picture is composited 30 ms later.
    if ((picturePending_ && sincePicture >= kMinFrameGap) || sincePicture >= kPictureRecheck) {
        picturePending_ = false;
        lastPicture_ = now;
        g.picture = recorder_.screen.composite();
    }
    if (everything || now - lastPanels_ >= kPanelInterval) {
        lastPanels_ = now;
        nlohmann::json status = statusPanel(recorder_);
        status["speed"] = pacer_.speed();
        status["paused"] = pacer_.paused();
        status["layout"] = recorder_.keyLayout();
        status["inputs"] = inputs_;
        g.status = dumpJson(status);
        g.timers = dumpJson(timersPanel(recorder_));
    }
    if (everything || now - lastLog_ >= kLogInterval) {
        lastLog_ = now;
        g.log = dumpJson(logPanel(recorder_, kLogLines));
    }
}

void LiveSession::publish(Gathered& g) {
    // Encoding runs before viewMutex_ is taken, so viewers reading the view are not held up by PNG
    // compression.
    std::shared_ptr<const std::string> png;
    if (g.picture) {
        const uint64_t hash = pixelHash(*g.picture);
        // seenPictures_ == 0 forces the first picture out even if its hash happens to equal the
        // initial 0.
        if (hash != pictureHash_ || seenPictures_ == 0) {
            pictureHash_ = hash;
            ++seenPictures_;
            png = std::make_shared<const std::string>(encodePng(*g.picture));
        }
    }
    std::lock_guard lock(viewMutex_);
    // Every part changed in this publish takes the same next version; if nothing changed, the
    // version stays and no viewer is woken.
    const uint64_t version = view_.version + 1;
    bool changed = false;
    if (png) {
        view_.png = std::move(png);
        ++view_.frame;
        changed = true;
    }
    auto update = [&](std::optional<std::string>& fresh, std::string& text, uint64_t& partVersion) {
        if (fresh && *fresh != text) {
            text = std::move(*fresh);
            partVersion = version;
            changed = true;
        }
    };
    update(g.status, view_.status, view_.statusVersion);
    update(g.timers, view_.timers, view_.timersVersion);
    update(g.log, view_.log, view_.logVersion);
    if (changed) {
        view_.version = version;
        changed_.notify_all();
    }
}

void LiveSession::noteInput(std::string input, uint32_t result) {
    ++inputCount_;
    // The newest input goes to the front. The plugin flag is true only when result is 0.
    inputs_.push_front({{"n", inputCount_}, {"input", std::move(input)}, {"plugin", result == 0}});
    if (inputs_.size() > kInputHistory)
        inputs_.pop_back();
    // The next step marks the picture pending and refreshes all panels, so the input panel shows
    // this entry without waiting for its interval.
    inputPending_ = true;
}

std::string LiveSession::pressKey(std::string_view name, bool longPress) {
    std::lock_guard lock(recorderMutex_);
    const auto code = keyCode(name, recorder_.keyLayout());
    if (!code)
        return "unknown key '" + std::string(name) + "'";
    const uint32_t result = recorder_.pressKey(*code | (longPress ? KEY_LONG_PRESS : 0));
    noteInput("key " + std::string(name) + (longPress ? " long" : ""), result);
    return {};
}

std::string LiveSession::typeText(std::string_view text) {
    // All checks run before the lock is taken, so a refused text changes nothing and does not hold
    // up the clock thread.
    const auto characters = utf8::codePoints(text);
    if (!characters)
        return "the text is not valid UTF-8";
    if (characters->empty())
        return "no characters to type";
    if (characters->size() > kMaxTypedCharacters)
        return "at most " + std::to_string(kMaxTypedCharacters) + " characters at a time";
    for (char32_t c : *characters)
        if (c == 0)
            return "a NUL character cannot be typed";
    std::lock_guard lock(recorderMutex_);
    uint32_t taken = 0;
    for (char32_t c : *characters)
        taken |= recorder_.typeChar(c);
    noteInput("char " + std::string(text), taken);
    return {};
}

std::string LiveSession::setClock(int speed, std::optional<bool> paused, std::string_view jumpTo) {
    // Speed 0 means that the speed stays unchanged, so it passes this check.
    if (speed != 0 && !ClockPacer::isOfferedSpeed(speed))
        return "speed " + std::to_string(speed) + " is not offered (1, 60 or 600)";
    std::optional<LocalTime> time;
    if (!jumpTo.empty()) {
        time = parseLocalTime(jumpTo);
        if (!time || time->mjd > kLastMjd)
            return "'" + std::string(jumpTo) +
                   "' is not a time 'YYYY-MM-DD HH:MM:SS' between 1900 and 2038-04-22";
    }
    std::lock_guard lock(recorderMutex_);
    const auto now = Clock::now();
    if (speed != 0)
        pacer_.setSpeed(speed, now);
    if (paused)
        pacer_.setPaused(*paused, now);
    if (time) {
        recorder_.setTime(*time);
        noteInput("time " + formatLocalTime(*time), 1);
    }
    // Set even when only the speed or the pause changed, so that the status panel shows the new
    // pacer state on the next step.
    inputPending_ = true;
    return {};
}

View LiveSession::view() const {
    std::lock_guard lock(viewMutex_);
    return view_;
}

View LiveSession::waitForChange(uint64_t seen, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(viewMutex_);
    changed_.wait_for(lock, timeout, [&] { return view_.version > seen || stop_; });
    return view_;
}

std::string LiveSession::screenshot(std::string& simulatedTime) {
    std::optional<Canvas> picture;
    {
        std::lock_guard lock(recorderMutex_);
        // Composited fresh under the lock instead of taken from view_, so the picture and the time
        // belong to the same moment; encoding waits until the lock is released.
        picture = recorder_.screen.composite();
        simulatedTime = formatLocalTime(recorder_.clock.now());
    }
    return encodePng(*picture);
}

void LiveSession::saveState() {
    std::lock_guard lock(recorderMutex_);
    // Under recorderMutex_, so it runs between two clock steps and never during an input.
    recorder_.saveState();
}

} // namespace sim::web
