// The on-screen keyboard for timer names, opened from the edit window: a grid of characters,
// phone-style digits, characters typed on a PC keyboard, a help window and a quick list of
// saved snippets.
#pragma once

#include <stdint.h>

// Told the edited text and 1 when the keyboard ended with Save, 0 when it was cancelled.
typedef void (*KeyboardCallback)(const char* text, int ok);

extern int keyboardWindowShowing;
// Ticks of the last cursor blink and of the last digit key.
extern uint32_t lastCursorBlink;
extern uint32_t lastRemoteKeyDigit;

void InitialiseKeyboard();
// Opens the keyboard on a copy of text, at most maxChars bytes (and never more than 255).
void ActivateKeyboard(const char* text, int maxChars, KeyboardCallback callback);
// 0: every key is the keyboard's while it shows.
int KeyboardKeyHandler(uint32_t key);
// On every idle event while the keyboard shows: the phone-style timeout and the cursor blink.
void KeyboardCursorBlink();
// Closes the keyboard and tells the callback the text and ok (1 save, 0 cancel).
void CloseKeyboard(int ok);
