// The quick list window over the keyboard: saved snippets to insert, add and delete.
#pragma once

#include <stdint.h>

void DisplayKeyBoardQuickList();
void KeyboardQuickListKeyHandler(uint32_t key);
// The program stopping with the window open: a changed list is written as closing writes it,
// and the screen kept under the window freed.
void ReleaseKeyboardQuickListMemory();
