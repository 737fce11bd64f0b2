// The keyboard window: opening and closing it, its keys, characters typed on a PC keyboard and
// the idle work (phone-style timeout, cursor blink).
#include "edit/keyboard.h"

#include <string.h>

#include "config/config.h"
#include "core/frame.h"
#include "core/keyrelay.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "edit/keyboard_draw.h"
#include "edit/keyboard_grid.h"
#include "edit/keyboard_help.h"
#include "edit/keyboard_text.h"
#include "edit/quick_list_window.h"
#include "host/tap.h"

// Keeps the keyboard's state in globals shared with the drawing, text and grid helpers, and routes
// every key. KeyboardKeyHandler passes keys to the help or quick list window when one is open.
// Otherwise it turns typed characters (codes at or above KEYBOARD_TYPED_FIRST) into text or keys,
// and looks remote keys up in kKeyActions. ActivateKeyboard must run before keys arrive: it copies
// the text, saves the screen under the window, makes the text line's region and turns direct mode
// on. CloseKeyboard undoes these and then hands currentString to the callback, while
// KeyboardCursorBlink does the idle work between keys.
int keyboardWindowShowing;
int keyboardHelpWindowShowing;
int keyboardQuickListWindowShowing;
uint32_t lastCursorBlink;
uint32_t lastRemoteKeyDigit;
// The text as opened, kept for Recall; currentString is the copy being edited, and both are sized
// for 255 bytes and a terminator.
char originalString[KEYBOARD_TEXT_SIZE];
char currentString[KEYBOARD_TEXT_SIZE];
int currentIndex;
int glbMaxChars;
KeyboardCallback Callback;
int currentRow, currentColumn;
int insertMode;
int caseMode;
int bLowerCase;
int shiftOn;
uint32_t remoteKeyPrevKey;
int remoteKeyPressCount, remoteKeyFirstPress, remoteKeyActive;
int savedFlash;
// -1 while the keyboard has no region of its own; the drawing code then falls back to the
// program's region rgn.
int keyboardRgn = -1;

