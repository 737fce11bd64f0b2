#include "firmware_state.h"

#include "host/tap.h"
#include "keys.h"

namespace sim {

namespace {

// The firmware's own screens: the key that opens each from normal viewing.
struct ScreenKey {
    uint32_t key;
    uint32_t state;
    uint32_t subState;
    const char* name;
};

const ScreenKey kScreens[] = {
    {key::Menu, STATE_MENU, 0, "menu"},
    {key::Guide, STATE_EPG, 0, "guide"},
    {key::FileList, STATE_FILELIST, 0, "file list"},
};

} // namespace

std::string FirmwareState::describe() const {
    if (state_ == STATE_NORMAL)
        return actions_.isPlaying() ? "playback" : "normal viewing";
    for (const ScreenKey& s : kScreens)
        if (s.state == state_)
            return s.name;
    return "state " + std::to_string(state_);
}

void FirmwareState::show(uint32_t state, uint32_t subState) {
    state_ = state;
    subState_ = subState;
}

void FirmwareState::handleKey(uint32_t code, uint32_t programUp, uint32_t programDown) {
    if (code & KEY_LONG_PRESS)
        code &= ~KEY_LONG_PRESS;
    if (state_ == STATE_NORMAL) {
        normalKey(code, programUp, programDown);
        return;
    }
    // On its own screens the firmware closes with Exit or the key that opened the screen.
    const bool sameKey = (state_ == STATE_MENU && code == key::Menu) ||
                         (state_ == STATE_EPG && code == key::Guide) ||
                         (state_ == STATE_FILELIST && code == key::FileList);
    if (code == key::Exit || sameKey) {
        show(STATE_NORMAL, kNormalSubState);
        return;
    }
    if (state_ == STATE_FILELIST && (code == key::Play || code == key::Ok) && actions_.playNewestRecording())
        show(STATE_NORMAL, kNormalSubState);
}

void FirmwareState::normalKey(uint32_t code, uint32_t programUp, uint32_t programDown) {
    for (const ScreenKey& s : kScreens)
        if (s.key == code) {
            show(s.state, s.subState);
            return;
        }
    if (code == key::Stop && actions_.isPlaying())
        actions_.stopPlayback();
    else if (code == programUp || code == key::Up)
        actions_.zap(1);
    else if (code == programDown || code == key::Down)
        actions_.zap(-1);
    else if (code == key::TvRadio)
        actions_.toggleTvRadio();
}

int FirmwareState::osdControl(int type) const {
    const auto it = osdControl_.find(type);
    return it == osdControl_.end() ? 1 : it->second;
}

bool FirmwareState::infoBarShown() const {
    return state_ == STATE_NORMAL && !normalSuspended_ && osdControl(kInfoBar) != 0 && actions_.isPlaying();
}

int FirmwareState::systemVar(int id) const {
    const auto it = systemVars_.find(id);
    return it == systemVars_.end() ? 0 : it->second;
}

} // namespace sim
