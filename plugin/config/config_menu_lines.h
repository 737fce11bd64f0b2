// The configuration menus as tables: each menu is a list of lines, each line names its label,
// help text, the setting it edits and the kind of value it holds. One handler per kind of value
// applies the keys, so a new setting is one more row in a table.
#pragma once

#include <stdint.h>

enum ConfigMenuNumber {
    MENU_MAIN = 1,
    MENU_GENERAL = 2,
    MENU_KEYS = 3,
    MENU_DISPLAY = 4,
    MENU_TIMERS = 5,
    MENU_COLOURS = 6,
    MENU_CONTROLS = 7,
    MENU_CHANNEL_SCAN = 8,
};

constexpr int CONFIG_MENU_COUNT = 8;
constexpr int CONFIG_PAGE_LINES = 8;

// Where a setting lives: its address and its width in bytes (4, or 1 for the keyboard language).
struct SettingRef {
    void* address;
    uint8_t width;
};

int32_t ReadSetting(const SettingRef& setting);
void WriteSetting(const SettingRef& setting, int32_t value);

// The texts of a setting's values, for value 0 upwards: language texts or fixed texts.
struct ValueTexts {
    const char* const* const* language;
    const char* const* fixed;
    int count;
};

// A ring of allowed values; a value outside it goes to the first one with Right and OK, and to
// leftFallback with Left.
struct ValueRing {
    const int32_t* values;
    int count;
    int32_t leftFallback;
};

// A time held in two settings, edited with the digit keys while its flag is set.
struct TimeSetting {
    int* editing;
    int32_t* hour;
    int32_t* minute;
};

// The four times of the menus, each with its editing flag.
enum { TIME_BACKUP, TIME_ONCE_SCAN, TIME_SCAN_WINDOW_START, TIME_SCAN_WINDOW_END, TIME_SETTING_COUNT };
extern const TimeSetting configEditedTimes[TIME_SETTING_COUNT];

struct MenuLine;

// Applies a key (Left, Right, OK or TV/Radio) to a line, and writes the line's value text.
struct LineKind {
    void (*handle)(const MenuLine& line, uint32_t key);
    void (*format)(const MenuLine& line, char* out, int size);
};

struct MenuLine {
    const char* const* label = nullptr;
    const char* const* help = nullptr;
    const char* const* prompt = nullptr; // action lines: the text in the value column
    const LineKind* kind = nullptr;
    SettingRef setting = {};
    const ValueTexts* values = nullptr; // choices and toggles
    int32_t minimum = 0;                // numbers: the range; cycles without texts wrap inside it
    int32_t maximum = 0;
    const char* numberFormat = nullptr; // numbers: "%d"-style text of the value
    int32_t specialValue = 0;           // numbers: a value shown as specialText instead
    const char* specialText = nullptr;
    const ValueRing* ring = nullptr;   // rings
    const TimeSetting* time = nullptr; // times, and the last choice of a timed choice
    void (*changed)() = nullptr;       // after every change: derived values and what the screen must show
    void (*action)() = nullptr;        // action lines: what OK does
    void (*format)(const MenuLine& line, int32_t value, char* out, int size) = nullptr; // own value text
    int8_t labelNumber = 0; // shown after the label ("User Exit Key 1"); 0 for none
    uint8_t red = 0;        // action lines with a red label
};

struct ConfigMenu {
    const MenuLine* lines;
    int count;
    const char* activationLog;
    int mainMenuLine; // the main menu's line that opens it
};

// Menus by number (index 0 unused).
extern const ConfigMenu configMenus[CONFIG_MENU_COUNT + 1];

// The kinds of value.
extern const LineKind kindCycle, kindToggle, kindKey, kindNumber, kindCycleNumber, kindRing, kindTimedChoice,
    kindTime, kindAction, kindLogging, kindTransparency;

// Window state, owned by the menu module.
extern int menuNumber;
extern int menuOptions;
extern int menuLength;
extern int configTopLine;
extern int chosenConfigLine;
extern int updateMenuLine;
extern int configEnableEditBackupTime;
extern int configEnableEditOnceScanTime;
extern int configEnableEditScanWindowStart;
extern int configEnableEditScanWindowEnd;
extern int directTimePos;

const ConfigMenu& CurrentConfigMenu();
const MenuLine* CurrentConfigLine();
// The time setting being edited, or null.
const TimeSetting* EditedTimeSetting();
void StartTimeEdit(const TimeSetting& time);

// Line texts: the label (with its number) and the value.
void FormatLineLabel(const MenuLine& line, char* out, int size);
void FormatLineValue(const MenuLine& line, char* out, int size);

// Actions of the menus and the screen updates the lines ask for (config_menu.cpp).
void ActivateSubMenu(int number);
void SaveAndCloseConfig();
void DiscardAndCloseConfig();
void StopFromConfig();
void ResetConfigDefaults();
void ApplyMenuTransparency(int32_t percent);

// Drawing (config_menu_draw.cpp).
void RedrawConfigWindow();
void DisplayConfigLine(int line);
void DisplayConfigHelp();
void configDrawLegend();

// Credits (config_credits.cpp).
void DisplayCredits();