namespace {

// Flag value of the keyboard's own region, which holds the text line over the window.
constexpr int kKeyboardRegionFlag = 32768;

// The screen under the keyboard window, put back when it closes.
uint32_t* keyboardWindowCopy;

// Never counts past 255 bytes, even when no terminator is found within them.
int textLength() {
    return static_cast<int>(strnlen(currentString, KEYBOARD_TEXT_MAX));
}

// Drops the phone-style digit state outright, without placing any letter; used only where the text
// is fresh.
void clearPhoneEntry() {
    remoteKeyPrevKey = 0;
    remoteKeyPressCount = 0;
    remoteKeyFirstPress = 0;
    remoteKeyActive = 0;
}

// The text line shows the cursor straight after a key, and blinks from there.
void showTextLine() {
    // The cursor is drawn in its shown state and the blink timer restarts, so the cursor first
    // hides a full KEYBOARD_BLINK_TICKS after the key.
    savedFlash = 1;
    lastCursorBlink = TAP_GetTick();
    DisplayCurrentString(1);
}

// ---- Key actions; each returns 1 when the text or the text cursor may have changed.

int handleKey(uint32_t key);

// Wraps both ways: from row 0, moving up gives (0 - 1 + 6) % 6 = 5, the button row; from column 8,
// moving right gives (8 + 1 + 9) % 9 = 0. Only the old and new cells are redrawn, and 0 is
// returned because the text is untouched.
int moveHighlight(int rows, int columns) {
    const int oldRow = currentRow;
    const int oldColumn = currentColumn;
    currentRow = (currentRow + rows + KEYBOARD_ROWS) % KEYBOARD_ROWS;
    currentColumn = (currentColumn + columns + KEYBOARD_COLUMNS) % KEYBOARD_COLUMNS;
    DisplayKeyboardCell(oldRow, oldColumn);
    DisplayKeyboardCell(currentRow, currentColumn);
    return 0;
}

int keyUp() {
    return moveHighlight(-1, 0);
}
int keyDown() {
    return moveHighlight(1, 0);
}
int keyLeft() {
    return moveHighlight(0, -1);
}
int keyRight() {
    return moveHighlight(0, 1);
}

int keyOk() {
    // On the button row, OK acts as the key that button stands for, going back through handleKey
    // so that the button and its remote key behave alike.
    if (currentRow == KEYBOARD_BUTTON_ROW) {
        return handleKey(KeyboardButtonKey(currentColumn));
    }
    AppendCharacter(KeyboardGridCharacter(keyboardLanguage, bLowerCase, currentRow, currentColumn), 1,
                    bLowerCase);
    return 1;
}

int cursorLeft() {
    // Phone-style entry ends before the cursor moves; the index stays within 0 and the length, so
    // Rewind at the start still redraws but moves nothing.
    EndPhoneEntry();
    if (currentIndex > 0) {
        currentIndex--;
    }
    return 1;
}

int cursorRight() {
    EndPhoneEntry();
    if (currentIndex < textLength()) {
        currentIndex++;
    }
    return 1;
}

int cursorHome() {
    TakePendingLetter();
    currentIndex = 0;
    return 1;
}

int cursorEnd() {
    TakePendingLetter();
    currentIndex = textLength();
    return 1;
}

int appendBlank() {
    AppendCharacter(' ', 1, -1);
    return 1;
}

int deleteKey() {
    // A pending letter counts as typed: Delete takes it back.
    TakePendingLetter();
    DeleteCharacter();
    return 1;
}

int toggleInsert() {
    // Only the button row is redrawn, and 0 is returned, since the text does not change.
    insertMode = insertMode == KEYBOARD_INSERT ? KEYBOARD_OVERWRITE : KEYBOARD_INSERT;
    DisplayKeyboardButtons();
    return 0;
}

int nextCaseMode() {
    // A pending letter keeps its case and its place; the next one follows it.
    TakePendingLetter();
    // The digit timer also restarts, so the phone-style timeout counts from this key.
    lastRemoteKeyDigit = TAP_GetTick();
    caseMode = (caseMode + 1) % CASE_MODE_COUNT;
    DisplayKeyboardButtons();
    return 1;
}

int shiftKey() {
    // Shift flips the grid's case at once, so the whole grid is redrawn rather than one cell.
    shiftOn = !shiftOn;
    bLowerCase = !bLowerCase;
    DisplayKeyboardGrid();
    return 0;
}

int reloadText() {
    EndPhoneEntry();
    // All 256 bytes are copied back, terminator included, and the cursor goes to the end.
    memcpy(currentString, originalString, sizeof currentString);
    currentIndex = textLength();
    return 1;
}

int openHelp() {
    // Direct mode is off while the help window shows, so keys arrive as remote keys;
    // KeyboardReturnFromOverlay turns it back on.
    KeyrelayDirectMode(0);
    DisplayKeyBoardHelp();
    return 0;
}

int openQuickList() {
    KeyrelayDirectMode(0);
    DisplayKeyBoardQuickList();
    return 0;
}

int saveAndClose() {
    // Returns 0 because the keyboard is already closed; KeyboardKeyHandler sees
    // keyboardWindowShowing cleared and draws nothing more.
    CloseKeyboard(1);
    return 0;
}

int cancelAndClose() {
    CloseKeyboard(0);
    return 0;
}

// A remote key: a fixed code, or one of the layout's variables.
struct KeyAction {
    // When layout is set, the variable it points at is read at each lookup and code is ignored;
    // when it is null, code is compared.
    uint32_t code;
    const uint32_t* layout;
    int (*action)();
};

// Searched in order, and the first match wins; several keys share an action, such as Play and Red
// both adding a blank.
const KeyAction kKeyActions[] = {
    {RKEY_Up, nullptr, keyUp},
    {RKEY_Down, nullptr, keyDown},
    {RKEY_Left, nullptr, keyLeft},
    {RKEY_Right, nullptr, keyRight},
    {RKEY_Ok, nullptr, keyOk},
    {RKEY_Rewind, nullptr, cursorLeft},
    {RKEY_Forward, nullptr, cursorRight},
    {RKEY_JumpStart, nullptr, cursorHome},
    {RKEY_JumpEnd, nullptr, cursorEnd},
    {RKEY_Play, nullptr, appendBlank},
    {0, &RKEYN_Red, appendBlank},
    {0, &RKEYN_Green, deleteKey},
    {RKEY_Stop, nullptr, toggleInsert},
    {0, &RKEYN_Yellow, toggleInsert},
    {RKEY_Pause, nullptr, nextCaseMode},
    {0, &RKEYN_Blue, nextCaseMode},
    {0, &RKEYN_White, shiftKey},
    {RKEY_Recall, nullptr, reloadText},
    {RKEY_Info, nullptr, openHelp},
    {RKEY_Teletext, nullptr, openQuickList},
    {RKEY_Record, nullptr, saveAndClose},
    {RKEY_Exit, nullptr, cancelAndClose},
};

int handleKey(uint32_t key) {
    // Digits go to phone-style entry before the table is searched.
    if (key >= RKEY_0 && key <= RKEY_9) {
        AppendRemoteKeyCharacter(key);
        return 1;
    }
    for (const KeyAction& entry : kKeyActions) {
        if (key == (entry.layout != nullptr ? *entry.layout : entry.code)) {
            return entry.action();
        }
    }
    // A key that is not in the table is swallowed and has no effect.
    return 0;
}

// A character from the remote-control plug-in's direct mode: text as typed, or a key.
int handleTypedCharacter(uint32_t character) {
    // A printable character is added as text; anything else is mapped to a remote key, and a
    // character with no mapping (0) is ignored.
    if (IsTypedTextCharacter(character)) {
        AppendCharacter(static_cast<uint8_t>(character), 1, -1);
        return 1;
    }
    const uint32_t key = TypedCharacterKey(character);
    return key != 0 ? handleKey(key) : 0;
}

int overlayShowing() {
    return keyboardHelpWindowShowing || keyboardQuickListWindowShowing;
}

void releaseRegion() {
    if (keyboardRgn >= 0) {
        TAP_Osd_Delete(keyboardRgn);
        keyboardRgn = -1;
    }
}

} // namespace

