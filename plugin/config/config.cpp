#include "config/config.h"

ConfigSettings config;
ConfigSettings tempConfig;

uint32_t mainActivationKey = 0x1000b, currentActivationKey = 0x1000b;
uint32_t guideActivationKey = 0x1000b, currentGuideActivationKey = 0x1000b;
uint32_t fileListActivationKey = 0x1000b, currentFileListActivationKey = 0x1000b;
uint8_t keyboardLanguage, currentKeyboardLanguage;
int32_t fontSize = 1, currentFontSize = 1;
int32_t showLogoBackground, currentShowLogoBackground;
int32_t configAllowPlayNames = 1, currentConfigAllowPlayNames = 1;

// The ini file is not read yet; start-up works on these values until it is.
int LoadConfiguration() {
    config.loggingOn = 1;
    config.transparency = 55;
    config.topMargin = 25;
    config.leftEdge = config.leftBorder = 52;
    config.rightEdge = config.rightBorder = 668;
    config.backgroundProcessMinutes = 2;
    return 1;
}
int ReadConfigurationFile() { return 0; }
int SetConfigurationVariables() { return 0; }
void SetConfigDefaults() {}
int SaveConfigurationToFile() { return 0; }
void CopyConfiguration() { tempConfig = config; }
void SaveConfiguration() {}
int32_t SetClockColourValue(int32_t) { return 0; }
int32_t SetTextColourValue(int32_t) { return 0; }
