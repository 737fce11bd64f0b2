// One recorder shared by every browser tab: a thread lets its simulated time run at the chosen
// pace, inputs from any tab reach it in turn, and what the viewers see (the composited picture,
// the panels) is republished whenever it changes. Viewers wait for a change instead of polling.
#pragma once

#include "clock_pacer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace sim {
class Recorder;
class Canvas;
} // namespace sim

namespace sim::web {

// What the viewers see, published as a whole. Each part carries the version it last changed in,
// so a viewer sends only what is new to it.
struct View {
    uint64_t version = 0;
    uint64_t frame = 0; // number of the current picture
    std::shared_ptr<const std::string> png;
    std::string status, timers, log; // JSON texts
    uint64_t statusVersion = 0, timersVersion = 0, logVersion = 0;
};

class LiveSession {
  public:
    // Simulated inputs remembered for the viewers' input panel.
    static constexpr size_t kInputHistory = 8;
    // The longest text one request may type.
    static constexpr size_t kMaxTypedCharacters = 256;

    explicit LiveSession(Recorder& recorder);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    void start();
    // Stops the clock thread and wakes every waiting viewer. The recorder stays as it is.
    void stop();
    bool stopped() const { return stop_; }

    // Inputs. Each returns an empty string when done, or why it was refused (nothing changed).
    std::string pressKey(std::string_view name, bool longPress);
    std::string typeText(std::string_view utf8);
    // Validates everything first, then applies: speed 0 leaves the speed, an empty time no jump.
    std::string setClock(int speed, std::optional<bool> paused, std::string_view jumpTo);

    View view() const;
    // The view once its version passes `seen`, or the current one after `timeout` or stop().
    View waitForChange(uint64_t seen, std::chrono::milliseconds timeout) const;
    // The picture composited right now, and the simulated time it shows, for a saved screenshot.
    std::string screenshot(std::string& simulatedTime);

    // The recorder's state saved on its disk, between two steps of its clock.
    void saveState();

  private:
    struct Gathered; // what one refresh read from the recorder

    void run();
    void step();
    void runClock(uint64_t ticks);
    void gather(Gathered& g, bool everything);
    void publish(Gathered& g);
    void noteInput(std::string input, uint32_t result);

    Recorder& recorder_;
    ClockPacer pacer_;

    std::mutex recorderMutex_; // everything that touches the recorder or the pacer
    std::deque<nlohmann::json> inputs_;
    std::atomic<bool> inputPending_{true};
    uint64_t inputCount_ = 0;
    uint64_t seenFrames_ = ~uint64_t{0};
    bool picturePending_ = true;
    // Touched by the clock thread alone (publish runs outside the recorder's lock).
    uint64_t pictureHash_ = 0;
    uint64_t seenPictures_ = 0;
    std::chrono::steady_clock::time_point lastPicture_, lastPanels_, lastLog_;

    mutable std::mutex viewMutex_;
    mutable std::condition_variable changed_;
    View view_;

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace sim::web
