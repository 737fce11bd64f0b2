// The built-in texts fit the language file's format and are real ISO 8859-1 text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/text_table.h"
#include "support/iconv_reference.h"

namespace {

// The text as UTF-8 through the C library's iconv, or "?" when iconv rejects it.
std::string Latin1ToUtf8(const std::string& text) {
    // Iconvert yields an optional string; a conversion failure becomes the single character "?",
    // which the tests below compare against.
    return test::Iconvert("ISO-8859-1", "UTF-8", text).value_or("?");
}

// Converts to UTF-16LE only to learn whether the bytes form valid UTF-8; the converted text is
// discarded.
bool IsValidUtf8Sequence(const std::string& text) {
    return test::Iconvert("UTF-8", "UTF-16LE", text).has_value();
}

// A duplicate key fails the set insert, and every key, English text and German text must be
// non-empty and free of '=', CR and LF.
TEST(BuiltInTexts, FitTheFourColumnLineFormat) {
    std::set<std::string> keys;
    for (const TextEntry& entry : textTable) {
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        for (const char* text : {entry.key, entry.english, entry.german}) {
            std::string s(text);
            EXPECT_FALSE(s.empty()) << entry.key;
            EXPECT_EQ(s.find_first_of("=\r\n"), std::string::npos) << entry.key << ": " << s;
        }
    }
}

TEST(BuiltInTexts, GermanIsDrawableLatin1AndNotUtf8) {
    for (const TextEntry& entry : textTable) {
        std::string german(entry.german);
        bool hasHighBytes = false;
        for (unsigned char c : german) {
            // Accepts printable ASCII 32 to 126 and Latin-1 160 to 255; control bytes, 127 and 128
            // to 159 fail, so 0xF6 passes and 0x85 does not.
            EXPECT_TRUE((c >= 32 && c <= 126) || c >= 160) << entry.key << " byte " << int(c);
            hasHighBytes |= c >= 0x80;
        }
        if (hasHighBytes) { // umlauts written as UTF-8 would draw as two wrong characters
            EXPECT_FALSE(IsValidUtf8Sequence(german)) << entry.key;
        }
        EXPECT_NE(Latin1ToUtf8(german), "?") << entry.key;
    }
}

TEST(BuiltInTexts, GermanUmlautsReadBackThroughIconv) {
    std::set<std::string> german;
    for (const TextEntry& entry : textTable)
        german.insert(Latin1ToUtf8(entry.german));
    // The words are UTF-8 literals, so each one matches only a German entry whose Latin-1 bytes
    // convert to exactly that word.
    for (const char* expected : {"L\u00f6schen", "Gr\u00fcn", "Wei\u00df", "M\u00e4r", "Men\u00fc"})
        EXPECT_EQ(german.count(expected), 1u) << expected;
}

TEST(BuiltInTexts, EnglishIsPlainAscii) {
    for (const TextEntry& entry : textTable)
        for (unsigned char c : std::string(entry.english))
            EXPECT_TRUE(c >= 32 && c <= 126) << entry.key;
}

} // namespace
