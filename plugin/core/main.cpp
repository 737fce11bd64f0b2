// The hand-shake with the firmware and the fixed start-up order.
#include "config/config.h"
#include "config/config_menu.h"
#include "config/language.h"
#include "core/background.h"
#include "core/entry.h"
#include "core/frame.h"
#include "core/identification.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/dialogs.h"
#include "edit/keyboard.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_save.h"
#include "files/remote_units.h"
#include "files/save_restore.h"
#include "host/tap.h"
#include "support/firmware_symbols.h"
#include "support/report.h"
#include "timerlist/layouts.h"
#include "timerlist/list_geometry.h"
#include "timerlist/list_window.h"

namespace {

// The first background pass waits at least this long after start-up.
constexpr uint32_t kFirstBackgroundDelay = 12000;

// Firmware caches are reset before the system type is read. Type 0 means timers are not set in
// flash, and event processing is then switched off whatever the configuration loaded just before
// said.
void DetermineSystemType() {
    ResetFirmwareCaches();
    global.systemType = static_cast<uint32_t>(SetSystemType2());
    global.flashTimers = global.systemType != 0 ? 1 : 0;
    WriteLogBool("Flash setting of timers is ", static_cast<int>(global.flashTimers));
    if (global.systemType == 0) {
        config.processEvents = 0;
    }
}

void LogIdentity() {
    TAP_SPrint(logStr, sizeof logStr, "Initiating TAP %s", PROGRAM_TITLE);
    WriteLog(logStr);
    TAP_SPrint(logStr, sizeof logStr, "Application Version %d", static_cast<int>(TAP_GetVersion()));
    WriteLog(logStr);
    TAP_SPrint(logStr, sizeof logStr, "System Type: %d", static_cast<int>(global.systemType));
    WriteLog(logStr);
}

void InitialiseModules() {
    // This sets global.tvServiceCount, the count at which channel surfing wraps its service index.
    GetTVServices();
    LoadLanguage();
    CacheLogos();
    // Builds the LCN tables that the termination routine frees.
    schMainInitLcnToSvcNumMap();
    timerEditWindowInitialise();
    InitialiseSaveRestore();
    initialiseMessageWindow();
    initialiseYesNoWindow();
    InitialiseConfigRoutines();
    resShowWindowInitialise();
}

void ArmIdleTimers() {
    uint32_t now = TAP_GetTick();
    global.nextBackgroundTick =
        now + TICKS_PER_MINUTE * static_cast<uint32_t>(config.backgroundProcessMinutes);
    lastCursorBlink = now;
    lastRemoteKeyDigit = now;
    global.backgroundBusy = 0;
    // This replaces the configured interval set above, so the first background pass comes 12000
    // ticks (120 s at 1/100 s per tick) after this point.
    global.nextBackgroundTick = TAP_GetTick() + kFirstBackgroundDelay;
}

void StartLayoutsAndUnits() {
    // Remote units need custom layouts. With layouts off, a setting of 1 is cleared before the
    // check below, so no remote timers are loaded.
    if (config.useCustomLayouts) {
        WriteLog("Custom layouts were enabled on startup.");
        resShowSetSpacing();
        LoadCustomLayout();
    } else if (config.showRemoteUnits == 1) {
        WriteLog("Show remote units were enabled without Custom Layouts.  Disabling remote units.");
        config.showRemoteUnits = 0;
    }
    if (config.showRemoteUnits == 1) {
        WriteLog("Remote units were enabled on startup.");
        remVisible = config.unitFilter;
        loadRemoteTimers();
    }
}

void ApplyInfoBarSetting() {
    if (config.infoBarControl != 0) {
        // The firmware's info bar is set to the configured state only when info bar control is
        // enabled.
        TAP_SysOsdControl(1, config.infoBarShown);
        TAP_SPrint(logStr, sizeof logStr, "Info bar status set to %d", static_cast<int>(config.infoBarShown));
        WriteLog(logStr);
    }
}

} // namespace

int TAP_Main() {
    // Logging is forced on so that the steps run before the configuration loads are logged.
    config.loggingOn = 1;
    // The support library's reports are normal log lines.
    ReportTo(WriteLog);
    // Defaults come first, because they reset the whole run-time record that DetermineSystemType
    // and ArmIdleTimers then write into.
    SetGlobalDefaults();
    schFileCreateSettingsFolder();
    SetKeyCodes();
    LoadConfiguration();
    DetermineSystemType();
    const bool splash = config.showSplashWindow != 0;
    if (splash) {
        DisplaySplashWindow();
        // The start is no event: the splash is shown at once, to stay while the work below runs.
        PublishFrame();
    }
    LogIdentity();
    setAVTimerSupport();
    exitFlag = 0;
    terminateFlag = 0;
    returnFromEdit = 0;
    InitialiseModules();
    ArmIdleTimers();
    StartLayoutsAndUnits();
    // The flag is 1 only when the firmware resolves that symbol.
    gAUToppyFlag = TryResolve("_contentDesStr_AUS") != nullptr ? 1 : 0;
    ApplyInfoBarSetting();
    if (splash) {
        CloseSplashWindow();
    }
    // Any region still left is removed, and rgn goes back to -1, the value the exit routine treats
    // as no region.
    if (rgn >= 0) {
        TAP_Osd_Delete(rgn);
        rgn = -1;
    }
    WriteLogVerbose("Initialisation complete. Idle handler set to SCH_IDLE_HANDLER_SERVICE");
    // Service idle mode lets background work run; it is set only after all initialisation is done.
    schIdleHandlerSV = SCH_IDLE_HANDLER_SERVICE;
    TAP_EnterNormal();
    PublishFrame();
    return 1;
}

// This is the exported entry the firmware calls first. It registers the main and event-handler
// functions, ignores a null table, and returns 0 either way.
extern "C" __attribute__((visibility("default"))) int __TAP_Init_(TapEntryPoints* entry) {
    if (entry != nullptr) {
        entry->main = TAP_Main;
        entry->eventHandler = TAP_EventHandler;
    }
    return 0;
}
