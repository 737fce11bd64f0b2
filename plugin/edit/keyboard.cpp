#include "edit/keyboard.h"

int keyboardWindowShowing;
uint32_t lastCursorBlink;
uint32_t lastRemoteKeyDigit;

void InitialiseKeyboard() {
    keyboardWindowShowing = 0;
}

// The keyboard is not drawn yet: nothing opens, so the edit window keeps its keys.
void ActivateKeyboard(const char*, int, KeyboardCallback) {}

int KeyboardKeyHandler(uint32_t) {
    return 0;
}

void KeyboardCursorBlink() {}
