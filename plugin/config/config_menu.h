// The configuration menus and the credits screen.
#pragma once

#include <stdint.h>

extern int configWindowShowing;
extern int creditsShowing;

void InitialiseConfigRoutines();
void TerminateConfigMenu();
// Opens the main menu with a line highlighted; the caller copies the settings first.
void ActivateConfigWindow(int line);
void ActivateGeneralMenu();
void ActivateKeysMenu();
void ActivateDisplayMenu();
void ActivateTimersMenu();
void ActivateColoursMenu();
void ActivateControlsMenu();
void ActivateChanScanMenu();
void ConfigKeyHandler(uint32_t key);
// The highlighted line's action for Left, Right, TV/Radio and OK.
void ConfigActionHandler(uint32_t key);
void CloseConfigWindow();

// The time editor on global.editHour and global.editMinute; returns 1 while editing goes on.
int configTimeKeyHandler(uint32_t key);

void CreditsKeyHandler(uint32_t key);
void ReturnToConfigWindow();
