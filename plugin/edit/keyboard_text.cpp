// Editing the keyboard's text: the case of the next character, characters placed at the cursor
// (insert or overwrite), phone-style letters that stay pending under the cursor, deletion and
// whole snippets from the quick list. The text never passes the caller's limit or the buffer.
#include <string.h>

#include "core/keys.h"
#include "edit/keyboard.h"
#include "edit/keyboard_draw.h"
#include "edit/keyboard_grid.h"
#include "edit/keyboard_text.h"
#include "support/string_edit.h"

namespace {

// The case of the phone-style letter being cycled, fixed at its first press.
int remoteKeyLower;

int textLength() {
    return static_cast<int>(strnlen(currentString, KEYBOARD_TEXT_MAX));
}

// After these characters automatic case starts a word in upper case.
int startsWord(char c) {
    return c != '\0' && strchr(" /+|()~\"", c) != nullptr;
}

} // namespace

int KeyboardTextLimit() {
    int limit = glbMaxChars < KEYBOARD_TEXT_MAX ? glbMaxChars : KEYBOARD_TEXT_MAX;
    return limit < 0 ? 0 : limit;
}

int KeyboardCaseNow() {
    int lower;
    if (caseMode == CASE_UPPER) {
        lower = 0;
    } else if (caseMode == CASE_LOWER) {
        lower = 1;
    } else {
        // A pending digit letter counts as typed: the case is that of the character after it.
        const int at = remoteKeyActive && currentIndex < textLength() ? currentIndex + 1 : currentIndex;
        lower = at > 0 && !startsWord(currentString[at - 1]);
    }
    return shiftOn ? !lower : lower;
}

void CheckCase() {
    const int lower = KeyboardCaseNow();
    if (lower != bLowerCase) {
        bLowerCase = lower;
        DisplayKeyboardGrid();
    }
}

int AppendCharacter(uint8_t c, int advance, int lower) {
    if (advance) {
        // A grid, blank or typed character comes after a pending letter, never instead of it.
        TakePendingLetter();
    }
    const int length = textLength();
    const int replace =
        (insertMode == KEYBOARD_OVERWRITE || (!advance && remoteKeyActive)) && currentIndex < length;
    // Writing over a character never lengthens the text, so the limit only stops new ones.
    if (!replace && length + 1 > KeyboardTextLimit()) {
        remoteKeyActive = 0;
        return 0;
    }
    if (lower == 1) {
        c = LowerLatin1(c);
    }
    if (!replace) {
        memmove(currentString + currentIndex + 1, currentString + currentIndex,
                static_cast<size_t>(length - currentIndex + 1));
    }
    currentString[currentIndex] = static_cast<char>(c);
    if (advance) {
        currentIndex++;
    } else {
        remoteKeyActive = 1;
    }
    shiftOn = 0;
    return 1;
}

void DeleteCharacter() {
    if (currentIndex <= 0) {
        return;
    }
    const int length = textLength();
    memmove(currentString + currentIndex - 1, currentString + currentIndex,
            static_cast<size_t>(length - currentIndex + 1));
    currentIndex--;
}

void AppendRemoteKeyCharacter(uint32_t key) {
    const char* letters = KeyCharArrayEntry(static_cast<int>(key - RKEY_0));
    const int count = static_cast<int>(strlen(letters));
    if (count == 0) {
        return;
    }
    if (key != remoteKeyPrevKey) {
        TakePendingLetter();
        remoteKeyPrevKey = key;
        remoteKeyFirstPress = 1;
        remoteKeyPressCount = 0;
        CheckCase();
        remoteKeyLower = bLowerCase;
    }
    if (remoteKeyPressCount >= count) {
        remoteKeyPressCount = 0;
    }
    AppendCharacter(static_cast<uint8_t>(letters[remoteKeyPressCount]), 0, remoteKeyLower);
    remoteKeyPressCount = (remoteKeyPressCount + 1) % count;
    remoteKeyFirstPress = 0;
    lastRemoteKeyDigit = TAP_GetTick();
    shiftOn = 0;
}

void TakePendingLetter() {
    if (remoteKeyActive && currentIndex < textLength()) {
        currentIndex++;
    }
    remoteKeyActive = 0;
    remoteKeyPrevKey = 0;
}

void EndPhoneEntry() {
    remoteKeyActive = 0;
    remoteKeyPrevKey = 0;
    lastRemoteKeyDigit = TAP_GetTick();
}

int InsertKeyboardText(const char* text) {
    TakePendingLetter();
    const int length = textLength();
    const int count = static_cast<int>(strnlen(text, KEYBOARD_TEXT_MAX));
    const int overwrite = insertMode == KEYBOARD_OVERWRITE;
    const int end = currentIndex + count;
    const int newLength = overwrite ? (end > length ? end : length) : length + count;
    if (newLength > KeyboardTextLimit()) {
        return 0;
    }
    if (!overwrite) {
        memmove(currentString + end, currentString + currentIndex,
                static_cast<size_t>(length - currentIndex + 1));
    }
    memcpy(currentString + currentIndex, text, static_cast<size_t>(count));
    currentString[newLength] = '\0';
    currentIndex = end;
    return 1;
}
