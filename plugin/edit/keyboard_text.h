// Editing the keyboard's text: characters placed and deleted at the cursor, case, phone-style entry.
#pragma once

#include <stdint.h>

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
