// The quick list window over the keyboard: saved snippets to insert, add and delete.
#pragma once

#include <stdint.h>

void DisplayKeyBoardQuickList();
void KeyboardQuickListKeyHandler(uint32_t key);
