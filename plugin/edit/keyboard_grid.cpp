// The keyboard's tables: the character sets of the grid, the letters of the digit keys, the
// bottom-row buttons and the codes that characters typed on a PC keyboard stand for.
#include <stddef.h>

#include "config/texts.h"
#include "core/keys.h"
#include "edit/keyboard.h"
#include "edit/keyboard_grid.h"
#include "support/graphics/graphics.h"

namespace {

// 46 ISO 8859-1 characters per set; the grid shows the first 45.
constexpr int kSetLength = 46;

// A language's two sets are read at index row * KEYBOARD_COLUMNS + column. For example, cell (2,
// 3) reads index 2 * 9 + 3 = 21.
struct CharacterSets {
    const char* upper;
    const char* lower;
};

// Indexed by the keyboard language. KeyboardGridCharacter treats any index past the last entry as
// out of range and gives a blank.
const CharacterSets kLanguages[] = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_+~&# []/", "abcdefghijklmnopqrstuvwxyz0123456789-_=~&# ()/"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC5\xC4\xD6"
     "0123456789-_# []/",
     "abcdefghijklmnopqrstuvwxyz\xE5\xE4\xF6"
     "0123456789-_# ()/"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDF\xDC"
     "0123456789-_ []/",
     "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xDF\xFC"
     "0123456789-_ ()/"},
};
// Each upper-case set must hold exactly kSetLength characters. A set of a different length would
// move the characters of every later cell.
static_assert(sizeof "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_+~&# []/" == kSetLength + 1);
static_assert(sizeof "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC5\xC4\xD6"
                     "0123456789-_# []/" == kSetLength + 1);
static_assert(sizeof "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDF\xDC"
                     "0123456789-_ []/" == kSetLength + 1);

// Indexed by digit. AppendRemoteKeyCharacter cycles through a key's string one press at a time and
// wraps after the last character.
const char* const KeyCharArray[10] = {" 0",   "-_=~&#[]1", "ABC2",  "DEF3", "GHI4",
                                      "JKL5", "MNO6",      "PQRS7", "TUV8", "WXYZ9"};

// A remote key: a fixed code, or one of the layout's variables.
struct KeyRef {
    uint32_t code;
    const uint32_t* layout;

    // The layout variable is read at each call, so the key follows whatever value that variable
    // holds then.
    uint32_t get() const { return layout != nullptr ? *layout : code; }
};

struct Button {
    const char* const* label; // null: the label follows a mode
    KeyRef key;
    const HostGraphic* graphic;
};

// One entry per bottom-row column, in display order. Columns 4 and 5 have no fixed label because
// KeyboardButtonLabel shows the insert mode and the case mode there.
const Button kButtons[KEYBOARD_COLUMNS] = {
    {&text_Shift, {0, &RKEYN_White}, &_Button_white_Gd},
    {&text_Save, {RKEY_Record, nullptr}, &_Button_record_Gd},
    {&text_Canc, {RKEY_Exit, nullptr}, &_Button_exit_Gd},
    {&text_Del, {0, &RKEYN_Green}, &_Button_green_Gd},
    {nullptr, {RKEY_Stop, nullptr}, &_Button_yellow_Gd},
    {nullptr, {RKEY_Pause, nullptr}, &_Button_blue_Gd},
    {&text_Relo, {RKEY_Recall, nullptr}, &_Button_recall_Gd},
    {&text_Home, {RKEY_JumpStart, nullptr}, &_Button_jumpstart_Gd},
    {&text_End, {RKEY_JumpEnd, nullptr}, &_Button_jumpend_Gd},
};

// Indexed by caseMode in the order automatic, upper, lower.
const char* const kCaseModeLabels[CASE_MODE_COUNT] = {"[Abc]", "[ABC]", "[abc]"};

struct TypedKey {
    uint32_t character;
    KeyRef key;
};

// TypedCharacterKey searches this in order and takes the first match. Several codes may give the
// same key; 8 and 127 both give the Green key, the same key as the delete button.
const TypedKey kTypedKeys[] = {
    {8, {0, &RKEYN_Green}},           {127, {0, &RKEYN_Green}},        {13, {RKEY_Record, nullptr}},
    {27, {RKEY_Exit, nullptr}},       {289, {RKEY_Teletext, nullptr}}, {373, {RKEY_Teletext, nullptr}},
    {290, {RKEY_Info, nullptr}},      {374, {RKEY_Info, nullptr}},     {291, {RKEY_JumpEnd, nullptr}},
    {292, {RKEY_JumpStart, nullptr}}, {293, {RKEY_Rewind, nullptr}},   {295, {RKEY_Forward, nullptr}},
    {301, {0, &RKEYN_Yellow}},        {368, {0, &RKEYN_Red}},          {369, {0, &RKEYN_Green}},
    {370, {0, &RKEYN_Yellow}},        {371, {0, &RKEYN_Blue}},         {372, {0, &RKEYN_White}},
    {375, {RKEY_Record, nullptr}},
};

} // namespace

// An out-of-range language, row or column gives a blank. That includes row 5, the button row,
// which has no characters.
uint8_t KeyboardGridCharacter(int language, int lower, int row, int column) {
    constexpr int languages = sizeof kLanguages / sizeof kLanguages[0];
    if (language < 0 || language >= languages || row < 0 || row >= KEYBOARD_BUTTON_ROW || column < 0 ||
        column >= KEYBOARD_COLUMNS) {
        return ' ';
    }
    const char* set = lower ? kLanguages[language].lower : kLanguages[language].upper;
    // The last cell shown, row 4 column 8, reads index 4 * 9 + 8 = 44, so index 45 of a set is
    // never read.
    return static_cast<uint8_t>(set[row * KEYBOARD_COLUMNS + column]);
}

const char* KeyCharArrayEntry(int digit) {
    // Digits outside 0-9 give an empty string, and AppendRemoteKeyCharacter then does nothing.
    return digit >= 0 && digit <= 9 ? KeyCharArray[digit] : "";
}

const char* KeyboardButtonLabel(int column) {
    if (column < 0 || column >= KEYBOARD_COLUMNS) {
        return "";
    }
    // Columns 4 and 5 have null labels in kButtons, so their labels must be chosen here before the
    // dereference below.
    if (column == 4) {
        return insertMode == KEYBOARD_OVERWRITE ? text_Ovr : text_Ins;
    }
    if (column == 5) {
        // A caseMode outside the table shows the automatic label.
        return caseMode >= 0 && caseMode < CASE_MODE_COUNT ? kCaseModeLabels[caseMode] : kCaseModeLabels[0];
    }
    // Dereferenced at each call, so the label follows the current value of its text variable.
    return *kButtons[column].label;
}

uint32_t KeyboardButtonKey(int column) {
    // Gives 0 for an out-of-range column, the same value TypedCharacterKey gives for no key.
    return column >= 0 && column < KEYBOARD_COLUMNS ? kButtons[column].key.get() : 0;
}

const HostGraphic* KeyboardButtonGraphic(int column) {
    return column >= 0 && column < KEYBOARD_COLUMNS ? kButtons[column].graphic : nullptr;
}

int IsTypedTextCharacter(uint32_t character) {
    // Control codes below 32, code 127 and codes from 168 up are never appended. Some of them
    // still act through TypedCharacterKey.
    return (character >= 32 && character <= 126) || (character >= 128 && character <= 167);
}

uint32_t TypedCharacterKey(uint32_t character) {
    for (const TypedKey& typed : kTypedKeys) {
        if (typed.character == character) {
            return typed.key.get();
        }
    }
    return 0;
}
