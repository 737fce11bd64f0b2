// Timer export and import, the automatic backup and the save/restore window.
#pragma once

#include <stdint.h>

extern int SaveRestoreWindowShowing;

void InitialiseSaveRestore();
void SaveRestoreKeyHandler(uint32_t key);
int ExportTimers(int automatic);
void ImportTimers();
void DeleteAllTimers();
