// The configuration window: opening the menus, moving through their lines, and the ways out
// (save, discard, stop). Every change goes to the working copies until the user saves.
#include "config/config_menu.h"

#include "config/config.h"
#include "config/config_menu_lines.h"
#include "core/frame.h"
#include "core/key_list.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "host/tap.h"

int configWindowShowing;
int menuNumber;
int menuOptions;
int menuLength;
int configTopLine;
int chosenConfigLine;
int updateMenuLine;

namespace {

// Opens a menu with a line highlighted and the top line chosen so that the line shows.
void OpenMenu(int number, int line) {
    const ConfigMenu& menu = configMenus[number];
    menuNumber = number;
    menuOptions = menu.count;
    menuLength = menu.count < CONFIG_PAGE_LINES ? menu.count : CONFIG_PAGE_LINES;
    chosenConfigLine = line < 1 ? 1 : line > menu.count ? menu.count : line;
    configTopLine = chosenConfigLine > menuLength ? chosenConfigLine - menuLength + 1 : 1;
    updateMenuLine = 0;
    RedrawConfigWindow();
}

// Highlights a line, scrolling so that it shows; the whole page is drawn again when it scrolled.
void MoveTo(int line, int top) {
    int oldLine = chosenConfigLine;
    int oldTop = configTopLine;
    chosenConfigLine = line;
    if (top > 0) {
        configTopLine = top;
    } else if (line < configTopLine) {
        configTopLine = line;
    } else if (line >= configTopLine + menuLength) {
        configTopLine = line - menuLength + 1;
    }
    if (configTopLine != oldTop) {
        RedrawConfigWindow();
        return;
    }
    DisplayConfigLine(oldLine);
    DisplayConfigLine(chosenConfigLine);
    DisplayConfigHelp();
}

void LineUp(uint32_t) {
    if (chosenConfigLine <= 1) {
        MoveTo(menuOptions, menuOptions - menuLength + 1);
    } else {
        MoveTo(chosenConfigLine - 1, 0);
    }
}

void LineDown(uint32_t) {
    if (chosenConfigLine >= menuOptions) {
        MoveTo(1, 1);
    } else {
        MoveTo(chosenConfigLine + 1, 0);
    }
}

void PageUp(uint32_t) {
    int line = chosenConfigLine - menuLength;
    MoveTo(line < 1 ? 1 : line, 0);
}

void PageDown(uint32_t) {
    int line = chosenConfigLine + menuLength;
    MoveTo(line > menuOptions ? menuOptions : line, 0);
}

void LineAction(uint32_t key) {
    ConfigActionHandler(key);
}

// Exit and Menu lead from a sub-menu back to its line of the main menu; in the main menu Menu
// saves and Exit discards.
void Back(uint32_t key) {
    if (menuNumber != MENU_MAIN) {
        ActivateConfigWindow(CurrentConfigMenu().mainMenuLine);
    } else if (key == RKEY_Menu) {
        SaveAndCloseConfig();
    } else {
        DiscardAndCloseConfig();
    }
}

void Credits(uint32_t) {
    DisplayCredits();
}

void Save(uint32_t) {
    SaveAndCloseConfig();
}

void Stop(uint32_t) {
    StopFromConfig();
}

struct ConfigKey {
    const uint32_t* layoutKey; // a key of the remote's layout, or null
    uint32_t key;
    void (*action)(uint32_t key);
};

const ConfigKey kConfigKeys[] = {
    {nullptr, RKEY_Up, LineUp},
    {nullptr, RKEY_Down, LineDown},
    {nullptr, RKEY_Rewind, PageUp},
    {nullptr, RKEY_Forward, PageDown},
    {nullptr, RKEY_Left, LineAction},
    {nullptr, RKEY_Right, LineAction},
    {nullptr, RKEY_TvRadio, LineAction},
    {nullptr, RKEY_Ok, LineAction},
    {nullptr, RKEY_Exit, Back},
    {nullptr, RKEY_Menu, Back},
    {nullptr, RKEY_Info, Credits},
    {nullptr, RKEY_Record, Save},
    {&RKEYN_Red, 0, Save},
    {nullptr, RKEY_Stop, Stop},
};

// The digit keys and the arrows go to the time being edited; the pair is edited through the
// run-time record, as the editor expects.
void EditTimeKey(const TimeSetting& time, uint32_t key) {
    global.editHour = *time.hour;
    global.editMinute = *time.minute;
    int editing = configTimeKeyHandler(key);
    *time.hour = global.editHour;
    *time.minute = global.editMinute;
    *time.editing = editing;
    DisplayConfigLine(chosenConfigLine);
}

void CloseConfig() {
    CloseConfigWindow();
    returnFromEdit = 1;
}

} // namespace

