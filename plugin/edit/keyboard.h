// The on-screen keyboard for timer names, opened from the edit window.
#pragma once

#include <stdint.h>

extern int keyboardWindowShowing;
// Ticks of the last cursor blink and of the last digit key.
extern uint32_t lastCursorBlink;
extern uint32_t lastRemoteKeyDigit;

void KeyboardCursorBlink();
