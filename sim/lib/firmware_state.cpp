/*
 * Models the firmware's screen as a state and sub-state pair. handleKey sends keys pressed in
 * normal viewing either to the screen table or to the FirmwareActions callbacks. On the firmware's
 * other screens, Exit or a listed closing key returns to normal viewing. The OSD-control and
 * system-variable maps are plain lookups that default to 1 and 0.
 */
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

// Besides Exit, the keys that close each of the firmware's screens: the key that opened it, and
// Recall, which leaves the guide and the file list for normal viewing.
struct ClosingKey {
    uint32_t state;
    uint32_t key;
};

const ClosingKey kClosingKeys[] = {
    {STATE_MENU, key::Menu},         {STATE_EPG, key::Guide},       {STATE_EPG, key::Recall},
    {STATE_FILELIST, key::FileList}, {STATE_FILELIST, key::Recall},
};

// True only for listed pairs; Recall in the menu, for example, is not listed and leaves the menu
// open.
bool closesScreen(uint32_t state, uint32_t code) {
    for (const ClosingKey& c : kClosingKeys)
        if (c.state == state && c.key == code)
            return true;
    return false;
}

} // namespace

// Normal viewing splits into playback and normal viewing, and a state with no entry in kScreens is
// shown by its number.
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
    // The long-press bit is cleared, so long and short presses act alike.
    if (code & KEY_LONG_PRESS)
        code &= ~KEY_LONG_PRESS;
    if (state_ == STATE_NORMAL) {
        normalKey(code, programUp, programDown);
        return;
    }
    if (code == key::Exit || closesScreen(state_, code)) {
        show(STATE_NORMAL, kNormalSubState);
        return;
    }
    // Play or Ok in the file list returns to normal viewing only if a recording started; other
    // keys on screens other than normal viewing do nothing.
    if (state_ == STATE_FILELIST && (code == key::Play || code == key::Ok) && actions_.playNewestRecording())
        show(STATE_NORMAL, kNormalSubState);
}

void FirmwareState::normalKey(uint32_t code, uint32_t programUp, uint32_t programDown) {
    // Screen keys are checked first and take precedence over the layout's programme keys.
    for (const ScreenKey& s : kScreens)
        if (s.key == code) {
            show(s.state, s.subState);
            return;
        }
    // Stop while nothing plays falls through to the programme and TV/radio comparisons.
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
    // A display element never switched counts as on (1).
    return it == osdControl_.end() ? 1 : it->second;
}

bool FirmwareState::infoBarShown() const {
    // All four conditions must hold: normal screen, not suspended by a plug-in, info bar on, and
    // playback running.
    return state_ == STATE_NORMAL && !normalSuspended_ && osdControl(kInfoBar) != 0 && actions_.isPlaying();
}

int FirmwareState::systemVar(int id) const {
    const auto it = systemVars_.find(id);
    // A variable never set reads as 0.
    return it == systemVars_.end() ? 0 : it->second;
}

} // namespace sim
