/*
 * Picks the remote-control layout from the host's system id and copies that layout's key codes
 * into the RKEYN_ variables, which start out holding layout 2. SetKeyCodes looks the id up in a
 * fixed table and falls back to layout 2 for an unknown id. The file also maps the four configured
 * user exit keys to and from their index.
 */
#include "core/keys.h"

#include "config/config.h"
#include "host/tap.h"

namespace {

struct KeyLayout {
    uint32_t red, green, yellow, blue, white, programUp, programDown, volUp, volDown, vFormat, listCut;
};

constexpr KeyLayout kLayout1 = {0x10047, 0x10048, 0x10049, 0x1004a, 0x1003e, 0x10025,
                                0x10026, 0x1003f, 0x10024, 0x10045, 0x1000d};
// The two layouts reuse codes for different keys. For example, 0x1003f is volume up on layout 1
// but red on layout 2, so key tests must read the RKEYN_ variables, not constants.
constexpr KeyLayout kLayout2 = {0x1003f, 0x10024, 0x10025, 0x10026, 0x10049, 0x10045,
                                0x10046, 0x10047, 0x10048, 0x10044, 0x1003e};

struct SystemLayout {
    uint32_t systemId;
    int layout;
};

// An id that is not listed here gives 0 from RemoteLayoutForSystemId, and SetKeyCodes then uses
// layout 2.
constexpr SystemLayout kSystemLayouts[] = {
    {32027, 1}, {32030, 1}, {32031, 1}, {32044, 1}, {33021, 1},
    {22010, 2}, {22121, 2}, {32020, 2}, {32026, 2},
};

} // namespace

// Layout 2 holds until the system id says otherwise.
uint32_t RKEYN_Red = kLayout2.red, RKEYN_Green = kLayout2.green, RKEYN_Yellow = kLayout2.yellow;
uint32_t RKEYN_Blue = kLayout2.blue, RKEYN_White = kLayout2.white;
uint32_t RKEYN_ProgramUp = kLayout2.programUp, RKEYN_ProgramDown = kLayout2.programDown;
uint32_t RKEYN_VolUp = kLayout2.volUp, RKEYN_VolDown = kLayout2.volDown;
uint32_t RKEYN_VFormat = kLayout2.vFormat, RKEYN_ListCut = kLayout2.listCut;
int modelType = 2;

int RemoteLayoutForSystemId(uint32_t systemId) {
    for (const SystemLayout& entry : kSystemLayouts) {
        if (entry.systemId == systemId) {
            return entry.layout;
        }
    }
    return 0;
}

void SetKeyLayout(int layout) {
    // Any value other than 1, including 0, selects layout 2 and sets modelType to 2.
    const KeyLayout& keys = layout == 1 ? kLayout1 : kLayout2;
    modelType = layout == 1 ? 1 : 2;
    RKEYN_Red = keys.red;
    RKEYN_Green = keys.green;
    RKEYN_Yellow = keys.yellow;
    RKEYN_Blue = keys.blue;
    RKEYN_White = keys.white;
    RKEYN_ProgramUp = keys.programUp;
    RKEYN_ProgramDown = keys.programDown;
    RKEYN_VolUp = keys.volUp;
    RKEYN_VolDown = keys.volDown;
    RKEYN_VFormat = keys.vFormat;
    RKEYN_ListCut = keys.listCut;
}

void SetKeyCodes() {
    int layout = RemoteLayoutForSystemId(TAP_GetSystemId());
    SetKeyLayout(layout != 0 ? layout : 2);
}

uint32_t UserExitKey(int index) {
    // The four config fields are reread on each call, so a changed exit key takes effect at once.
    const int32_t keys[] = {config.userExitKey1, config.userExitKey2, config.userExitKey3,
                            config.userExitKey4};
    // An index outside 0 to 3 gives 0, the value that marks an unused exit key.
    return index >= 0 && index < 4 ? static_cast<uint32_t>(keys[index]) : 0;
}

int UserExitKeyIndex(uint32_t key) {
    for (int i = 0; i < 4; i++) {
        // The non-zero test keeps a code of 0 from matching an unused slot. If two slots hold the
        // same code, the lowest index wins.
        if (UserExitKey(i) != 0 && UserExitKey(i) == key) {
            return i;
        }
    }
    return -1;
}
