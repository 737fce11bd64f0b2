#include "core/routines.h"

#include "config/config.h"
#include "config/config_menu.h"
#include "config/language.h"
#include "core/frame.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/dialogs.h"
#include "edit/keyboard.h"
#include "host/tap.h"
#include "support/firmware_system.h"
#include "timerlist/layouts.h"
#include "timerlist/list_window.h"

namespace {

// How each activation status ends: its log line and the key left for the firmware (0: none).
struct ExitKind {
    const char* logLine;
    uint32_t (*key)();
};

const ExitKind kExitKinds[] = {
    {"Standard Exit", [] { return 0u; }},
    {"EPG Exit", [] { return static_cast<uint32_t>(RKEY_Guide); }},
    {"FileList Exit", [] { return static_cast<uint32_t>(RKEY_FileList); }},
    {"User Exit Key 1", [] { return UserExitKey(0); }},
    {"User Exit Key 2", [] { return UserExitKey(1); }},
    {"User Exit Key 3", [] { return UserExitKey(2); }},
    {"User Exit Key 4", [] { return UserExitKey(3); }},
};

// The OSD transparency for a configured percentage (0 to 50): complement of its share of 240.
int8_t TransparencyValue(int32_t percent) {
    return static_cast<int8_t>(~(percent * 240 / 100));
}

template <typename T>
void FreeTable(T*& table) {
    if (table != nullptr) {
        TAP_MemFree(table);
        table = nullptr;
    }
}

} // namespace

void ActivationRoutine() {
    // A second opening (Helmdeck's commands arrive at any time) would lose the firmware's
    // transparency and the first region.
    if (schIdleHandlerSV == SCH_IDLE_HANDLER_WINDOW) {
        WriteLog("Activation Routine: the window is already open");
        return;
    }
    TAP_ExitNormal();
    schIdleHandlerSV = SCH_IDLE_HANDLER_WINDOW;
    WriteLog("Activation Routine commenced");
    rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    if (rgn < 0) {
        WriteLog("Activation Routine: the screen region could not be created");
    }
    globalTransparency = TAP_GetSystemVar(SYSVAR_OSD_TRANSPARENCY);
    if (config.transparency <= 50) {
        TAP_Osd_SetTransparency(SYSVAR_OSD_TRANSPARENCY, TransparencyValue(config.transparency));
        RequestFrame();
        TAP_SPrint(logStr, sizeof logStr, "TAP Transparency is set to %d",
                   static_cast<int>(config.transparency));
        WriteLogVerbose(logStr);
    }
    resShowWindowActivate();
}

void ExitRoutine() {
    uint32_t now = TAP_GetTick();
    WriteLog("Exit routine commenced.");
    resShowWindowClose();
    // Only an opened window changed the transparency (termination also comes with none open).
    if (schIdleHandlerSV == SCH_IDLE_HANDLER_WINDOW) {
        TAP_Osd_SetTransparency(SYSVAR_OSD_TRANSPARENCY, static_cast<int8_t>(globalTransparency));
    }
    const ExitKind& kind = kExitKinds[activationStatus < 7 ? activationStatus : 0];
    WriteLog(kind.logLine);
    uint32_t key = kind.key();
    if (key != 0) {
        ScheduleKey(key, now);
    } else {
        generateKeyTick = 0;
    }
    if (rgn >= 0) {
        TAP_Osd_Delete(rgn);
        rgn = -1;
        RequestFrame();
    }
    schIdleHandlerSV = SCH_IDLE_HANDLER_SERVICE;
    TAP_EnterNormal();
}

void TerminateRoutine() {
    WriteLog("Terminating TAP");
    TAP_SysOsdControl(1, 1);
    WriteLog("Info bars turned on");
    TerminateConfigMenu();
    ReleaseLogoMemory();
    ReleaseDialogMemory();
    ReleaseKeyboardMemory();
    ExitRoutine();
    FreeTable(schLcnToServiceTv);
    FreeTable(schLcnToServiceRadio);
    // The layout tables are the layout reader's own arrays, not heap blocks: only let go of them.
    colTable = nullptr;
    fldTable = nullptr;
    WriteLog("TAP Terminated");
    FreeLanguageTexts();
    ReleaseFirmwareDat();
    TAP_Exit();
}