const ConfigMenu& CurrentConfigMenu() {
    return configMenus[menuNumber >= MENU_MAIN && menuNumber <= CONFIG_MENU_COUNT ? menuNumber : MENU_MAIN];
}

const MenuLine* CurrentConfigLine() {
    const ConfigMenu& menu = CurrentConfigMenu();
    if (chosenConfigLine < 1 || chosenConfigLine > menu.count) {
        return nullptr;
    }
    return &menu.lines[chosenConfigLine - 1];
}

void InitialiseConfigRoutines() {
    configWindowShowing = 0;
    creditsShowing = 0;
    chosenConfigLine = 0;
    configTopLine = 1;
    menuNumber = MENU_MAIN;
    CreateKeys();
}

void TerminateConfigMenu() {
    KeyDestroy();
}

void ActivateConfigWindow(int line) {
    WriteLog("Activating Config Menu");
    configWindowShowing = 1;
    OpenMenu(MENU_MAIN, line);
    RequestFrame();
}

void ActivateSubMenu(int number) {
    WriteLog(configMenus[number].activationLog);
    OpenMenu(number, 1);
    RequestFrame();
}

void ActivateGeneralMenu() {
    ActivateSubMenu(MENU_GENERAL);
}
void ActivateKeysMenu() {
    ActivateSubMenu(MENU_KEYS);
}
void ActivateDisplayMenu() {
    ActivateSubMenu(MENU_DISPLAY);
}
void ActivateTimersMenu() {
    ActivateSubMenu(MENU_TIMERS);
}
void ActivateColoursMenu() {
    ActivateSubMenu(MENU_COLOURS);
}
void ActivateControlsMenu() {
    ActivateSubMenu(MENU_CONTROLS);
}
void ActivateChanScanMenu() {
    ActivateSubMenu(MENU_CHANNEL_SCAN);
}

void ConfigActionHandler(uint32_t key) {
    const MenuLine* line = CurrentConfigLine();
    if (line != nullptr) {
        line->kind->handle(*line, key);
    }
}

void ConfigKeyHandler(uint32_t key) {
    const TimeSetting* time = EditedTimeSetting();
    if (time != nullptr) {
        EditTimeKey(*time, key);
        RequestFrame();
        return;
    }
    for (const ConfigKey& entry : kConfigKeys) {
        if (entry.layoutKey != nullptr ? *entry.layoutKey == key : entry.key == key) {
            entry.action(key);
            break;
        }
    }
    if (updateMenuLine && configWindowShowing && !creditsShowing) {
        updateMenuLine = 0;
        DisplayConfigLine(chosenConfigLine);
    }
    RequestFrame();
}

void CloseConfigWindow() {
    configWindowShowing = 0;
}

// The working copies decide what is written, so the language reload inside the save sees the
// chosen language while the window still counts as open.
void SaveAndCloseConfig() {
    SaveConfiguration();
    ApplyMenuTransparency(config.transparency);
    CloseConfig();
}

// The working copy goes back to the live settings: the list reads its date format from it.
void DiscardAndCloseConfig() {
    WriteLog("Exiting config menu without saving.");
    CopyConfiguration();
    ApplyMenuTransparency(config.transparency);
    CloseConfig();
}

void StopFromConfig() {
    CloseConfig();
    terminateFlag = 1;
}

void ResetConfigDefaults() {
    SetConfigDefaults();
    CopyConfiguration();
    SaveConfiguration();
    RedrawConfigWindow();
}

void ApplyMenuTransparency(int32_t percent) {
    if (percent >= 52) {
        TAP_Osd_SetTransparency(rgn, static_cast<int8_t>(globalTransparency));
    } else {
        int32_t p = percent < 0 ? 0 : percent > 50 ? 50 : percent;
        TAP_Osd_SetTransparency(rgn, static_cast<int8_t>(~(p * 240 / 100)));
    }
    RequestFrame();
}
