// The lines of the main menu and of the seven sub-menus, in the order they are shown.
#include <stdio.h>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/config_menu_lines.h"
#include "config/texts.h"
#include "core/log.h"
#include "core/runtime.h"
#include "files/save_restore.h"
#include "host/tap.h"

namespace {

// TEMP refers to a field of the working copy, always 4 bytes wide. TWIN takes the variable's own
// size, so the one-byte keyboard twin is read and written as a byte, while the uint32_t key twins
// are read as int32_t.
#define TEMP(field)                                                                                          \
    { &tempConfig.field, 4 }
#define TWIN(variable)                                                                                       \
    { &variable, sizeof(variable) }
// TEXTS holds pointers to language texts, so the current language's wording is fetched each time a
// value is drawn. FIXED holds plain strings that never change. Both take the count from the array,
// so a line's values run from 0 to count - 1.
#define TEXTS(array)                                                                                         \
    { array, nullptr, sizeof(array) / sizeof(array[0]) }
#define FIXED(array)                                                                                         \
    { nullptr, array, sizeof(array) / sizeof(array[0]) }

// ---- Value texts, value 0 first

const char* const* const kNameFix[] = {&text_NameFixDont, &text_NameFixSBS, &text_NameFixPCSafe};
// Each array index is the value stored in the setting and in the ini file. Reordering entries
// changes what saved values mean; adding one widens the range the cycle steps through.
const char* const* const kAutoBackup[] = {&text_AutoBackupNo, &text_AutoBackupYes};
const char* const* const kAutoAdjust[] = {&text_AutoAdjustOff, &text_AutoAdjustOT, &text_AutoAdjustALL};
const char* const* const kShowAutoAdjust[] = {&text_ShowAutoAdjustFalsePrompt,
                                              &text_ShowAutoAdjustTruePrompt};
const char* const* const kSupportIR[] = {&text_SupportIRNo, &text_SupportIRYes};
const char* const* const kReturnFile[] = {&text_ReturnFileFalsePrompt, &text_ReturnFileTruePrompt};
// The five info bar choices are the values 0 to 4 of infoBarControl.
const char* const* const kInfoBar[] = {&text_InfoBarSelectionDisabled, &text_InfoBarSelectionOff,
                                       &text_InfoBarSelectionOn, &text_InfoBarSelectionWhite,
                                       &text_InfoBarSelectionPlay};
const char* const* const kProcessEvents[] = {&text_ProcessEventFalsePrompt, &text_ProcessEventTruePrompt};
const char* const* const kSplash[] = {&text_ShowSplashWindowFalsePrompt, &text_ShowSplashWindowTruePrompt};
const char* const* const kYesNo[] = {&text_No, &text_Yes};
const char* const* const kAppendDate[] = {&text_AppendDateOff, &text_AppendDateMMDD};
const char* const* const kAppendAlways[] = {&text_AppendAlwaysManual, &text_AppendAlwaysYes};
// Both lists start with the English text but belong to different settings: the display language in
// the configuration record and the keyboard language twin.
const char* const* const kLanguages[] = {&text_English, &text_German};
const char* const* const kKeyboards[] = {&text_English, &text_Finnish, &text_German};
// Nine font size choices, stored as 0 to 8 in the font size twin.
const char* const* const kFontSizes[] = {&text_LargeMedium, &text_MediumMedium, &text_SmallMedium,
                                         &text_LargeSmall,  &text_MediumSmall,  &text_SmallSmall,
                                         &text_Medium15,    &text_Small15,      &text_Small20};
const char* const* const kLegends[] = {&text_LegendOnly, &text_LegendProgress, &text_LegendDescript,
                                       &text_DescriptOnly, &text_DescriptProgress};
const char* const* const kFilters[] = {&text_FilterConfigAll, &text_FilterConfigRecord,
                                       &text_FilterConfigPlay};
const char* const* const kSorts[] = {&text_Time, &text_Service, &text_Name};
const char* const* const kPlayNames[] = {&text_PlayOnlyNamesNo, &text_PlayOnlyNamesYes};
const char* const* const kSentenceCase[] = {&text_SentenceCaseFalsePrompt, &text_SentenceCaseTruePrompt};
const char* const* const kShowLogos[] = {&text_DisplayLogos, &text_DisplayService, &text_DisplayLCN,
                                         &text_DisplayLogosLCN};
const char* const* const kLogoAspect[] = {&text_LogoAspect43, &text_LogoAspect169};
const char* const* const kCustomLayouts[] = {&text_UseCustomLayoutsFalsePrompt,
                                             &text_UseCustomLayoutsTruePrompt};
const char* const* const kRemoteUnits[] = {&text_ShowRemoteUnitsFalsePrompt, &text_ShowRemoteUnitsTruePrompt};
const char* const* const kUnitFilters[] = {&text_unit_filter_all, &text_unit_filter_onlya,
                                           &text_unit_filter_onlyb, &text_unit_filter_onlyc,
                                           &text_unit_filter_onlyd};
const char* const* const kDescriptions[] = {&text_programme_automatic, &text_programme_standard,
                                            &text_programme_australian};
const char* const* const kMenuBars[] = {&text_MenuBarTMSBlue, &text_MenuBarTMSGreen, &text_MenuBarOldGreen,
                                        &text_MenuBarTMSYellow};
const char* const* const kMenuText[] = {&text_White, &text_Black, &text_MenuTextColourSame};
const char* const* const kModeDisplay[] = {&text_ModeDisplayColour, &text_ModeDisplayBlack};
const char* const* const kClockColours[] = {&text_DarkGray, &text_MidGray, &text_OffWhite, &text_White};
const char* const* const kDayColours[] = {&text_White, &text_Yellow, &text_Green, &text_Red, &text_Orange};
// The last choice is the one that carries a time: on a timed-choice line, OK on it opens the
// once-scan time for editing, and the value reads with that time appended.
const char* const* const kChannelSurf[] = {&text_ChannelSurfOffPrompt, &text_ChannelSurfOnPrompt,
                                           &text_ChannelSurfSetTimePrompt};

const char* const kTimeFormats[] = {"24", "12"};
// Fourteen fixed date patterns, stored as 0 to 13. They are shown untranslated.
const char* const kDateFormats[] = {"DD/MM",     "DD/MM/YY", "DD/MMM",   "DD/MMM/YY", "DD MMM",
                                    "DD MMM YY", "DD.MM",    "DD.MM.YY", "DD.MMM",    "DD.MMM.YY",
                                    "DD-MM",     "DD-MM-YY", "DD-MMM",   "DD-MMM-YY"};

// Each menu line points at one of these descriptors, so two lines can share one, as the today and
// tomorrow colours do.
const ValueTexts kNameFixTexts = TEXTS(kNameFix);
const ValueTexts kAutoBackupTexts = TEXTS(kAutoBackup);
const ValueTexts kAutoAdjustTexts = TEXTS(kAutoAdjust);
const ValueTexts kShowAutoAdjustTexts = TEXTS(kShowAutoAdjust);
const ValueTexts kSupportIRTexts = TEXTS(kSupportIR);
const ValueTexts kReturnFileTexts = TEXTS(kReturnFile);
const ValueTexts kInfoBarTexts = TEXTS(kInfoBar);
const ValueTexts kProcessEventsTexts = TEXTS(kProcessEvents);
const ValueTexts kSplashTexts = TEXTS(kSplash);
const ValueTexts kYesNoTexts = TEXTS(kYesNo);
const ValueTexts kAppendDateTexts = TEXTS(kAppendDate);
const ValueTexts kAppendAlwaysTexts = TEXTS(kAppendAlways);
const ValueTexts kLanguageTexts = TEXTS(kLanguages);
const ValueTexts kKeyboardTexts = TEXTS(kKeyboards);
const ValueTexts kFontSizeTexts = TEXTS(kFontSizes);
const ValueTexts kLegendTexts = TEXTS(kLegends);
const ValueTexts kFilterTexts = TEXTS(kFilters);
const ValueTexts kSortTexts = TEXTS(kSorts);
const ValueTexts kPlayNameTexts = TEXTS(kPlayNames);
const ValueTexts kSentenceCaseTexts = TEXTS(kSentenceCase);
const ValueTexts kShowLogoTexts = TEXTS(kShowLogos);
const ValueTexts kLogoAspectTexts = TEXTS(kLogoAspect);
const ValueTexts kCustomLayoutTexts = TEXTS(kCustomLayouts);
const ValueTexts kRemoteUnitTexts = TEXTS(kRemoteUnits);
const ValueTexts kUnitFilterTexts = TEXTS(kUnitFilters);
const ValueTexts kDescriptionTexts = TEXTS(kDescriptions);
const ValueTexts kMenuBarTexts = TEXTS(kMenuBars);
const ValueTexts kMenuTextTexts = TEXTS(kMenuText);
const ValueTexts kModeDisplayTexts = TEXTS(kModeDisplay);
const ValueTexts kClockColourTexts = TEXTS(kClockColours);
const ValueTexts kDayColourTexts = TEXTS(kDayColours);
const ValueTexts kChannelSurfTexts = TEXTS(kChannelSurf);
// The time and date formats use FIXED, so their values read the same in every language.
const ValueTexts kTimeFormatTexts = FIXED(kTimeFormats);
const ValueTexts kDateFormatTexts = FIXED(kDateFormats);

// ---- Rings of minutes

const int32_t kIdleDelays[] = {30, 60, 90, 120, 180, 240, 20000};
// The window idle choices, in minutes, that Left and Right cycle through in this order.
const int32_t kWindowIdleDelays[] = {3, 5, 10, 30, 60, 90, 120, 180, 240};
// Seven values; a setting not in the ring moves to 30 on Right and to 240 on Left. Stepping Right
// from 240 gives 20000, which reads as off, and one more Right wraps to 30.
const ValueRing kIdleDelayRing = {kIdleDelays, 7, 240};
// Nine values, with 180 as the Left entry point for a setting outside the ring. The count must
// match the array by hand.
const ValueRing kWindowIdleRing = {kWindowIdleDelays, 9, 180};

// ---- What a change must bring about at once

void ClockColourChanged() {
    // Store calls this after writing the new choice, so the derived value always follows the
    // choice just made.
    tempConfig.clockColourValue = SetClockColourValue(tempConfig.clockColour);
}

void TodayColourChanged() {
    tempConfig.todayColourValue = SetTextColourValue(tempConfig.todayColour);
}

void TomorrowColourChanged() {
    tempConfig.tomorrowColourValue = SetTextColourValue(tempConfig.tomorrowColour);
}

// The edge is the border shifted by the centre offset and never below 0: border 10 with offset -20
// gives -10, which is stored as 0.
void SetLeftEdge() {
    int32_t edge = tempConfig.leftBorder + tempConfig.centreOffset;
    tempConfig.leftEdge = edge < 0 ? 0 : edge;
}

// Border 720 with offset 20 gives 740, which is held at OSD_WIDTH.
void SetRightEdge() {
    int32_t edge = tempConfig.rightBorder + tempConfig.centreOffset;
    tempConfig.rightEdge = edge > OSD_WIDTH ? OSD_WIDTH : edge;
}

// The whole window is drawn again because every column is measured from the edges, so the user
// sees the new border at once.
void LeftBorderChanged() {
    SetLeftEdge();
    RedrawConfigWindow();
}

void RightBorderChanged() {
    SetRightEdge();
    RedrawConfigWindow();
}

// The offset moves both edges, so both are recomputed before the redraw.
void CentreOffsetChanged() {
    SetLeftEdge();
    SetRightEdge();
    RedrawConfigWindow();
}

// Event ids are written into the firmware's own timer records, whose layout is known only for a
// known system type.
void ProcessEventsChanged() {
    // This runs after the toggle is stored. With system type 0 it turns the setting back off, and
    // because Store marks the line for redraw afterwards, the line shows it off again.
    if (global.systemType == 0 && tempConfig.processEvents != 0) {
        tempConfig.processEvents = 0;
        WriteLog("EPG event processing stays off: the firmware's system type is not known");
    }
}

// The number in brackets is 52 minus the border: border 40 reads "40  (Offset 12)", using the
// translated word.
void FormatLeftBorder(const MenuLine&, int32_t value, char* out, int size) {
    snprintf(out, size, "%d  (%s %d)", static_cast<int>(value), text_Offset, static_cast<int>(52 - value));
}

// The number in brackets is the border minus 668: border 700 reads "700  (Offset 32)".
void FormatRightBorder(const MenuLine&, int32_t value, char* out, int size) {
    snprintf(out, size, "%d  (%s %d)", static_cast<int>(value), text_Offset, static_cast<int>(value - 668));
}

// ---- Actions

void OpenGeneral() {
    // A line's action takes no arguments, so each sub-menu gets a wrapper around its opener.
    ActivateGeneralMenu();
}
void OpenKeys() {
    ActivateKeysMenu();
}
void OpenDisplay() {
    ActivateDisplayMenu();
}
void OpenColours() {
    ActivateColoursMenu();
}
void OpenTimers() {
    ActivateTimersMenu();
}
void OpenControls() {
    ActivateControlsMenu();
}
void OpenChannelScan() {
    ActivateChanScanMenu();
}
// ExportTimers needs an argument, so this wrapper passes 0 to fit the argument-free action slot.
void ExportAllTimers() {
    ExportTimers(0);
}

// clang-format off
const MenuLine kMainLines[] = {
    {.label = &text_GeneralMenu, .help = &text_GeneralMenuHelp, .prompt = &text_GeneralMenuPrompt, .kind = &kindAction, .action = OpenGeneral},
    {.label = &text_KeysMenu, .help = &text_KeysMenuHelp, .prompt = &text_KeysMenuPrompt, .kind = &kindAction, .action = OpenKeys},
    {.label = &text_DisplayMenu, .help = &text_DisplayMenuHelp, .prompt = &text_DisplayMenuPrompt, .kind = &kindAction, .action = OpenDisplay},
    {.label = &text_ColoursMenu, .help = &text_ColoursMenuHelp, .prompt = &text_ColoursMenuPrompt, .kind = &kindAction, .action = OpenColours},
    {.label = &text_TimersMenu, .help = &text_TimersMenuHelp, .prompt = &text_TimersMenuPrompt, .kind = &kindAction, .action = OpenTimers},
    {.label = &text_ControlsMenu, .help = &text_ControlsMenuHelp, .prompt = &text_ControlsMenuPrompt, .kind = &kindAction, .action = OpenControls},
    {.label = &text_ChanScanMenu, .help = &text_ChanScanMenuHelp, .prompt = &text_ChanScanMenuPrompt, .kind = &kindAction, .action = OpenChannelScan},
    {.label = &text_ShowCredits, .help = &text_ShowCreditsHelp, .prompt = &text_ShowCreditsPrompt, .kind = &kindAction, .action = DisplayCredits, .red = 1},
    {.label = &text_StopTap, .help = &text_StopTapHelp, .prompt = &text_StopTapPrompt, .kind = &kindAction, .action = StopFromConfig, .red = 1},
    {.label = &text_SaveNoExit, .help = &text_SaveNoExitHelp, .prompt = &text_SaveNoExitPrompt, .kind = &kindAction, .action = DiscardAndCloseConfig, .red = 1},
    {.label = &text_SaveExit, .help = &text_SaveExitHelp, .prompt = &text_SaveExitPrompt, .kind = &kindAction, .action = SaveAndCloseConfig, .red = 1},
};

// Lines appear in array order and are numbered from 1. The logging line has no setting of its own:
// its kind reads and writes the three logging switches. The background processing line wraps from
// 0 to 10, and 0 shows its own text in place of a number.
const MenuLine kGeneralLines[] = {
    {.label = &text_TimeFormat, .help = &text_TimeFormatHelp, .kind = &kindToggle, .setting = TEMP(timeFormat12), .values = &kTimeFormatTexts},
    {.label = &text_NameFix, .help = &text_NameFixHelp, .kind = &kindCycle, .setting = TEMP(nameFix), .values = &kNameFixTexts},
    {.label = &text_AutoBackup, .help = &text_AutoBackupHelp, .kind = &kindTimedChoice, .setting = TEMP(autoBackup), .values = &kAutoBackupTexts, .time = &configEditedTimes[TIME_BACKUP]},
    {.label = &text_AutoAdjust, .help = &text_AutoAdjustHelp, .kind = &kindCycle, .setting = TEMP(autoAdjust), .values = &kAutoAdjustTexts},
    {.label = &text_ShowAutoAdjustMenu, .help = &text_ShowAutoAdjustHelp, .kind = &kindToggle, .setting = TEMP(showAutoAdjust), .values = &kShowAutoAdjustTexts},
    {.label = &text_SupportIR, .help = &text_SupportIRHelp, .kind = &kindToggle, .setting = TEMP(supportIR), .values = &kSupportIRTexts},
    {.label = &text_ReturnFileMenu, .help = &text_ReturnFileHelp, .kind = &kindToggle, .setting = TEMP(returnToFileList), .values = &kReturnFileTexts},
    {.label = &text_InfoBarSelection, .help = &text_InfoBarSelectionHelp, .kind = &kindCycle, .setting = TEMP(infoBarControl), .values = &kInfoBarTexts},
    {.label = &text_ProcessEventMenu, .help = &text_ProcessEventHelp, .kind = &kindToggle, .setting = TEMP(processEvents), .values = &kProcessEventsTexts, .changed = ProcessEventsChanged},
    {.label = &text_BackgroundProcessTime, .help = &text_BackgroundProcessTimeHelp, .kind = &kindCycleNumber, .setting = TEMP(backgroundProcessMinutes), .minimum = 0, .maximum = 10, .numberFormat = "Process every %d minutes", .specialValue = 0, .specialText = "Background Processing is OFF"},
    {.label = &text_Logging, .help = &text_LoggingHelp, .kind = &kindLogging},
    {.label = &text_ShowSplashWindowMenu, .help = &text_ShowSplashWindowHelp, .kind = &kindToggle, .setting = TEMP(showSplashWindow), .values = &kSplashTexts},
    {.label = &text_FixTimerEndTime_Menu, .help = &text_FixTimerEndTime_Help, .kind = &kindToggle, .setting = TEMP(fixTimerEndTime), .values = &kYesNoTexts},
    {.label = &text_AppendDate, .help = &text_AppendDateHelp, .kind = &kindCycle, .setting = TEMP(appendDate), .values = &kAppendDateTexts},
    {.label = &text_AppendAlways, .help = &text_AppendAlwaysHelp, .kind = &kindToggle, .setting = TEMP(appendDateAlways), .values = &kAppendAlwaysTexts},
};

// The first three lines edit twins of the activation keys. The four user exit keys share one label
// and help text and are told apart by labelNumber, which is appended to the label. Left and Right
// step through the key list.
const MenuLine kKeysLines[] = {
    {.label = &text_ActivationKey, .help = &text_ConfigActivationHelpString, .kind = &kindKey, .setting = TWIN(currentActivationKey)},
    {.label = &text_Guide_Menu, .help = &text_ConfigGuideActHelpString, .kind = &kindKey, .setting = TWIN(currentGuideActivationKey)},
    {.label = &text_File_Menu, .help = &text_ConfigFileListActHelpString, .kind = &kindKey, .setting = TWIN(currentFileListActivationKey)},
    {.label = &text_UserExitKey, .help = &text_UserExitKeyHelp, .kind = &kindKey, .setting = TEMP(userExitKey1), .labelNumber = 1},
    {.label = &text_UserExitKey, .help = &text_UserExitKeyHelp, .kind = &kindKey, .setting = TEMP(userExitKey2), .labelNumber = 2},
    {.label = &text_UserExitKey, .help = &text_UserExitKeyHelp, .kind = &kindKey, .setting = TEMP(userExitKey3), .labelNumber = 3},
    {.label = &text_UserExitKey, .help = &text_UserExitKeyHelp, .kind = &kindKey, .setting = TEMP(userExitKey4), .labelNumber = 4},
};

// The border, offset and margin lines run their callbacks straight after each change, so the
// window redraws with the new layout. The transparency kind applies its value to the screen at
// once. Keyboard and font size edit twins, not the working copy.
const MenuLine kDisplayLines[] = {
    {.label = &text_Language, .help = &text_ConfigLanguageHelpString, .kind = &kindCycle, .setting = TEMP(language), .values = &kLanguageTexts},
    {.label = &text_Keyboard, .help = &text_ConfigKeyboardHelpString, .kind = &kindCycle, .setting = TWIN(currentKeyboardLanguage), .values = &kKeyboardTexts},
    {.label = &text_FontSize, .help = &text_ConfigFontSizeHelpString, .kind = &kindCycle, .setting = TWIN(currentFontSize), .values = &kFontSizeTexts},
    {.label = &text_LegendOptions, .help = &text_LegendOptionsHelp, .kind = &kindCycle, .setting = TEMP(legendOption), .values = &kLegendTexts},
    {.label = &text_TAPTransparency, .help = &text_TAPTransparencyHelp, .kind = &kindTransparency, .setting = TEMP(transparency)},
    {.label = &text_LeftBorder, .help = &text_LeftBorderHelp, .kind = &kindNumber, .setting = TEMP(leftBorder), .minimum = 0, .maximum = 80, .changed = LeftBorderChanged, .format = FormatLeftBorder},
    {.label = &text_RightBorder, .help = &text_RightBorderHelp, .kind = &kindNumber, .setting = TEMP(rightBorder), .minimum = 580, .maximum = 720, .changed = RightBorderChanged, .format = FormatRightBorder},
    {.label = &text_CentreOffset, .help = &text_CentreOffsetHelp, .kind = &kindNumber, .setting = TEMP(centreOffset), .minimum = -20, .maximum = 20, .changed = CentreOffsetChanged},
    {.label = &text_TopMargin, .help = &text_TopMarginHelp, .kind = &kindNumber, .setting = TEMP(topMargin), .minimum = 0, .maximum = 50, .changed = RedrawConfigWindow},
};

// Apart from the play-names toggle, which edits its twin, every line here edits the working copy;
// the date format cycles through the fixed patterns.
const MenuLine kTimersLines[] = {
    {.label = &text_Filter, .help = &text_ConfigFilterHelpString, .kind = &kindCycle, .setting = TEMP(timerFilter), .values = &kFilterTexts},
    {.label = &text_Sort, .help = &text_ConfigSortHelpString, .kind = &kindCycle, .setting = TEMP(sortOrder), .values = &kSortTexts},
    {.label = &text_PlayOnlyNames, .help = &text_PlayOnlyNamesHelp, .kind = &kindToggle, .setting = TWIN(currentConfigAllowPlayNames), .values = &kPlayNameTexts},
    {.label = &text_DateFormat, .help = &text_DateFormatHelp, .kind = &kindCycle, .setting = TEMP(dateFormat), .values = &kDateFormatTexts},
    {.label = &text_SentenceCase, .help = &text_SentenceCaseHelp, .kind = &kindToggle, .setting = TEMP(sentenceCase), .values = &kSentenceCaseTexts},
    {.label = &text_ShowLogos, .help = &text_DisplayLogosHelp, .kind = &kindCycle, .setting = TEMP(serviceDisplay), .values = &kShowLogoTexts},
    {.label = &text_LogoAspect, .help = &text_LogoAspectHelp, .kind = &kindToggle, .setting = TEMP(logoAspect169), .values = &kLogoAspectTexts},
    {.label = &text_UseCustomLayoutsMenu, .help = &text_UseCustomLayoutsHelp, .kind = &kindToggle, .setting = TEMP(useCustomLayouts), .values = &kCustomLayoutTexts},
    {.label = &text_ShowRemoteUnitsMenu, .help = &text_ShowRemoteUnitsHelp, .kind = &kindToggle, .setting = TEMP(showRemoteUnits), .values = &kRemoteUnitTexts},
    {.label = &text_unit_filter_default, .help = &text_unit_filter_help, .kind = &kindCycle, .setting = TEMP(unitFilter), .values = &kUnitFilterTexts},
    {.label = &text_programme_descriptions, .help = &text_programme_help, .kind = &kindCycle, .setting = TEMP(programmeDescriptions), .values = &kDescriptionTexts},
};

// The clock, today and tomorrow lines recompute their derived colour values on each change. The
// today and tomorrow lines share one list of colours.
const MenuLine kColoursLines[] = {
    {.label = &text_MenuBarColour, .help = &text_MenuBarColourHelp, .kind = &kindCycle, .setting = TEMP(menuBarColour), .values = &kMenuBarTexts},
    {.label = &text_MenuTextColour, .help = &text_MenuTextColourHelp, .kind = &kindCycle, .setting = TEMP(menuTextColour), .values = &kMenuTextTexts},
    {.label = &text_ModeDisplay, .help = &text_ModeDisplayHelp, .kind = &kindToggle, .setting = TEMP(modeDisplayBlack), .values = &kModeDisplayTexts},
    {.label = &text_ClockColour, .help = &text_ClockColourHelp, .kind = &kindCycle, .setting = TEMP(clockColour), .values = &kClockColourTexts, .changed = ClockColourChanged},
    {.label = &text_ColourToday, .help = &text_ColourTodayHelp, .kind = &kindCycle, .setting = TEMP(todayColour), .values = &kDayColourTexts, .changed = TodayColourChanged},
    {.label = &text_ColourTomorrow, .help = &text_ColourTomorrowHelp, .kind = &kindCycle, .setting = TEMP(tomorrowColour), .values = &kDayColourTexts, .changed = TomorrowColourChanged},
};

// Action lines do nothing except on OK, and their labels are drawn in the action colour. Their
// value column shows each line's prompt.
const MenuLine kControlsLines[] = {
    {.label = &text_ExportTimers, .help = &text_ExportTimersHelp, .prompt = &text_ExportTimersPrompt, .kind = &kindAction, .action = ExportAllTimers, .red = 1},
    {.label = &text_ImportTimers, .help = &text_ImportTimersHelp, .prompt = &text_ImportTimersPrompt, .kind = &kindAction, .action = ImportTimers, .red = 1},
    {.label = &text_DeleteTimers, .help = &text_DeleteTimersHelp, .prompt = &text_DeleteTimersPrompt, .kind = &kindAction, .action = DeleteAllTimers, .red = 1},
    {.label = &text_ResetDefaults, .help = &text_ResetDefaultsHelp, .prompt = &text_ResetDefaultsPrompt, .kind = &kindAction, .action = ResetConfigDefaults, .red = 1},
    {.label = &text_RenameLog, .help = &text_RenameLogHelp, .prompt = &text_RenameLogPrompt, .kind = &kindAction, .action = RenameLog, .red = 1},
    {.label = &text_DeleteLog, .help = &text_DeleteLogHelp, .prompt = &text_DeleteLogPrompt, .kind = &kindAction, .action = DeleteLog, .red = 1},
};

// The scan time stops at 3 and 20 without wrapping. The idle delay reads as its special text at
// 20000. The scan window start and end are plain times edited with OK, Left or Right.
const MenuLine kChannelScanLines[] = {
    {.label = &text_ChannelSurfMenu, .help = &text_ChannelSurfHelp, .kind = &kindTimedChoice, .setting = TEMP(channelSurf), .values = &kChannelSurfTexts, .time = &configEditedTimes[TIME_ONCE_SCAN]},
    {.label = &text_ScanTime, .help = &text_ScanTimeHelp, .kind = &kindNumber, .setting = TEMP(scanTimeMinutes), .minimum = 3, .maximum = 20, .numberFormat = "%d minutes per service"},
    {.label = &text_IdleDelay, .help = &text_IdleDelayHelp, .kind = &kindRing, .setting = TEMP(idleDelayMinutes), .numberFormat = "%d minutes idle", .specialValue = 20000, .specialText = "OFF - Don't scan outside window", .ring = &kIdleDelayRing},
    {.label = &text_ScanWinStart, .help = &text_ScanWinStartHelp, .kind = &kindTime, .time = &configEditedTimes[TIME_SCAN_WINDOW_START]},
    {.label = &text_ScanWinEnd, .help = &text_ScanWinEndHelp, .kind = &kindTime, .time = &configEditedTimes[TIME_SCAN_WINDOW_END]},
    {.label = &text_IdleWindowDelay, .help = &text_IdleWindowDelayHelp, .kind = &kindRing, .setting = TEMP(windowIdleMinutes), .numberFormat = "%d minutes idle", .ring = &kWindowIdleRing},
};
// clang-format on

#define MENU(lines, log, mainLine)                                                                           \
    { lines, sizeof(lines) / sizeof(lines[0]), log, mainLine }

} // namespace

const ConfigMenu configMenus[CONFIG_MENU_COUNT + 1] = {
    {nullptr, 0, nullptr, 0},
    MENU(kMainLines, "Activating Config Menu", 0),
    MENU(kGeneralLines, "Activating General Menu", 1),
    MENU(kKeysLines, "Activating Keys Menu", 2),
    MENU(kDisplayLines, "Activating Display Menu", 3),
    MENU(kTimersLines, "Activating Timers Menu", 5),
    MENU(kColoursLines, "Activating Colours Menu", 4),
    MENU(kControlsLines, "Activating Controls Menu", 6),
    MENU(kChannelScanLines, "Activating Channel Scan Menu", 7),
};
