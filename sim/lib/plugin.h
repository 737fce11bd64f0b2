// Loading a plug-in file as the firmware does: check that it is a plug-in, dlopen it, hand-shake
// through __TAP_Init_, start it with TAP_Main, and deliver events to its event handler.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// What the plug-in file's identification sections say.
struct PluginIdentity {
    uint32_t id = 0;
    std::string programName;
    std::string authorName;
    std::string description;
    std::string buildDate;
};

// Whether a call into a plug-in (TAP_Main or its event handler) is under way; safe to ask from a
// signal handler, so that a crash is blamed on the plug-in only when it happened there.
bool insidePluginCall();

// Reads and checks the identification of a plug-in file without loading it; on failure returns
// nullopt with the reason in `error`.
std::optional<PluginIdentity> readPluginIdentity(const std::string& path, std::string& error);

class Plugin {
  public:
    Plugin() = default;
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Opens the file and runs the hand-shake; TAP_Main is called separately by start().
    bool load(const std::string& path, std::string& error);
    // Calls TAP_Main; returns its result (0 means the plug-in does not stay resident).
    int start();
    bool loaded() const { return handle_ != nullptr; }
    bool running() const { return loaded() && started_ && !exitRequested_; }
    const std::string& path() const { return path_; }
    const PluginIdentity& identity() const { return identity_; }

    uint32_t deliver(uint16_t event, uint32_t param1, uint32_t param2);
    bool inCall() const { return depth_ > 0; }

    // TAP_Exit: the plug-in asks to go; it is unloaded once its current call returns.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    // dlclose and check that the module really left the process. False when it lingers.
    bool unload(std::string& error);

  private:
    void* handle_ = nullptr;
    std::string path_;
    PluginIdentity identity_;
    TapEntryPoints entry_{};
    bool started_ = false;
    bool exitRequested_ = false;
    int depth_ = 0;
};

} // namespace sim
