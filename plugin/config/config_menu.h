// The configuration menus and the credits screen.
#pragma once

#include <stdint.h>

extern int configWindowShowing;
extern int creditsShowing;

void InitialiseConfigRoutines();
void ActivateConfigWindow(int line);
void ConfigKeyHandler(uint32_t key);
void CreditsKeyHandler(uint32_t key);
void ReturnToConfigWindow();
void TerminateConfigMenu();
