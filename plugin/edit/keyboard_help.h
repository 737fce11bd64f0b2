// The help window over the keyboard.
#pragma once

#include <stdint.h>

void DisplayKeyBoardHelp();
void KeyboardHelpKeyHandler(uint32_t key);
