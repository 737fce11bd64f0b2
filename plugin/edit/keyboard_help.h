// The help window over the keyboard.
#pragma once

#include <stdint.h>

void DisplayKeyBoardHelp();
void KeyboardHelpKeyHandler(uint32_t key);
// Frees the screen kept under the help window (the program stopping with it open).
void ReleaseKeyboardHelpMemory();
