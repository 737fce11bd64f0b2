// What the files of the on-screen keyboard share: its state, the character tables, the text
// editing, the drawing and the two windows over it (help and quick list).
#pragma once

#include <stdint.h>

#include "edit/keyboard.h"
#include "host/tap.h"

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

// ---- Tables (keyboard_grid.cpp)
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

// ---- Text editing (keyboard_text.cpp)
// Bytes the text may hold: the caller's limit, never more than the buffer.
int KeyboardTextLimit();
// 1 when the next character is lower case, by caseMode, the text before the cursor and Shift.
int KeyboardCaseNow();
// Takes that case; redraws the grid when the case shown changes.
void CheckCase();
// Places a character at the cursor. lower: 1 lower case, 0 upper, -1 as it is. advance 0 leaves
// a phone-style letter pending under the cursor. 1 when the text changed.
int AppendCharacter(uint8_t c, int advance, int lower);
void DeleteCharacter();
void AppendRemoteKeyCharacter(uint32_t key);
// A pending phone-style letter is taken: the cursor moves past it.
void TakePendingLetter();
// Phone-style entry ends with the cursor left where it is.
void EndPhoneEntry();
// Inserts (or in overwrite mode writes over) text at the cursor and moves past it; nothing and 0
// when the result would pass the limit.
int InsertKeyboardText(const char* text);

// ---- Drawing (keyboard_draw.cpp)
void DisplayKeyboard();
void DisplayKeyboardGrid();
void DisplayKeyboardCell(int row, int column);
void DisplayKeyboardButtons();
// The text line, with the cursor shown or not.
void DisplayCurrentString(int showCursor);
// Clears the text line while a window over the keyboard covers it (1) or gives it back (0).
void HideKeyboardTextLine(int hide, int x, int y, int width, int height);

// ---- Help window (keyboard_help.cpp)
void DisplayKeyBoardHelp();
void KeyboardHelpKeyHandler(uint32_t key);

// ---- Quick list window (quick_list_window.cpp)
void DisplayKeyBoardQuickList();
void KeyboardQuickListKeyHandler(uint32_t key);

// ---- Back from the help and quick list windows (keyboard.cpp)
void KeyboardReturnFromOverlay();
