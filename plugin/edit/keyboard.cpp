#include "edit/keyboard.h"

int keyboardWindowShowing;
uint32_t lastCursorBlink;
uint32_t lastRemoteKeyDigit;

void KeyboardCursorBlink() {}
