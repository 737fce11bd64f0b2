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
// The program stopping with the keyboard open: the screens kept under it and its overlays freed.
void ReleaseKeyboardMemory();

// ---- What the keyboard's windows and helpers share.

// The text buffer: 255 bytes and the terminator.
constexpr int KEYBOARD_TEXT_SIZE = 256;
constexpr int KEYBOARD_TEXT_MAX = KEYBOARD_TEXT_SIZE - 1;
constexpr int KEYBOARD_ROWS = 6;
constexpr int KEYBOARD_COLUMNS = 9;
constexpr int KEYBOARD_BUTTON_ROW = 5;
// Ticks after the last digit at which a phone-style letter is taken, and between blinks.
constexpr uint32_t KEYBOARD_DIGIT_TIMEOUT = 300;
constexpr uint32_t KEYBOARD_BLINK_TICKS = 50;
// Characters from the remote-control plug-in's direct mode arrive this far below their code.
constexpr uint32_t KEYBOARD_TYPED_OFFSET = 0x12000000;
constexpr uint32_t KEYBOARD_TYPED_FIRST = 0xEE000000;

// The keyboard window, below config.topMargin.
constexpr int KEYBOARD_WINDOW_X = 67;
constexpr int KEYBOARD_WINDOW_Y = 50;
constexpr int KEYBOARD_WINDOW_WIDTH = 586;
constexpr int KEYBOARD_WINDOW_HEIGHT = 480;

enum KeyboardInsertMode { KEYBOARD_INSERT = 0, KEYBOARD_OVERWRITE = 1 };
enum KeyboardCaseMode { CASE_AUTOMATIC = 0, CASE_UPPER = 1, CASE_LOWER = 2, CASE_MODE_COUNT = 3 };

extern int keyboardHelpWindowShowing;
extern int keyboardQuickListWindowShowing;
extern char originalString[KEYBOARD_TEXT_SIZE];
extern char currentString[KEYBOARD_TEXT_SIZE];
extern int currentIndex;
extern int glbMaxChars;
extern KeyboardCallback Callback;
extern int currentRow, currentColumn;
extern int insertMode;
extern int caseMode;
extern int bLowerCase;
extern int shiftOn;
// Phone-style entry: the digit key last pressed (0: none), presses of it, whether the next press
// is its first, and whether the letter it placed is still pending under the cursor.
extern uint32_t remoteKeyPrevKey;
extern int remoteKeyPressCount, remoteKeyFirstPress, remoteKeyActive;
extern int savedFlash;
extern int keyboardRgn;

// Back from the help and quick list windows.
void KeyboardReturnFromOverlay();