void InitialiseKeyboard() {
    keyboardWindowShowing = 0;
    keyboardHelpWindowShowing = 0;
    keyboardQuickListWindowShowing = 0;
    currentRow = 0;
    currentColumn = 0;
    insertMode = KEYBOARD_INSERT;
    caseMode = CASE_AUTOMATIC;
    shiftOn = 0;
    clearPhoneEntry();
    lastCursorBlink = 0;
    savedFlash = 0;
    keyboardRgn = -1;
}

void ActivateKeyboard(const char* text, int maxChars, KeyboardCallback callback) {
    if (text == nullptr) {
        text = "";
    }
    memset(originalString, 0, sizeof originalString);
    strncpy(originalString, text, KEYBOARD_TEXT_MAX);
    memcpy(currentString, originalString, sizeof currentString);
    currentIndex = textLength();
    glbMaxChars = maxChars;
    Callback = callback;
    insertMode = KEYBOARD_INSERT;
    caseMode = CASE_AUTOMATIC;
    shiftOn = 0;
    clearPhoneEntry();
    keyboardHelpWindowShowing = 0;
    keyboardQuickListWindowShowing = 0;
    keyboardWindowShowing = 1;
    bLowerCase = KeyboardCaseNow();
    lastRemoteKeyDigit = TAP_GetTick();
    savedFlash = 1;
    lastCursorBlink = lastRemoteKeyDigit;

    if (keyboardWindowCopy == nullptr) {
        keyboardWindowCopy = TAP_Osd_SaveBox(rgn, KEYBOARD_WINDOW_X, config.topMargin + KEYBOARD_WINDOW_Y,
                                             KEYBOARD_WINDOW_WIDTH, KEYBOARD_WINDOW_HEIGHT);
    }
    releaseRegion();
    keyboardRgn = TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, kKeyboardRegionFlag);
    if (keyboardRgn < 0) {
        WriteLog("Keyboard: no screen region for the text line; it is drawn into the window");
    }
    DisplayKeyboard();
    KeyrelayDirectMode(1);
    RequestFrame();
}

