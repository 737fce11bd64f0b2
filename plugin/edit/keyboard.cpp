#include "edit/keyboard.h"

#include "core/placeholder.h"

int keyboardWindowShowing;
uint32_t lastCursorBlink;
uint32_t lastRemoteKeyDigit;

void InitialiseKeyboard() {
    keyboardWindowShowing = 0;
}

// Nothing opens yet, so the edit window keeps its keys.
void ActivateKeyboard(const char*, int, KeyboardCallback) {
    NotAvailableYet("The on-screen keyboard");
}

int KeyboardKeyHandler(uint32_t) {
    return 0;
}

void KeyboardCursorBlink() {}
