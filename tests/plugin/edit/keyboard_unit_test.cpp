// The keyboard's text editing on its own: whatever arrives, the text stays within the caller's
// limit and the 255-byte buffer, and a quick list entry goes in whole or not at all.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "core/keys.h"
#include "edit/keyboard.h"
#include "edit/keyboard_text.h"
#include "edit/quick_list.h"

namespace {

void Start(const std::string& text, int limit, int cursor, int mode) {
    InitialiseKeyboard();
    memset(currentString, 0, sizeof currentString);
    memcpy(currentString, text.data(), text.size());
    glbMaxChars = limit;
    currentIndex = cursor;
    insertMode = mode;
    caseMode = CASE_AUTOMATIC;
    bLowerCase = 0;
}

// Compared with the same edit on a std::string: in insert mode the rest moves right, in overwrite
// mode it is written over and the text grows only past its end.
TEST(KeyboardText, QuickListEntryIsWholeOrNothingAtEveryCursorPosition) {
    const std::string entry(QUICK_LIST_TEXT_MAX, 'q');
    for (int length : {0, 100, 206, 207, 230, 255}) {
        for (int limit : {120, 255, 1000}) {
            for (int mode : {KEYBOARD_INSERT, KEYBOARD_OVERWRITE}) {
                for (int cursor = 0; cursor <= length; cursor++) {
                    const std::string text(static_cast<size_t>(length), 'x');
                    std::string expected = text.substr(0, cursor) + entry;
                    const size_t restFrom = mode == KEYBOARD_OVERWRITE ? cursor + entry.size() : cursor;
                    if (restFrom < text.size()) {
                        expected += text.substr(restFrom);
                    }
                    const bool fits = expected.size() <= static_cast<size_t>(std::min(limit, 255));
                    Start(text, limit, cursor, mode);
                    ASSERT_EQ(InsertKeyboardText(entry.c_str()), fits ? 1 : 0)
                        << length << " " << limit << " " << mode << " " << cursor;
                    EXPECT_EQ(std::string(currentString), fits ? expected : text);
                    EXPECT_EQ(currentIndex, fits ? cursor + static_cast<int>(entry.size()) : cursor);
                }
            }
        }
    }
}

// Grid characters, digits, blanks and typed characters in any mix stop at the limit, which is
// never more than the buffer.
TEST(KeyboardText, CharactersStopAtTheLimit) {
    for (int limit : {-3, 0, 5, 120, 255, 256, 1000}) {
        for (int mode : {KEYBOARD_INSERT, KEYBOARD_OVERWRITE}) {
            SCOPED_TRACE(std::to_string(limit) + " mode " + std::to_string(mode));
            Start("", limit, 0, mode);
            for (int i = 0; i < 400; i++) {
                switch (i % 4) {
                case 0:
                    AppendCharacter('A', 1, 0);
                    break;
                case 1:
                    AppendRemoteKeyCharacter(RKEY_2 + static_cast<uint32_t>(i % 8));
                    break;
                case 2:
                    AppendCharacter(' ', 1, -1);
                    break;
                default:
                    // Some edits in the middle, so that overwrite mode has characters to write over.
                    currentIndex = currentIndex / 2;
                    break;
                }
            }
            TakePendingLetter();
            const int length = static_cast<int>(strlen(currentString));
            // Overwrite mode only lengthens the text at its end, so it need not reach the limit.
            if (mode == KEYBOARD_INSERT) {
                EXPECT_EQ(length, std::clamp(limit, 0, 255));
            } else {
                EXPECT_LE(length, std::clamp(limit, 0, 255));
            }
            EXPECT_LE(currentIndex, static_cast<int>(strlen(currentString)));
        }
    }
}

// Lower case makes lower-case letters of A-Z and Å Ä Ö Ü only; ß and other bytes stay.
TEST(KeyboardText, LowerCaseLetters) {
    const struct {
        uint8_t given, lower;
    } cases[] = {{'A', 'a'},   {'Z', 'z'},   {0xC5, 0xE5}, {0xC4, 0xE4}, {0xD6, 0xF6},
                 {0xDC, 0xFC}, {0xDF, 0xDF}, {0xC9, 0xC9}, {'1', '1'},   {'[', '['}};
    for (const auto& c : cases) {
        Start("", 10, 0, KEYBOARD_INSERT);
        AppendCharacter(c.given, 1, 1);
        EXPECT_EQ(static_cast<uint8_t>(currentString[0]), c.lower) << int(c.given);
        Start("", 10, 0, KEYBOARD_INSERT);
        AppendCharacter(c.given, 1, -1);
        EXPECT_EQ(static_cast<uint8_t>(currentString[0]), c.given) << int(c.given);
    }
}

} // namespace
