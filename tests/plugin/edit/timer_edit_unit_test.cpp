// Timer names stored by the edit window: the text with ".mpg", cut to fit the host record's 128
// bytes without leaving part of a character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "edit/timer_edit_save.h"

namespace {

std::string Stored(const std::string& text) {
    HostTimerInfo timer;
    // Filling the whole record with 0xAA first means any byte the setter leaves alone is non-zero,
    // so a name written without its terminator shows up in the check below.
    std::memset(&timer, 0xAA, sizeof timer);
    timerEditSetName(&timer, text.c_str());
    // strnlen stops at the array size, so a result equal to the size means no terminator was
    // written inside the 128 bytes.
    EXPECT_LT(strnlen(timer.fileName, sizeof timer.fileName), sizeof timer.fileName);
    return std::string(timer.fileName);
}

TEST(TimerEditNames, TextIsStoredWithItsExtensionAndCutToFit) {
    const std::string euro = "\xE2\x82\xAC";
    // The cases show that the text gets 123 bytes, because 123 + ".mpg" + terminator = 128, and a
    // character that does not fit is dropped whole: 122 'c' plus the two bytes of é would need
    // 124.
    struct {
        const char* what;
        std::string text;
        std::string stored;
    } cases[] = {
        {"short", "News", "News.mpg"},
        {"empty", "", ".mpg"},
        {"exactly the room", std::string(123, 'a'), std::string(123, 'a') + ".mpg"},
        {"longer than the record", std::string(300, 'b'), std::string(123, 'b') + ".mpg"},
        {"a two-byte character across the cut", std::string(122, 'c') + "\xC3\xA9" + "d",
         std::string(122, 'c') + ".mpg"},
        {"a three-byte character across the cut", std::string(121, 'e') + euro + "f",
         std::string(121, 'e') + ".mpg"},
        {"a whole character before the cut", std::string(120, 'g') + euro + "h",
         std::string(120, 'g') + euro + ".mpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Stored(c.text), c.stored);
    }
}

} // namespace
