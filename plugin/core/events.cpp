// Event dispatch: every event the firmware delivers, and the commands of the sibling Helmdeck.
#include "core/events.h"

#include "core/entry.h"
#include "core/frame.h"
#include "core/idle.h"
#include "core/key_handler.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/routines.h"
#include "core/runtime.h"
#include "host/tap.h"

namespace {

// Typed characters reach the handlers as key codes above 0xEDFFFFFF.
constexpr uint32_t kTypedCharOffset = 0x12000000;

struct HelmdeckEntry {
    const char* logLine; // null: nothing logged
    void (*action)();
    uint32_t result;
};

void OpenConfigurationThroughList() {
    ActivationRoutine();
    // The list window opens the configuration menu on the Menu key.
    ScheduleKey(RKEY_Menu, TAP_GetTick());
    activationStatus = ACTIVATED_NORMAL;
}

constexpr HelmdeckEntry kHelmdeckCommands[] = {
    {nullptr, nullptr, 0},
    {"Helmdeck Stop event received", TerminateRoutine, 1},
    {"Helmdeck Menu event received", ActivationRoutine, 1},
    {nullptr, nullptr, 0x1000007},
    {nullptr, nullptr, 0},
    {"Got message that HELMDK is exiting - no action taken", nullptr, 1},
    {"Helmdeck UserEvent event received", OpenConfigurationThroughList, 1},
};

uint32_t KeyEvent(uint32_t key, uint32_t param2) {
    if (key == 0) {
        return 0;
    }
    uint32_t result = My_KeyHandler(key, param2);
    CheckFlags();
    PublishFrame();
    return result;
}

uint32_t IdleEvent(uint32_t param1) {
    My_IdleHandler();
    PublishFrame();
    return param1;
}

uint32_t CommandEvent(uint32_t command) {
    uint32_t result = HelmdeckCommand(command);
    PublishFrame();
    return result;
}

// A typed character goes to the key handlers as it is: no flags are acted on.
uint32_t TypedCharEvent(uint32_t character, uint32_t param2) {
    uint32_t result = My_KeyHandler(character - kTypedCharOffset, param2);
    PublishFrame();
    return result;
}

} // namespace

uint32_t HelmdeckCommand(uint32_t command) {
    if (command >= sizeof kHelmdeckCommands / sizeof kHelmdeckCommands[0]) {
        return 0;
    }
    const HelmdeckEntry& entry = kHelmdeckCommands[command];
    if (entry.logLine != nullptr) {
        WriteLog(entry.logLine);
    }
    if (entry.action != nullptr) {
        entry.action();
    }
    return entry.result;
}

uint32_t TAP_EventHandler(uint16_t event, uint32_t param1, uint32_t param2) {
    switch (event) {
    case EVT_KEY:
        return KeyEvent(param1, param2);
    case EVT_IDLE:
        return IdleEvent(param1);
    case EVT_COMMAND:
        return CommandEvent(param1);
    case EVT_TYPED_CHAR:
        return TypedCharEvent(param1, param2);
    default:
        return param1;
    }
}