int KeyboardKeyHandler(uint32_t key) {
    // While the keyboard is hidden the key is handed back unchanged for other handlers; while it
    // shows, 0 means the key was used.
    if (!keyboardWindowShowing) {
        return static_cast<int>(key);
    }
    if (overlayShowing()) {
        // Direct mode is off under these windows; a key code typed all the same still counts.
        if (key >= KEYBOARD_TYPED_FIRST) {
            key = TypedCharacterKey(key + KEYBOARD_TYPED_OFFSET);
        }
        if (keyboardHelpWindowShowing) {
            KeyboardHelpKeyHandler(key);
        } else {
            KeyboardQuickListKeyHandler(key);
        }
        return 0;
    }
    // Typed codes are shifted back by unsigned wraparound: 0xEE000041 + 0x12000000 gives 0x41.
    const int textChanged =
        key >= KEYBOARD_TYPED_FIRST ? handleTypedCharacter(key + KEYBOARD_TYPED_OFFSET) : handleKey(key);
    // The action may have closed the keyboard (Record, Exit) or opened an overlay (Info,
    // Teletext); the text line is then left alone, because its window is gone or covered.
    if (keyboardWindowShowing && !overlayShowing()) {
        CheckCase();
        if (textChanged) {
            showTextLine();
        }
        RequestFrame();
    }
    return 0;
}

void KeyboardCursorBlink() {
    if (!keyboardWindowShowing || overlayShowing()) {
        return;
    }
    const uint32_t now = TAP_GetTick();
    // A digit older than KEYBOARD_DIGIT_TIMEOUT ticks is taken. remoteKeyActive is read before
    // TakePendingLetter runs; when a letter was pending, redrawing with the cursor shown replaces
    // this round's blink.
    if (remoteKeyPrevKey != 0 && now - lastRemoteKeyDigit > KEYBOARD_DIGIT_TIMEOUT) {
        const int pending = remoteKeyActive;
        TakePendingLetter();
        if (pending) {
            CheckCase();
            showTextLine();
            RequestFrame();
            return;
        }
    }
    // Unsigned: a tick counter that went backwards blinks at once.
    if (now - lastCursorBlink > KEYBOARD_BLINK_TICKS) {
        // Each blink toggles the cursor and redraws only the text line.
        savedFlash = !savedFlash;
        lastCursorBlink = now;
        DisplayCurrentString(savedFlash);
        RequestFrame();
    }
}

void KeyboardReturnFromOverlay() {
    lastRemoteKeyDigit = TAP_GetTick();
    KeyrelayDirectMode(1);
    // A hide of 0 only lets the text line be drawn again; the box arguments are ignored.
    HideKeyboardTextLine(0, 0, 0, 0, 0);
    CheckCase();
    showTextLine();
    RequestFrame();
}

void CloseKeyboard(int ok) {
    // State is cleared and the screen put back before the callback runs, so the callback sees the
    // keyboard already closed.
    keyboardWindowShowing = 0;
    keyboardHelpWindowShowing = 0;
    keyboardQuickListWindowShowing = 0;
    releaseRegion();
    if (keyboardWindowCopy != nullptr) {
        TAP_Osd_RestoreBox(rgn, KEYBOARD_WINDOW_X, config.topMargin + KEYBOARD_WINDOW_Y,
                           KEYBOARD_WINDOW_WIDTH, KEYBOARD_WINDOW_HEIGHT, keyboardWindowCopy);
        TAP_MemFree(keyboardWindowCopy);
        keyboardWindowCopy = nullptr;
    }
    KeyrelayDirectMode(0);
    RequestFrame();
    if (Callback != nullptr) {
        // The global buffer itself is passed, not a copy.
        Callback(currentString, ok);
    }
}

// Frees the memory without restoring the screen and without calling the callback.
void ReleaseKeyboardMemory() {
    ReleaseKeyboardQuickListMemory();
    ReleaseKeyboardHelpMemory();
    if (keyboardWindowCopy != nullptr) {
        TAP_MemFree(keyboardWindowCopy);
        keyboardWindowCopy = nullptr;
    }
    keyboardWindowShowing = 0;
}
