// What the firmware itself is showing (normal viewing, its menu, its guide, its file list) and how
// the keys that plug-ins pass on move it between those screens.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sim {

// The firmware's actions that reach beyond its screens.
class FirmwareActions {
  public:
    virtual ~FirmwareActions() = default;
    virtual void zap(int delta) = 0;
    virtual void toggleTvRadio() = 0;
    virtual bool playNewestRecording() = 0;
    virtual bool isPlaying() const = 0;
    virtual void stopPlayback() = 0;
};

class FirmwareState {
  public:
    static constexpr uint32_t kNormalSubState = 31;

    explicit FirmwareState(FirmwareActions& actions) : actions_(actions) {}

    uint32_t state() const { return state_; }
    uint32_t subState() const { return subState_; }
    std::string describe() const;

    // A key the plug-in did not consume. `programUp`/`programDown` are the layout's codes.
    void handleKey(uint32_t code, uint32_t programUp, uint32_t programDown);

    // The plug-in took the screen (TAP_ExitNormal) or gave it back.
    void exitNormal() { normalSuspended_ = true; }
    void enterNormal() { normalSuspended_ = false; }
    bool normalSuspended() const { return normalSuspended_; }

    // The firmware's own display elements that plug-ins switch with TAP_SysOsdControl (on unless
    // switched off); element 1 is the info bar shown over playback.
    static constexpr int kInfoBar = 1;
    void setOsdControl(int type, int on) { osdControl_[type] = on; }
    int osdControl(int type) const;
    // The info bar is on the screen during playback in the firmware's normal screen, unless a
    // plug-in has left that screen or switched the bar off.
    bool infoBarShown() const;

    int systemVar(int id) const;
    void setSystemVar(int id, int value) { systemVars_[id] = value; }

  private:
    void show(uint32_t state, uint32_t subState);
    void normalKey(uint32_t code, uint32_t programUp, uint32_t programDown);

    FirmwareActions& actions_;
    uint32_t state_ = 0;
    uint32_t subState_ = kNormalSubState;
    bool normalSuspended_ = false;
    std::map<int, int> osdControl_;
    std::map<int, int> systemVars_;
};

} // namespace sim
