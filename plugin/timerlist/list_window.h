// The timer list window: the main screen, opened by the activation keys.
#pragma once

#include <stdint.h>

enum { LIST_READY = 3 };

extern int resShowWindowShowing;
extern uint8_t resShowServiceSV; // 0 while the window is being built, LIST_READY once it takes keys
extern int savedResShowChosenLine;
extern int savedResShowPage;

void resShowWindowInitialise();
void resShowWindowActivate();
void resShowWindowClose();
void resShowKeyHandler(uint32_t key);
void resShowRefresh();
// Reads the rows from the host and puts them in the chosen order; drawing never sorts.
void resShowReloadRows();
// Closes the list and ends the program's active state through exitFlag.
void resShowExit();
// Page 0; the cursor on row 1, or 0 for an empty list.
void resResetCursor();

// Answers of the two delete confirmations.
void resShowReturnFromDeleteYesNo(int answer);
void resShowReturnFromDeleteAllYesNo(int answer);

// Helpers of the key map (list_keys.cpp, list_delete.cpp).
int resShowCursorRowIsLocal(); // the cursor is on a row of this recorder
void resShowCopyToEditSlot();
void resShowConfirmDelete();
void resShowToggleAutoAdjust();
// Builds the renamed file name for the Stop key from the auto-adjust state; 1 when it differs.
int autoAdjustToggledName(int state, const char* fileName, int baseLength, char* out);
