// User settings: the configuration record, its menu working copy and the separate settings.
#pragma once

#include <stdint.h>

// 63 consecutive signed 32-bit words, in this order; the ini file and the menus rely on it.
struct ConfigSettings {
    int32_t timerFilter;
    int32_t serviceDisplay;
    int32_t sentenceCase;
    int32_t timeFormat12;
    // The menu sets this from 0 to 50 percent in steps of 5. A value of 52 or more means the PVR's
    // own level, which the menu stores as 55.
    int32_t transparency;
    // The menu keeps leftBorder within 0 to 80 and rightBorder within 580 to 720. leftEdge and
    // rightEdge are each border plus centreOffset, held at 0 and at OSD_WIDTH, and the windows
    // draw between the edges.
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t leftEdge;
    int32_t rightEdge;
    int32_t centreOffset;
    // The menu treats these three as one level: each switch it turns on implies the ones above it,
    // so debug comes only with verbose and logging on.
    int32_t loggingOn;
    int32_t verboseLogging;
    // The menu recomputes this from clockColour with SetClockColourValue whenever the choice
    // changes. The today and tomorrow pairs follow the same rule through SetTextColourValue.
    int32_t clockColourValue;
    int32_t clockColour;
    int32_t logoAspect169;
    int32_t modeDisplayBlack;
    int32_t dateFormat;
    int32_t todayColour;
    int32_t todayColourValue;
    int32_t tomorrowColour;
    int32_t tomorrowColourValue;
    int32_t menuTextColour;
    int32_t language;
    int32_t backupHour;
    int32_t backupMinute;
    int32_t autoBackup;
    int32_t menuBarColour;
    int32_t userExitKey1;
    int32_t userExitKey2;
    int32_t userExitKey3;
    int32_t userExitKey4;
    int32_t supportIR;
    int32_t returnToFileList;
    int32_t sortOrder;
    int32_t topMargin;
    int32_t appendDate;
    int32_t appendDateAlways;
    int32_t adjustGapMinutes;
    int32_t autoAdjust;
    int32_t backgroundProcessMinutes;
    int32_t debugLogging;
    int32_t nameFix;
    int32_t legendOption;
    int32_t idleDelayMinutes;
    int32_t scanTimeMinutes;
    int32_t channelSurf;
    int32_t infoBarShown;
    int32_t infoBarControl;
    int32_t windowIdleMinutes;
    int32_t surfOnceHour;
    int32_t surfOnceMinute;
    int32_t scanWindowStartHour;
    int32_t scanWindowStartMinute;
    int32_t scanWindowEndHour;
    int32_t scanWindowEndMinute;
    int32_t processEvents;
    int32_t showAutoAdjust;
    int32_t showSplashWindow;
    int32_t useCustomLayouts;
    int32_t showRemoteUnits;
    int32_t programmeDescriptions;
    int32_t unitFilter;
    int32_t fixTimerEndTime;
};
// Adding or removing a field without changing the count stops the build here.
static_assert(sizeof(ConfigSettings) == 63 * 4);

// config holds the live settings and tempConfig the working copy that the menus change;
// CopyConfiguration refills the working copy from config.
extern ConfigSettings config;
extern ConfigSettings tempConfig;

// Separate settings and the twins that the configuration menus edit.
extern uint32_t mainActivationKey, currentActivationKey;
extern uint32_t guideActivationKey, currentGuideActivationKey;
extern uint32_t fileListActivationKey, currentFileListActivationKey;
extern uint8_t keyboardLanguage, currentKeyboardLanguage;
extern int32_t fontSize, currentFontSize;
extern int32_t showLogoBackground, currentShowLogoBackground;
extern int32_t configAllowPlayNames, currentConfigAllowPlayNames;

int LoadConfiguration();
int ReadConfigurationFile();
int SetConfigurationVariables();
void SetConfigDefaults();
int SaveConfigurationToFile();
void CopyConfiguration();
void SaveConfiguration();
int32_t SetClockColourValue(int32_t choice);
int32_t SetTextColourValue(int32_t choice);
