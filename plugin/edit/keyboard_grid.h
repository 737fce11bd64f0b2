// The keyboard's character tables: the grid in each language and case, the letters of the digit
// keys, the bottom-row buttons and the characters typed in direct mode.
#pragma once

#include <stdint.h>

#include "host/tap.h"

// The character at a grid cell of rows 0-4 in a keyboard language and case; a blank for any
// other language.
uint8_t KeyboardGridCharacter(int language, int lower, int row, int column);
// The letters of a digit key, in the order repeated presses give them.
const char* KeyCharArrayEntry(int digit);
// Bottom-row buttons: the label shown and the remote key that does the same.
const char* KeyboardButtonLabel(int column);
uint32_t KeyboardButtonKey(int column);
const HostGraphic* KeyboardButtonGraphic(int column);
// A character from direct mode: 1 when it is appended as it is.
int IsTypedTextCharacter(uint32_t character);
// The remote key a typed code stands for (Backspace, Enter, Escape, function keys); 0 for none.
uint32_t TypedCharacterKey(uint32_t character);
